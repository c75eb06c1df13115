#pragma once

// Dirty flags and states of a daily reward entry.
enum class DailyRewardFlags {
    Data = 0,
    Locked = 1,
    Unlocked = 2,
    ReadyToClaim = 3,
    Claimed = 4,
    NextToClaim = 5,
    Count = 6,
};
