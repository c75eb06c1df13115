#pragma once
// Answer of a store receipt validation.
#include "online/records/ApiUserRewardsResponse.h"

struct ApiHandleStoreIapReceiptResponse : ApiUserRewardsResponse {};
