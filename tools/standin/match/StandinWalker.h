#pragma once
// Follows a path for one stand-in player: the direction toward the next waypoint each fixed
// step, arrival, and a stall when the player makes no headway (a wall the grid did not know, a
// closed door, another body in the way).
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/standin/match/StandinNavGrid.h"

namespace standin {

class StandinWalker {
public:
    // A waypoint counts as reached this close.
    static constexpr float kReach = 0.2f;
    // No headway of kHeadway units for this long is a stall, ms.
    static constexpr uint64_t kStallAfter = 1500;
    static constexpr float kHeadway = 0.15f;

    // Plans a way from from to to; false (and idle) when there is none.
    bool Go(const StandinNavGrid& grid, engine::Vector2 from, engine::Vector2 to, uint64_t now);
    // The unit direction to walk this step; none once arrived, stalled or idle.
    std::optional<engine::Vector2> Steer(engine::Vector2 position, uint64_t now);
    void Stop();
    bool Walking() const { return !path_.empty(); }
    bool Stalled() const { return stalled_; }
    engine::Vector2 Destination() const { return destination_; }
    float Remaining(engine::Vector2 position) const;

private:
    std::vector<engine::Vector2> path_;
    engine::Vector2 destination_{};
    bool stalled_ = false;
    float best_ = 0;
    uint64_t bestAt_ = 0;
};

}  // namespace standin
