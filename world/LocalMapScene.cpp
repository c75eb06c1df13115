/*
 * Fills a GameMap's tables from the components found under a built map's root, then uses those
 * tables to pass resets and server calls to the right object. Doors, vents and sabotages are
 * numbered by their place in the hierarchy, while rooms, camera networks and task triggers are
 * keyed by their own fields. Server calls name an object by id, so hooking must come first and
 * both sides must number alike; an id with no entry is ignored.
 */
#include "world/LocalMapScene.h"

#include <memory>

#include "core/Logger.h"
#include "match/GameMap.h"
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
    // Ids start at 1 because the vent code reads 0 as no vent. An int counter can pass the byte
    // limit without wrapping round to 0.
    int next = 1;
    for (T* object : root.GetComponentsInChildren<T>()) {
        // The test comes before an object is numbered, so a map with exactly the limit logs
        // nothing; the first one beyond it logs once and ends the walk.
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
    // emplace leaves the table as it is when the key is taken. The rejected object stays in the
    // scene, but lookups and resets through the table do not reach it.
    if (!table.emplace(key, engine::Ref<T>(object)).second) Logger::Warning(duplicate, shown);
}

template <class Table>
auto* Lookup(const Table& table, uint8_t key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second.Get();
}

template <class Table>
void ResetAll(const Table& table) {
    for (const auto& [key, ref] : table)
        if (auto* object = ref.Get()) object->Reset();
}

void HookRooms(GameMap& map, engine::GameObject& root) {
    for (LocalMapRoom* room : root.GetComponentsInChildren<LocalMapRoom>()) {
        room->Init();
        AddUnique(map.rooms, room->roomType, room, "Map has more than one room of type {0}, keeping the first...",
                  static_cast<int>(room->roomType));
    }
    // On these two maps the spawn room doubles as the lobby. Both keys then hold the same room, so
    // ResetAll resets it twice; without a spawn room no lobby is added here.
    if (map.data->sku == "map-hangout" || map.data->sku == "map-fishing") {
        if (auto it = map.rooms.find(GameRoomType::Spawn); it != map.rooms.end())
            map.rooms.insert_or_assign(GameRoomType::Lobby, it->second);
        return;
    }
    // The lobby is sought by name through the engine, not under root, so it may lie outside the
    // built map. A room found there replaces any Lobby entry hooked above.
    engine::GameObject* lobby = map.GetEngine().Find("Lobby");
    LocalMapRoom* room = lobby ? lobby->GetComponentInChildren<LocalMapRoom>() : nullptr;
    if (!room) return;
    room->Init();
    map.rooms.insert_or_assign(GameRoomType::Lobby, engine::Ref<LocalMapRoom>(room));
}

void HookCameraNetworks(GameMap& map, engine::GameObject& root) {
    for (CamerasRoomCameraNetwork* network : root.GetComponentsInChildren<CamerasRoomCameraNetwork>()) {
        network->Init();
        AddUnique(map.cameraNetworks, network->networkId, network,
                  "Map has more than one camera network {0}, keeping the first...",
                  static_cast<int>(network->networkId));
    }
}

void HookTaskTriggers(GameMap& map, engine::GameObject& root) {
    for (LocalMapTaskTrigger* trigger : root.GetComponentsInChildren<LocalMapTaskTrigger>())
        AddUnique(map.taskTriggers, trigger->id, trigger,
                  "Map has more than one task trigger {0}, keeping the first...", trigger->id);
}
}  // namespace

void LocalMapScene::Install(engine::Engine& engine) {
    // The cast gives null for no scene as well as for a scene of another type, so either is
    // replaced; a LocalMapScene already in place is kept.
    if (!dynamic_cast<LocalMapScene*>(GameMapScene::Of(engine)))
        GameMapScene::Install(engine, std::make_unique<LocalMapScene>());
}

void LocalMapScene::HookObjects(GameMap& map, engine::GameObject& root) {
    HookRooms(map, root);
    HookNumbered<LocalMapDoor>(root, map.doors, "Unable to hook more doors, exhausted byte length...",
                               [](LocalMapDoor& door) { door.Init(); });
    HookNumbered<LocalMapVent>(root, map.vents, "Unable to hook more vents, exhausted byte length...",
                               [](LocalMapVent&) {});
    HookCameraNetworks(map, root);
    HookNumbered<LocalMapSabotage>(root, map.sabotages, "Unable to hook more sabotages, exhausted byte length...",
                                   [](LocalMapSabotage&) {});
    HookTaskTriggers(map, root);
}

void LocalMapScene::HookMachines(GameMap& map, engine::GameObject& root) {
    // A map without one of these machines stores an empty Ref, which also clears what an earlier
    // map left there.
    map.vitals = root.GetComponentInChildren<LocalMapVitalsMachineTrigger>();
    map.adminMap = root.GetComponentInChildren<LocalMapAdminMinimapTrigger>();
    map.camerasRoom = root.GetComponentInChildren<LocalMapCamerasRoomTrigger>();
    if (auto* v = map.vitals.Get()) v->InitAndHookUp();
    if (auto* a = map.adminMap.Get()) a->InitAndHookUp();
    if (auto* c = map.camerasRoom.Get()) c->InitAndHookUp();
}

void LocalMapScene::ResetObjects(GameMap& map) {
    ResetAll(map.rooms);
    ResetAll(map.doors);
    ResetAll(map.vents);
    ResetAll(map.cameraNetworks);
    ResetAll(map.sabotages);
    ResetAll(map.taskTriggers);
}

void LocalMapScene::ResetMachines(GameMap& map) {
    if (auto* v = map.vitals.Get()) v->Reset();
    if (auto* a = map.adminMap.Get()) a->Reset();
    if (auto* c = map.camerasRoom.Get()) c->Reset();
}

void LocalMapScene::OnRoundStarted(GameMap& map) {
    // Resetting a trigger drops its action, so the machines are armed again for the round.
    // ListenToState ignores a repeated call, so arming twice does not subscribe twice.
    if (auto* a = map.adminMap.Get()) a->InitAndHookUp();
    if (auto* v = map.vitals.Get()) v->InitAndHookUp();
    if (auto* c = map.camerasRoom.Get()) c->InitAndHookUp();
}

void LocalMapScene::OnDoorUpdated(GameMap& map, uint8_t doorId, uint8_t state) {
    LocalMapDoor* door = Lookup(map.doors, doorId);
    if (!door) return;
    // Checked while still a byte, since the cast would accept a value that names no state. Jammed
    // counts as the highest one.
    if (state > static_cast<uint8_t>(GameDoorState::Jammed)) {
        Logger::Error("Unable to update door {0} because state {1} is unknown...", static_cast<int>(doorId),
                      static_cast<int>(state));
        return;
    }
    door->SetState(static_cast<GameDoorState>(state), false);
}

void LocalMapScene::OnCameraNetworkActivated(GameMap& map, uint8_t networkId) {
    if (auto* network = Lookup(map.cameraNetworks, networkId)) network->OnActivated();
}

void LocalMapScene::OnCameraNetworkDeactivated(GameMap& map, uint8_t networkId) {
    if (auto* network = Lookup(map.cameraNetworks, networkId)) network->OnDeactivated();
}

void LocalMapScene::OnSabotageTriggered(GameMap& map, uint8_t sabotageId, uint64_t now, uint64_t cooldownEndsAt,
                                        uint64_t effectTriggersAt) {
    LocalMapSabotage* sabotage = Lookup(map.sabotages, sabotageId);
    if (!sabotage) return;
    // Must come before the two assignments: run after them, the point's own estimate would
    // overwrite the server's times.
    sabotage->OnTriggered(now);
    // The server's times replace the point's own estimate.
    sabotage->cooldownEndsAt = cooldownEndsAt;
    sabotage->effectTriggersAt = effectTriggersAt;
}

void LocalMapScene::OnSabotageDeactivated(GameMap& map, uint8_t sabotageId, uint64_t now) {
    if (auto* sabotage = Lookup(map.sabotages, sabotageId)) sabotage->OnDeactivated(now);
}

void LocalMapScene::OnLocalPlayerDied(GameMap& map) {
    // Covers every hooked sabotage, not only the running ones, as isActive is not consulted.
    for (const auto& [key, ref] : map.sabotages)
        if (auto* sabotage = ref.Get()) sabotage->DisableSabotageTaskActions();
}
