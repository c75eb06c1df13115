#pragma once
// Answer of a quest claim.
#include "online/records/ApiUserRewardsResponse.h"

struct ApiClaimQuestResponse : ApiUserRewardsResponse {};
