/*
 * Names what a price view must redraw; Count gives the number of flags.
 */
#pragma once
#include <cstdint>

enum class HUDShopPriceFlags : int32_t { Data = 0, Count };
