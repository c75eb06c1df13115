/*
 * Pairs a piece of waste with the bin that accepts it.
 */
#pragma once
#include <cstdint>

enum class SortableWasteColor : int32_t { None = 0, Blue = 1, Red = 2, Green = 3, Orange = 4 };
