#include "meta/HUDCosmeticReward.h"

#include "characters/LocalPlayerCosmeticEvents.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "online/UserService.h"

void HUDCosmeticReward::SetShopItem(const ApiShopItem& item) {
    DataService* data = DataService::Instance();
    dataCosmetic = data ? data->GetCosmeticBySku(item.sku) : nullptr;
}

bool HUDCosmeticReward::TryEquipReward() {
    if (!dataCosmetic) return false;
    EventManager* bus = EventManager::Instance();
    if (!bus) return false;
    LocalPlayerCosmeticEquippedEvent e;
    if (UserService* users = UserService::Instance()) e.gender = users->GetBodyGender();
    e.id = dataCosmetic->id;
    bus->Trigger(e);
    return true;
}
