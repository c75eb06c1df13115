#include "world/TerrainDataObject.h"

#include "core/EventManager.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "world/CurrentMap.h"

void TerrainDataObject::OnCreate() {
  if (auto* events = EventManager::Instance()) {
    events->AddListener(this, &TerrainDataObject::OnMapUpdated);
    listening_ = true;
  }
}

void TerrainDataObject::OnDestroy() {
  Singleton<TerrainDataObject>::OnDestroy();
  if (listening_ && Singleton<EventManager>::HasInstance())
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &TerrainDataObject::OnMapUpdated);
  listening_ = false;
}

void TerrainDataObject::OnMapUpdated(const GameMapUpdatedEvent& e) {
  const int32_t newId = e.map ? e.map->id : 0;
  // Another map's ground is unknown until it is read again.
  if (newId != mapId) bounds = engine::Rect{};
  mapId = newId;
  mapSku = CurrentMap::SkuOf(newId);
}
