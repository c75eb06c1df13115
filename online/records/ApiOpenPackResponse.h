#pragma once
// Answer of opening a pack.
#include "online/records/ApiUserRewardsResponse.h"

struct ApiOpenPackResponse : ApiUserRewardsResponse {};
