#pragma once
// The card of a cosmetic; a variation shows its parent's picture and name.
#include <memory>

#include "core/data/DataCosmetic.h"
#include "meta/ShopSectionItemEntry.h"

class ShopSectionCosmeticEntry : public ShopSectionItemEntry {
public:
    static constexpr const char* COSMETIC_ICON_FORMAT = "Textures/Cosmetic/{0}/{1}";

    std::shared_ptr<const DataCosmetic> dataCosmetic;

protected:
    std::optional<Look> LookUp() override;
};
