/*
 * Flag sets for the shop's UI components; ShopSectionEntryFlags parameterises the card's base
 * class.
 */
#pragma once

enum class ShopSectionFlags { Data = 0, Count = 1 };
enum class ShopSectionEntryFlags { Data = 0, Count = 1 };
enum class ShopScreenFlags { ShopData = 0, Count = 1 };
