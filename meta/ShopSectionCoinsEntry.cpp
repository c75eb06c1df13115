/*
 * Supplies the coin look; the base card fills {0} with the pack's internal name in the picture
 * path and the quantity in the amount.
 */
#include "meta/ShopSectionCoinsEntry.h"

const ShopSectionCurrencyEntry::Style& ShopSectionCoinsEntry::GetStyle() const {
    static const Style style{PACK_ICON_FORMAT,
                             "<sprite=\"IconCoin\" index=0>{0}",
                             "Textures/Shop/PricesBackgrounds/bg_price_blue",
                             "Textures/Shop/SlotsBackgrounds/bg_slot_coins_currency",
                             {242.0f / 255, 207.0f / 255, 65.0f / 255, 0.3f}};
    return style;
}
