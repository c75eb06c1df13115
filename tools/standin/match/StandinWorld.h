#pragma once
// What the stand-in players learn from the match's messages, as a client would: bodies on the
// floor, running sabotages, doors, votes of the meeting, teleports, the monster's release and
// their fishing rods.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "platform/engine/Vector2.h"
#include "tools/standin/match/MatchReferee.h"

namespace standin {

struct StandinWorld {
    struct Murder {
        uint8_t victim = 0, killer = 0;
        engine::Vector2 at;
    };
    struct Rod {
        bool fishing = false;
        uint8_t hooked = 0;  // the fish on the hook, 0 for none
    };

    uint32_t round = 0;  // rounds started so far
    uint64_t roundStartedAt = 0;
    bool unleashed = false;            // hide and seek: the monster hunts
    std::map<uint8_t, Murder> bodies;  // by victim, until the next meeting
    std::vector<Murder> murders;       // of this round, in order
    std::set<uint8_t> sabotages;
    std::map<uint8_t, uint8_t> doors;  // door -> GameDoorState
    uint32_t doorChanges = 0;
    uint32_t meetings = 0;  // meetings so far
    uint64_t meetingStartedAt = 0;
    uint8_t meetingBy = 0;
    std::vector<std::pair<uint8_t, uint8_t>> votes;  // voter, target of this meeting
    std::map<uint8_t, uint32_t> teleports;           // player -> its last teleport id
    std::map<uint8_t, Rod> rods;

    // One message of the referee to the players.
    void Observe(const RefereeMessage& m);
};

}  // namespace standin
