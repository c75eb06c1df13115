#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserClaimableReward.h"

// The signed-in user changed; no user after a sign-out.
struct UserUpdatedEvent : GameEvent {
    std::shared_ptr<const ApiUser> user;
};
