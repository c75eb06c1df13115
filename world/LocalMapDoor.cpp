/*
 * Applies a door state to the door's parts, colliders, map footprint, sound and repair. SetState
 * is the central path, used by start and reset as well. A manual opening only sends a request and
 * leaves the state alone, so the door changes when SetState is next called.
 */
#include "world/LocalMapDoor.h"

#include "core/CompositeFormat.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "tasks/LocalMapDoorTaskAction.h"
#include "world/CurrentMap.h"
#include "core/audio/AudioManager.h"
#include "world/Door.h"
#include "platform/physics/Collider.h"
#include "world/MapFootprint.h"
#include "world/LocalMapDoorTrigger.h"

void LocalMapDoor::Init() {
    // Cleared before the manual check, so a repeated Init on a door that is no longer manual keeps
    // no old repair.
    repairAction_.reset();
    taskAction_.reset();
    if (!isManualDoor) return;
    // Without a trigger the door cannot be repaired but still mirrors its state.
    if (auto* trigger = GetGameObject().GetComponentInChildren<LocalMapDoorTrigger>(true)) {
        // The flag is seeded from the current state here, while the task action gets its Active or
        // Disable call from the next SetState, such as the one in OnStart.
        repairAction_ = RepairAction{trigger, state == GameDoorState::Jammed};
        taskAction_ = std::make_shared<LocalMapDoorTaskAction>(*this, targetTaskActionId, id, trigger);
    }
}

void LocalMapDoor::SetState(GameDoorState newState, bool skipAnimation) {
    state = newState;
    if (repairAction_) repairAction_->isActive = newState == GameDoorState::Jammed;
    if (taskAction_) {
        if (newState == GameDoorState::Jammed)
            taskAction_->Active();
        else
            taskAction_->Disable();
    }
    for (Door* part : GetGameObject().GetComponentsInChildren<Door>(true))
        part->OnTriggerDoorState(newState, skipAnimation);
    if (!skipAnimation) PlayStateSound();
    ApplyBlocking();
}

void LocalMapDoor::OnStart() {
    // Saved before anything else changes the state, because Reset returns to this value.
    defaultState = state;
    SetState(state, true);
}

// Repeated each frame, so even a direct write to the public state field reaches the colliders and
// the footprint.
void LocalMapDoor::OnUpdate() { ApplyBlocking(); }

void LocalMapDoor::ApplyBlocking() {
    // Trigger colliders stay as they are, since they detect contact rather than block movement.
    for (auto* collider : GetGameObject().GetComponents<physics::Collider>())
        if (!collider->IsTrigger()) collider->SetEnabled(IsBlocking());
    if (auto* footprint = GetGameObject().GetComponent<MapFootprint>()) {
        footprint->blocksMovement = IsBlocking();
        footprint->blocksVision = IsBlocking();
    }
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
    // Every state but Open uses the closing sound, so a Jammed door on a map with sku "X" gives
    // "Sounds/SFX/Doors/X/SFX_DoorClose".
    const char* kind = state == GameDoorState::Open ? "Open" : "Close";
    // Recorded before the audio manager is looked up, so it is filled even when there is none.
    lastSound_ = DoorSound{StringFormat(kSoundPath, sku, kind), GetTransform().Position()};
    if (auto* audio = AudioManager::Instance())
        audio->PlayAtPosition(lastSound_->path, GetTransform().Position(), AudioType::Effect, 1, kMaxDistance,
                              kMinDistance);
}
