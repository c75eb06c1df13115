#include "match/GameMap.h"

#include "core/EventManager.h"
#include "match/GameMapEvents.h"
#include "match/GameRunner.h"

GameMap::GameMap() {
  auto& o = networkObject;
  o.Bind<int32_t>("OnMapId", [this](int32_t i) { OnMapId(i); });
  o.Bind<uint8_t, uint8_t>("OnDoorUpdated", [](uint8_t, uint8_t) {});
  o.Bind<uint8_t>("OnCameraNetworkActivated", [](uint8_t) {});
  o.Bind<uint8_t>("OnCameraNetworkDeactivated", [](uint8_t) {});
  o.Bind<uint8_t, uint64_t, uint64_t>("OnSabotageTriggered", [](uint8_t, uint64_t, uint64_t) {});
  o.Bind<uint8_t>("OnSabotageDeactivated", [](uint8_t) {});
  for (const char* call : {"OpenDoor", "CloseDoor", "ActivateCameraNetwork", "DeactivateCameraNetwork", "TriggerSabotage",
                           "DeactivateSabotageHeld", "DeactivateSabotageReleased"})
    o.BindNotCallable(call);
}

void GameMap::OnMapId(int32_t mapId) {
  id = mapId;
  hasInitialized = true;
  if (auto* runner = GameRunner::Current()) runner->OnMapFound(this);
  GameMapUpdatedEvent e;
  e.map = this;
  if (auto* events = EventManager::Instance()) events->Trigger(e);
}

void GameMap::Reset() {}

void GameMap::OnRoundStarted() {}

void GameMap::NetworkDestroyed() {
  if (gone_) return;
  gone_ = true;
  if (auto* runner = GameRunner::Current()) runner->OnMapGone(this);
}
