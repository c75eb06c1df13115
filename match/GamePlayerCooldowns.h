#pragma once
// When the player may next act: network-clock milliseconds the server sends, and the blinds left.
#include <cstdint>

struct GamePlayerCooldowns {
    uint64_t meetingAvailableAt = 0;
    uint64_t turncloakMurderAvailableAt = 0;
    uint64_t turncloakSabotageAvailableAt = 0;
    uint64_t turncloakBlindAvailableAt = 0;
    int32_t turncloakBlindsRemaining = 0;
    // Set by the client: one second after a chat message of this player arrives.
    uint64_t chatMessageAvailableAt = 0;

    void Clear() { *this = {}; }
};
