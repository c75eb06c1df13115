#pragma once
// The match server's network clock as the local player's connection sees it.
#include <cstdint>

class MatchNetworkTime {
public:
    // Milliseconds; 0 without a match connection.
    static uint64_t Now();
};
