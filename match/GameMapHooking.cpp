// Building the map from its template and filling the map's tables.
#include <string>

#include "core/Logger.h"
#include "core/assets/AssetManager.h"
#include "core/assets/PrefabAsset.h"
#include "core/audio/emitters/SFXAudio.h"
#include "fishing/LocalMapLake.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/CamerasRoomCameraNetwork.h"
#include "world/LocalMapAdminMinimapTrigger.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapRoom.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/LocalMapVent.h"
#include "world/LocalMapVitalsMachineTrigger.h"

namespace {
// Gives the active components of T under root ids 1, 2, ... in hierarchy order, up to the
// byte limit; the rest keep no id.
template <class T, class Table, class Prepare>
void HookNumbered(engine::GameObject& root, Table& table, LogTemplate exhausted, Prepare prepare) {
    int next = 1;
    for (T* object : root.GetComponentsInChildren<T>()) {
        if (next > GameMap::kMaxNumbered) {
            Logger::Error(exhausted);
            return;
        }
        object->id = static_cast<uint8_t>(next++);
        prepare(*object);
        table.insert_or_assign(object->id, engine::Ref<T>(object));
    }
}

// One object per key: a repeated key keeps the first and is logged.
template <class Table, class Key, class T, class Shown>
void AddUnique(Table& table, const Key& key, T* object, LogTemplate duplicate, const Shown& shown) {
    if (!table.emplace(key, engine::Ref<T>(object)).second) Logger::Warning(duplicate, shown);
}
}  // namespace

void GameMap::ClearTables() {
    rooms.clear();
    doors.clear();
    vents.clear();
    cameraNetworks.clear();
    sabotages.clear();
    taskTriggers.clear();
    soundEffects.clear();
    lakes.clear();
    vitals.Reset();
    adminMap.Reset();
    camerasRoom.Reset();
}

void GameMap::BuildMap() {
    // A repeated map id replaces the map built before.
    if (auto* previous = rootTransform.Get()) engine::Destroy(&previous->GetGameObject());
    rootTransform.Reset();
    ClearTables();

    if (!data) {
        Logger::Error("Unable to instantiate map because data not found...");
        return;
    }
    auto* assets = AssetManager::Instance();
    auto prefab = assets ? assets->GetAsset<PrefabAsset>(kTemplateFolder + data->sku) : nullptr;
    engine::GameObject* root = prefab ? prefab->Instantiate(&GetTransform()) : nullptr;
    if (!root) {
        Logger::Error("Unable to instantiate map because prefab not found...");
        return;
    }
    rootTransform = &root->GetTransform();
    HookRooms(*root);
    HookDoors(*root);
    HookVents(*root);
    HookCameraNetworks(*root);
    HookSabotages(*root);
    HookTaskTriggers(*root);
    HookSoundEffects(*root);
    HookSpecialMachines(*root);
    HookLakes(*root);
}

void GameMap::HookRooms(engine::GameObject& root) {
    for (LocalMapRoom* room : root.GetComponentsInChildren<LocalMapRoom>()) {
        room->Init();
        AddUnique(rooms, room->roomType, room, "Map has more than one room of type {0}, keeping the first...",
                  static_cast<int>(room->roomType));
    }
    if (data->sku == "map-hangout" || data->sku == "map-fishing") {
        if (auto it = rooms.find(GameRoomType::Spawn); it != rooms.end())
            rooms.insert_or_assign(GameRoomType::Lobby, it->second);
        return;
    }
    engine::GameObject* lobby = GetEngine().Find("Lobby");
    LocalMapRoom* room = lobby ? lobby->GetComponentInChildren<LocalMapRoom>() : nullptr;
    if (!room) return;
    room->Init();
    rooms.insert_or_assign(GameRoomType::Lobby, engine::Ref<LocalMapRoom>(room));
}

void GameMap::HookDoors(engine::GameObject& root) {
    HookNumbered<LocalMapDoor>(root, doors, "Unable to hook more doors, exhausted byte length...",
                               [](LocalMapDoor& door) { door.Init(); });
}

void GameMap::HookVents(engine::GameObject& root) {
    HookNumbered<LocalMapVent>(root, vents, "Unable to hook more vents, exhausted byte length...",
                               [](LocalMapVent&) {});
}

void GameMap::HookCameraNetworks(engine::GameObject& root) {
    for (CamerasRoomCameraNetwork* network : root.GetComponentsInChildren<CamerasRoomCameraNetwork>()) {
        network->Init();
        AddUnique(cameraNetworks, network->networkId, network,
                  "Map has more than one camera network {0}, keeping the first...",
                  static_cast<int>(network->networkId));
    }
}

void GameMap::HookSabotages(engine::GameObject& root) {
    HookNumbered<LocalMapSabotage>(root, sabotages, "Unable to hook more sabotages, exhausted byte length...",
                                   [](LocalMapSabotage&) {});
}

void GameMap::HookTaskTriggers(engine::GameObject& root) {
    for (LocalMapTaskTrigger* trigger : root.GetComponentsInChildren<LocalMapTaskTrigger>())
        AddUnique(taskTriggers, trigger->id, trigger, "Map has more than one task trigger {0}, keeping the first...",
                  trigger->id);
}

void GameMap::HookSoundEffects(engine::GameObject& root) {
    for (SFXAudio* sound : root.GetComponentsInChildren<SFXAudio>()) {
        if (!sound->playerOfCollider)
            sound->playerOfCollider = [](const engine::GameObject& other) {
                const GamePlayer* player = other.GetComponentInParent<GamePlayer>();
                if (!player) return SFXColliderOwner::None;
                return player->IsLocalPlayer() ? SFXColliderOwner::LocalPlayer : SFXColliderOwner::OtherPlayer;
            };
        sound->Init();
        soundEffects.emplace_back(sound);
    }
}

void GameMap::HookSpecialMachines(engine::GameObject& root) {
    vitals = root.GetComponentInChildren<LocalMapVitalsMachineTrigger>();
    adminMap = root.GetComponentInChildren<LocalMapAdminMinimapTrigger>();
    camerasRoom = root.GetComponentInChildren<LocalMapCamerasRoomTrigger>();
    if (auto* v = vitals.Get()) v->InitAndHookUp();
    if (auto* a = adminMap.Get()) a->InitAndHookUp();
    if (auto* c = camerasRoom.Get()) c->InitAndHookUp();
}

void GameMap::HookLakes(engine::GameObject& root) {
    for (LocalMapLake* lake : root.GetComponentsInChildren<LocalMapLake>()) {
        lake->Init();
        lakes.emplace_back(lake);
    }
}
