/*
 * Picks the daily login entry from the user's claimable rewards and tells from its index and time
 * whether a next reward exists and how long it is away.
 */
#include "meta/DailyRewardsSchedule.h"

#include "meta/DeviceClock.h"
#include "online/UserService.h"

// The pointer refers into the list, so it is good only while the list lives and isn't resized.
ApiUserClaimableReward* DailyRewardsSchedule::Find(std::vector<ApiUserClaimableReward>& list) {
    for (auto& entry : list)
        if (entry.name == kName) return &entry;
    return nullptr;
}

void DailyRewardsSchedule::Take(const ApiUserClaimableReward& entry) {
    nextRewardIndex = entry.next_reward_index;
    if (entry.next_at) {
        nextRewardAt = Formatter::ISOToDateTime(entry.next_at->date);
    } else {
        DeviceClock* clock = DeviceClock::Instance();
        nextRewardAt = clock ? clock->Now() : DateTime{};
    }
}

int DailyRewardsSchedule::SecondsLeft() const {
    if (nextRewardAt) return DeviceClock::SecondsUntil(nextRewardAt);
    return 0;
}

// With 7 rewards the last index is 6, so an index of 7 gives false.
bool DailyRewardsSchedule::HasNext(int count) const {
    UserService* users = UserService::Instance();
    return users && users->IsLoggedIn() && nextRewardIndex != -1 && nextRewardIndex <= count - 1 && nextRewardAt;
}
