#pragma once
// Answer of a reward claim (no current operation).
#include "online/records/ApiUserRewardsResponse.h"

struct ApiClaimRewardResponse : ApiUserRewardsResponse {};
