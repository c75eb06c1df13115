/*
 * Resolves a won shop item to its cosmetic record by sku, then uses that record for the name, the
 * preview and equipping. Equipping raises an event with the record's id and the body gender, and
 * changes the equip button only after that.
 */
#include "meta/HUDCosmeticReward.h"

#include "characters/CosmeticPreview.h"
#include "core/localization/LocalizationService.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "online/UserService.h"

bool HUDCosmeticReward::LookUp(const ApiShopItem& item) {
    DataService* data = DataService::Instance();
    // Overwritten on failure too, so a cosmetic from an earlier item cannot linger.
    dataCosmetic = data ? data->GetCosmeticBySku(item.sku) : nullptr;
    return dataCosmetic != nullptr;
}

std::string HUDCosmeticReward::DisplayName() const {
    return dataCosmetic ? TranslateDataName(dataCosmetic->name) : std::string();
}

bool HUDCosmeticReward::TryEquipReward() {
    if (!dataCosmetic) return false;
    EventManager* bus = EventManager::Instance();
    if (!bus) return false;
    LocalPlayerCosmeticEquippedEvent e;
    // Without a user service the event keeps its default gender and is still sent.
    if (UserService* users = UserService::Instance()) e.gender = users->GetBodyGender();
    e.id = dataCosmetic->id;
    bus->Trigger(e);
    SetEquipButton(true, false);
    return true;
}

bool HUDCosmeticReward::Holds(ItemPreviewBase& preview) const {
    return dynamic_cast<CosmeticPreview*>(&preview) != nullptr;
}

void HUDCosmeticReward::FillPreview(ItemPreviewBase& preview) {
    if (auto* p = dynamic_cast<CosmeticPreview*>(&preview)) p->SetCosmeticData(dataCosmetic, apiShopItem->rarity);
}
