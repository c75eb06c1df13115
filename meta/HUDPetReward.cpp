/*
 * Resolves a won shop item to its pet record by sku, which then feeds the name, the preview and
 * equipping. Equipping sends the pet's id in an event and needs no user service.
 */
#include "meta/HUDPetReward.h"

#include "characters/PetPreview.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/localization/LocalizationService.h"

bool HUDPetReward::LookUp(const ApiShopItem& item) {
    DataService* data = DataService::Instance();
    // A failed lookup clears the old record, so TryEquipReward then returns false.
    dataPet = data ? data->GetPetBySku(item.sku) : nullptr;
    return dataPet != nullptr;
}

std::string HUDPetReward::DisplayName() const { return dataPet ? TranslateOrKey(dataPet->name) : std::string(); }

bool HUDPetReward::TryEquipReward() {
    if (!dataPet) return false;
    EventManager* bus = EventManager::Instance();
    if (!bus) return false;
    LocalPlayerPetUpdatedEvent e;
    e.petId = dataPet->id;
    bus->Trigger(e);
    SetEquipButton(true, false);
    return true;
}

bool HUDPetReward::Holds(ItemPreviewBase& preview) const { return dynamic_cast<PetPreview*>(&preview) != nullptr; }

void HUDPetReward::FillPreview(ItemPreviewBase& preview) {
    // Reads apiShopItem unchecked, relying on Render to have verified it first.
    if (auto* p = dynamic_cast<PetPreview*>(&preview)) p->SetPetData(dataPet, apiShopItem->rarity);
}
