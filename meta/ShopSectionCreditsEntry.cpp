/*
 * Supplies the gem look as one static Style shared by these cards, so the returned reference stays
 * valid after the call.
 */
#include "meta/ShopSectionCreditsEntry.h"

const ShopSectionCurrencyEntry::Style& ShopSectionCreditsEntry::GetStyle() const {
    static const Style style{PACK_ICON_FORMAT,
                             "<sprite=\"IconCredit\" index=0>{0}",
                             "Textures/Shop/PricesBackgrounds/bg_price_yellow",
                             "Textures/Shop/SlotsBackgrounds/bg_slot_epic",
                             {147.0f / 255, 82.0f / 255, 177.0f / 255, 0.45f}};
    return style;
}
