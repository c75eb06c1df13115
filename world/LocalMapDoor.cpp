#include "world/LocalMapDoor.h"

#include "core/CompositeFormat.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "tasks/LocalMapDoorTaskAction.h"
#include "world/CurrentMap.h"
#include "world/LocalMapDoorLeaf.h"
#include "world/LocalMapDoorTrigger.h"

void LocalMapDoor::Init() {
  repairAction_.reset();
  taskAction_.reset();
  if (!isManualDoor) return;
  // Without a trigger the door cannot be repaired but still mirrors its state.
  if (auto* trigger = GetGameObject().GetComponentInChildren<LocalMapDoorTrigger>(true)) {
    repairAction_ = RepairAction{trigger, state == GameDoorState::Jammed};
    taskAction_ = std::make_shared<LocalMapDoorTaskAction>(*this, targetTaskActionId, id, trigger);
  }
}

void LocalMapDoor::SetState(GameDoorState newState, bool skipAnimation) {
  state = newState;
  if (repairAction_) repairAction_->isActive = newState == GameDoorState::Jammed;
  if (taskAction_) {
    if (newState == GameDoorState::Jammed) taskAction_->Active();
    else taskAction_->Disable();
  }
  for (LocalMapDoorLeaf* leaf : GetGameObject().GetComponentsInChildren<LocalMapDoorLeaf>(true))
    leaf->OnTriggerDoorState(newState, skipAnimation);
  if (!skipAnimation) PlayStateSound();
}

void LocalMapDoor::Reset() { SetState(defaultState, true); }

void LocalMapDoor::OnDoorManualOpen() {
  if (!isManualDoor) return;
  auto* runner = GameRunner::Current();
  GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
  GameMap* map = runner ? runner->LocalMap() : nullptr;
  if (!local || local->isDead || !map) return;
  map->networkObject.Send("OpenDoor", id);
}

void LocalMapDoor::PlayStateSound() {
  // Without a match map there is no sound.
  const std::string sku = CurrentMap::Sku();
  if (sku.empty()) return;
  const char* kind = state == GameDoorState::Open ? "Open" : "Close";
  lastSound_ = DoorSound{StringFormat(kSoundPath, sku, kind), GetTransform().Position()};
}
