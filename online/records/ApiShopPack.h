/*
 * Reuses the shared offer fields with ApiShopPackReward, not ApiUserReward, as the reward.
 */
#pragma once
// A catalogue pack.
#include "online/records/ApiShopOffer.h"
#include "online/records/ApiShopPackReward.h"

struct ApiShopPack : ApiShopOffer<ApiShopPackReward> {};
