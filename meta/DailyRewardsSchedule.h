#pragma once
// The "daily_login" schedule as the daily rewards screen and button read it: the next reward's
// index and the local time from which it can be claimed.
#include <optional>
#include <vector>

#include "core/Formatter.h"
#include "online/records/ApiUserClaimableReward.h"

struct DailyRewardsSchedule {
    static constexpr const char* kName = "daily_login";

    // The "daily_login" entry of a list; none when the list has none.
    static ApiUserClaimableReward* Find(std::vector<ApiUserClaimableReward>& list);
    // Takes the entry's index and time (now when it has no time); throws on an unreadable date.
    void Take(const ApiUserClaimableReward& entry);
    // Whole seconds until the next reward (truncated toward zero).
    int SecondsLeft() const;
    // Due from one whole second after the time on.
    bool IsDue() const { return SecondsLeft() < 0; }
    // A logged-in user, an index inside the list of count rewards and a time.
    bool HasNext(int count) const;

    int nextRewardIndex = -1;
    std::optional<DateTime> nextRewardAt;
};
