/*
 * Resolves the card's sku to a cosmetic and builds its picture path and name.
 */
#include "meta/ShopSectionCosmeticEntry.h"

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"

std::optional<ShopSectionItemEntry::Look> ShopSectionCosmeticEntry::LookUp() {
    DataService* data = DataService::Instance();
    dataCosmetic = data ? data->GetCosmeticBySku(sku) : nullptr;
    // A parentId of -1 means no parent. Otherwise the parent replaces the variation, and a null
    // parent gives no look.
    if (dataCosmetic && dataCosmetic->parentId != -1) dataCosmetic = data->GetCosmeticById(dataCosmetic->parentId);
    if (!dataCosmetic) return std::nullopt;
    return Look{
        StringFormat(COSMETIC_ICON_FORMAT, std::string(EnumName(dataCosmetic->type)), dataCosmetic->internalName),
        dataCosmetic->name};
}
