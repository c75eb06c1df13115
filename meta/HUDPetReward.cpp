#include "meta/HUDPetReward.h"

#include "characters/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"

void HUDPetReward::SetShopItem(const ApiShopItem& item) {
    DataService* data = DataService::Instance();
    dataPet = data ? data->GetPetBySku(item.sku) : nullptr;
}

bool HUDPetReward::TryEquipReward() {
    if (!dataPet) return false;
    EventManager* bus = EventManager::Instance();
    if (!bus) return false;
    LocalPlayerPetUpdatedEvent e;
    e.petId = dataPet->id;
    bus->Trigger(e);
    return true;
}
