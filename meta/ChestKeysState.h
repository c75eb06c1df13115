#pragma once
#include <cstdint>

// The look of the reward chest.
enum class ChestKeysState : int32_t {
    Closed = 0,
    Open = 1,
    Completed = 2,
};
