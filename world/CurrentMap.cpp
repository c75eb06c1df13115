/*
 * Looks up the local match's map and the sku of its data, answering a missing runner, map, service
 * or record with nullptr or an empty string.
 */
#include "world/CurrentMap.h"

#include "core/data/DataService.h"
#include "match/GameMap.h"
#include "match/GameRunner.h"

namespace CurrentMap {

GameMap* Map() {
    auto* runner = GameRunner::Current();
    return runner ? runner->LocalMap() : nullptr;
}

std::string Sku() {
    GameMap* map = Map();
    return map ? SkuOf(map->id) : std::string();
}

std::string SkuOf(int mapId) {
    // Id 0 counts as no map and is never looked up.
    if (mapId == 0 || !Singleton<DataService>::HasInstance()) return {};
    auto* data = DataService::Instance();
    auto record = data ? data->GetMapById(mapId) : nullptr;
    return record ? record->sku : std::string();
}

}  // namespace CurrentMap
