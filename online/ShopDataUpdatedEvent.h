#pragma once
#include <memory>

#include "core/GameEvent.h"
#include "online/ShopCatalogueMap.h"
#include "online/records/ApiShopIap.h"
#include "online/records/ApiShopItem.h"
#include "online/records/ApiShopPack.h"

// A catalogue was taken in (or its real-money products were blocked): the service's own maps.
struct ShopDataUpdatedEvent : GameEvent {
    std::shared_ptr<const ShopCatalogueMap<ApiShopItem>> items;
    std::shared_ptr<const ShopCatalogueMap<ApiShopPack>> packs;
    std::shared_ptr<const ShopCatalogueMap<ApiShopIap>> iaps;
};
