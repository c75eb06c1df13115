/*
 * Turns an outfit's ids into shared cosmetics on first use and keeps the list, so a later change
 * to cosmeticsIds shows only after cosmetics is reset.
 */
#include "core/data/DataOutfit.h"

#include "core/data/DataService.h"

const std::vector<std::shared_ptr<const DataCosmetic>>& DataOutfit::GetCosmetics() {
    if (!cosmetics) {
        DataService* service = Singleton<DataService>::HasInstance() ? DataService::Instance() : nullptr;
        std::vector<std::shared_ptr<const DataCosmetic>> built;
        built.reserve(cosmeticsIds.size());
        // A missing item still takes a place, so entry i belongs to id i.
        for (int32_t id : cosmeticsIds) built.push_back(service ? service->GetCosmeticById(id) : nullptr);
        cosmetics = std::move(built);
    }
    return *cosmetics;
}
