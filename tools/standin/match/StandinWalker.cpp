/*
 * Turns a planned path into one direction per step. Go stores the waypoints from FindPath, and
 * each Steer call drops the reached ones and aims at the new front. The path itself is the walking
 * state: empty means idle, arrived or stalled, and only the stalled flag tells a stall apart.
 */
#include "tools/standin/match/StandinWalker.h"

#include "tools/standin/match/StandinPathfinder.h"

#include <cstddef>

namespace standin {

bool StandinWalker::Go(const StandinNavGrid& grid, engine::Vector2 from, engine::Vector2 to, uint64_t now) {
    Stop();
    auto path = FindPath(grid, from, to);
    if (!path || path->empty()) return false;
    path_ = std::move(*path);
    destination_ = path_.back();
    // Headway is measured against the closest distance so far to the front waypoint, starting
    // here.
    best_ = engine::Vector2::Distance(from, path_.front());
    bestAt_ = now;
    return true;
}

void StandinWalker::Stop() {
    path_.clear();
    stalled_ = false;
}

float StandinWalker::Remaining(engine::Vector2 position) const {
    return path_.empty() ? 0 : PathLength(position, path_);
}

std::optional<engine::Vector2> StandinWalker::Steer(engine::Vector2 position, uint64_t now) {
    // A waypoint further on already reached (a pad carried the walker there) drops those before it.
    for (size_t i = path_.size(); i-- > 0;)
        if (engine::Vector2::Distance(position, path_[i]) <= kReach) {
            path_.erase(path_.begin(), path_.begin() + std::ptrdiff_t(i) + 1);
            // The next waypoint is usually further away, so the old best distance would read as no
            // headway.
            if (!path_.empty()) best_ = engine::Vector2::Distance(position, path_.front()), bestAt_ = now;
            break;
        }
    if (path_.empty()) return std::nullopt;
    const float distance = engine::Vector2::Distance(position, path_.front());
    // With a best of 2.0, a distance of 1.9 is no headway, while 1.8 restarts the stall clock.
    if (distance < best_ - kHeadway) {
        best_ = distance;
        bestAt_ = now;
    } else if (now >= bestAt_ + kStallAfter) {
        path_.clear();
        stalled_ = true;
        return std::nullopt;
    }
    return (path_.front() - position).Normalized();
}

}  // namespace standin
