#pragma once
// Answer of a purchase with coins or gems.
#include "online/records/ApiUserRewardsResponse.h"

struct ApiBuyResponse : ApiUserRewardsResponse {};
