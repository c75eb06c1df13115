#pragma once
// A currency deal.
#include "online/records/ApiShopOffer.h"
#include "online/records/ApiUserReward.h"

struct ApiShopDeal : ApiShopOffer<ApiUserReward> {};
