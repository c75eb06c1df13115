/*
 * Dirty flags of the small reward card; Count, kept last, equals how many precede it.
 */
#pragma once
#include <cstdint>

enum class ShopItemRewardFlags : int32_t { Data = 0, Count };
