#pragma once
// The stand-in players of one referee: each an agent that joins as a client would (sends its
// name and outfit), learns from the referee's messages and acts through the referee's calls,
// one fixed step of 20 ms at a time on the referee's clock.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/StandinAgent.h"
#include "tools/standin/match/StandinLooks.h"
#include "tools/standin/match/StandinMapPlan.h"
#include "tools/standin/match/StandinWorld.h"

namespace standin {

class StandinCrew {
public:
    static constexpr uint64_t kFixedStep = 20;  // ms, the client's fixed step
    // Steps caught up in one tick at most; a longer gap is skipped.
    static constexpr int kMaxCatchUp = 10;

    StandinCrew(MatchReferee& referee, uint32_t seed);
    void SetPlans(std::map<int32_t, std::shared_ptr<const StandinMapPlan>> plans) { plans_ = std::move(plans); }
    void SetLooks(StandinLooks looks) { looks_ = std::move(looks); }

    // A stand-in player that has joined the referee as id.
    void Add(uint8_t id, uint64_t now);
    bool Has(uint8_t id) const;
    // Every message the referee sends (the agents read the ones a client would get).
    void Observe(const RefereeMessage& m);
    // Runs the fixed steps due by now.
    void Tick(uint64_t now);

private:
    void Step(uint64_t at);
    const StandinNavGrid* Grid();

    MatchReferee& referee_;
    uint32_t seed_;
    StandinWorld world_;
    std::map<int32_t, std::shared_ptr<const StandinMapPlan>> plans_;
    StandinLooks looks_;
    std::vector<StandinAgent> agents_;
    // The match map's ground with its doors as they stand.
    int32_t gridMap_ = -1;
    std::optional<StandinNavGrid> grid_;
    uint32_t doorChanges_ = 0;
    uint64_t next_ = 0;
    // Messages sent while an agent acts wait until it is done.
    bool acting_ = false;
    std::deque<RefereeMessage> pending_;
};

}  // namespace standin
