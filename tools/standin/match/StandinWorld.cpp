#include "tools/standin/match/StandinWorld.h"

#include "tools/standin/match/RefereeArgs.h"

namespace standin {

namespace {
constexpr uint8_t kMonsterUnleashEvent = 6;
constexpr uint8_t kReportMeeting = 3, kEmergencyMeeting = 4;
}  // namespace

void StandinWorld::Observe(const RefereeMessage& m) {
    using Obj = RefereeMessage::Object;
    const std::string& c = m.call;
    if (c.empty()) return;
    if (m.object == Obj::Runner) {
        if (c == "OnRoundStarted") {
            ++round;
            ArgAt(m.args, 0, roundStartedAt);
            unleashed = false;
            bodies.clear();
            murders.clear();
            sabotages.clear();
            votes.clear();
        } else if (c == "OnStateUpdated") {
            uint8_t to = 0;
            uint64_t at = 0;
            // Without both the new state and its time, nothing is changed.
            if (!ArgAt(m.args, 1, to) || !ArgAt(m.args, 2, at)) return;
            if (to == kReportMeeting || to == kEmergencyMeeting) {
                uint8_t from = 0;
                ArgAt(m.args, 0, from);
                // An update that stays in the same meeting state must not count as another meeting
                // or wipe its votes.
                if (from == to) return;
                ++meetings;
                meetingStartedAt = at;
                // Reset first, so that a message without a caller does not keep the previous
                // meeting's.
                meetingBy = 0;
                ArgAt(m.args, 4, meetingBy);
                votes.clear();
                bodies.clear();
            }
        } else if (c == "OnVoteCasted") {
            uint8_t voter = 0, target = 0;
            if (ArgAt(m.args, 0, voter) && ArgAt(m.args, 1, target)) votes.push_back({voter, target});
        } else if (c == "OnEventTriggered") {
            uint8_t kind = 0;
            if (ArgAt(m.args, 0, kind) && kind == kMonsterUnleashEvent) unleashed = true;
        } else if (c == "OnRoundEnded") {
            // Murders and votes stay readable until the next round starts.
            bodies.clear();
            sabotages.clear();
        }
    } else if (m.object == Obj::Map) {
        uint8_t id = 0;
        if (!ArgAt(m.args, 0, id)) return;
        if (c == "OnSabotageTriggered")
            sabotages.insert(id);
        else if (c == "OnSabotageDeactivated")
            sabotages.erase(id);
        else if (c == "OnDoorUpdated") {
            uint8_t state = 0;
            // Counts each readable update, even one that repeats the door's state.
            if (ArgAt(m.args, 1, state)) doors[id] = state, ++doorChanges;
        }
    } else {
        if (c == "OnPlayerMurdered") {
            net::Vector3 at{};
            Murder murder;
            murder.victim = m.player;
            // A murder without a position is dropped whole, as the body could not be placed.
            if (!ArgAt(m.args, 0, at)) return;
            ArgAt(m.args, 2, murder.killer);
            // The floor plane is x and z, so z becomes the second coordinate.
            murder.at = {at.x, at.z};
            bodies[m.player] = murder;
            murders.push_back(murder);
        } else if (c == "OnPlayerTeleported") {
            uint32_t id = 0;
            if (ArgAt(m.args, 0, id)) teleports[m.player] = id;
        } else if (c == "OnFishingStateUpdated") {
            bool fishing = false;
            if (ArgAt(m.args, 0, fishing)) {
                rods[m.player].fishing = fishing;
                // A rod that is put away cannot keep a fish on its hook.
                if (!fishing) rods[m.player].hooked = 0;
            }
        } else if (c == "OnFishHooked") {
            uint8_t fish = 0;
            if (ArgAt(m.args, 0, fish)) rods[m.player].hooked = fish;
        } else if (c == "OnFishCaught") {
            rods[m.player].hooked = 0;
        }
    }
}

}  // namespace standin
