/*
 * Looks the pet up by sku, keeps the record in dataPet and returns its picture path and name for
 * Render.
 */
#include "meta/ShopSectionPetEntry.h"

#include "core/CompositeFormat.h"
#include "core/data/DataService.h"

std::optional<ShopSectionItemEntry::Look> ShopSectionPetEntry::LookUp() {
    DataService* data = DataService::Instance();
    dataPet = data ? data->GetPetBySku(sku) : nullptr;
    if (!dataPet) return std::nullopt;
    return Look{StringFormat(PETS_ICON_FORMAT, dataPet->internalName), dataPet->name};
}
