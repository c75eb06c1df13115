#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserClaimableReward.h"

// The user's reward tracks changed; none when signed out.
struct UserClaimableRewardsUpdatedEvent : GameEvent {
    std::optional<std::vector<ApiUserClaimableReward>> claimableRewards;
};
