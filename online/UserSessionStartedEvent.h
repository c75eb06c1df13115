#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "online/records/ApiUser.h"
#include "online/records/ApiUserClaimableReward.h"

// A backend session started, with the flags of its answer.
struct UserSessionStartedEvent : GameEvent {
    bool inMaintenanceMode = false;
    bool shouldForceUpdate = false;
    bool isUpdateAvailable = false;
};
