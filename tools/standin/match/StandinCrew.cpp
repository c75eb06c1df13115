/*
 * Drives a group of simulated players against one referee. The referee's messages arrive through
 * Observe and build one world that the agents share, and Tick turns elapsed time into fixed steps
 * in which agents act in the order they were added, answering through the referee's OnCall. While
 * acting_ is set Observe only queues, and the queue is drained once the call returns, so the world
 * does not change under an agent in the middle of its step.
 */
#include "tools/standin/match/StandinCrew.h"

#include <algorithm>

namespace standin {

StandinCrew::StandinCrew(MatchReferee& referee, uint32_t seed) : referee_(referee), seed_(seed) {}

bool StandinCrew::Has(uint8_t id) const {
    return std::any_of(agents_.begin(), agents_.end(), [id](const StandinAgent& a) { return a.Id() == id; });
}

// A second Add for the same id does nothing. The index is taken before the agent is stored, so the
// first agent is 0; it selects the name and colour in Config.
void StandinCrew::Add(uint8_t id, uint64_t now) {
    if (Has(id)) return;
    const int index = int(agents_.size());
    agents_.emplace_back(id, seed_);
    // A client's first word after its id: its name and outfit.
    acting_ = true;
    referee_.OnCall(id, RefereeMessage::Object::Player, "UpdateConfig", looks_.Config(index, seed_), now);
    acting_ = false;
    while (!pending_.empty()) {
        world_.Observe(pending_.front());
        pending_.pop_front();
    }
}

void StandinCrew::Observe(const RefereeMessage& m) {
    if (acting_)
        pending_.push_back(m);
    else
        world_.Observe(m);
}

const StandinNavGrid* StandinCrew::Grid() {
    const int32_t map = referee_.Rules().mapId;
    auto plan = plans_.find(map);
    if (plan == plans_.end() || !plan->second->grid) return nullptr;
    // The plan is shared and const, so doors are switched on a private copy that is replaced when
    // the map changes.
    if (map != gridMap_ || !grid_) {
        gridMap_ = map;
        grid_.emplace(*plan->second->grid);
        // The complement always differs from the current count (0 becomes 4294967295), which
        // forces the door states onto the fresh copy below.
        doorChanges_ = ~world_.doorChanges;
    }
    if (doorChanges_ != world_.doorChanges) {
        doorChanges_ = world_.doorChanges;
        constexpr uint8_t kOpen = 1;
        // Doors the world has not heard of keep the state the plan gave them.
        for (const auto& [door, state] : world_.doors) grid_->SetBlocked(door, state != kOpen);
    }
    return &*grid_;
}

void StandinCrew::Tick(uint64_t now) {
    if (agents_.empty()) return;
    // Zero means not started. With next_ at 1000, now = 1200 still runs the steps from 1000 on,
    // while 1201 drops them and runs one step at 1201.
    if (!next_ || now > next_ + kFixedStep * kMaxCatchUp) next_ = now;
    while (next_ <= now) {
        Step(next_);
        next_ += kFixedStep;
    }
}

void StandinCrew::Step(uint64_t at) {
    auto plan = plans_.find(referee_.Rules().mapId);
    const StandinMapPlan* p = plan == plans_.end() ? nullptr : plan->second.get();
    // Refreshed once per step, so a door changed by one agent reaches the grid at the next step.
    const StandinNavGrid* grid = Grid();
    std::map<uint8_t, engine::Vector2> destinations;
    for (const StandinAgent& a : agents_)
        if (auto d = a.Destination()) destinations[a.Id()] = *d;
    for (StandinAgent& agent : agents_) {
        const uint8_t id = agent.Id();
        StandinContext c{referee_,
                         p,
                         grid,
                         world_,
                         at,
                         destinations,
                         [this, id, at](RefereeMessage::Object object, const std::string& call, net::Values args) {
                             referee_.OnCall(id, object, call, args, at);
                         }};
        acting_ = true;
        agent.Step(c);
        acting_ = false;
        // Drained after each agent, so the next one in this same step already sees what this one
        // caused.
        while (!pending_.empty()) {
            world_.Observe(pending_.front());
            pending_.pop_front();
        }
        // Later agents in this step see the new destination, earlier ones see it in the next step.
        if (auto d = agent.Destination())
            destinations[id] = *d;
        else
            destinations.erase(id);
    }
}

}  // namespace standin
