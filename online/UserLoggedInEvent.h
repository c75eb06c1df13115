#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserClaimableReward.h"

// A user was set where there was none.
struct UserLoggedInEvent : GameEvent {
    std::shared_ptr<const ApiUser> user;
};
