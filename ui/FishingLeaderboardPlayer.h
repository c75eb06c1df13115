#pragma once
// One row of the fishing leaderboard.
#include <cstdint>

struct FishingLeaderboardPlayer {
    uint8_t playerId = 0;
    int32_t fishCaught = 0;

    bool operator==(const FishingLeaderboardPlayer&) const = default;
};
