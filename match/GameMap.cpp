/*
 * Connects the networked map object to the scene and the rest of the match. Calls from the server
 * arrive through bound names and are passed to the map scene, while local input events go the
 * other way as requests to the server. The map id must arrive first: it looks up the data, builds
 * the map and marks it initialised, and Reset does nothing before that. In fishing mode the map
 * also matches each player's rod position to the lakes.
 */
#include "match/GameMap.h"

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/audio/emitters/SFXAudio.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "fishing/LocalMapLake.h"
#include "match/GameMapEvents.h"
#include "match/GameMapScene.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/ServerValueChecks.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkClient.h"

GameMap::GameMap() { BindCalls(); }

GameMap::~GameMap() = default;

void GameMap::BindCalls() {
    auto& o = networkObject;
    o.Bind<int32_t>("OnMapId", [this](int32_t i) { OnMapId(i); });
    o.Bind<uint8_t, uint8_t>("OnDoorUpdated", [this](uint8_t d, uint8_t s) { OnDoorUpdated(d, s); });
    o.Bind<uint8_t>("OnCameraNetworkActivated", [this](uint8_t n) { OnCameraNetworkActivated(n); });
    o.Bind<uint8_t>("OnCameraNetworkDeactivated", [this](uint8_t n) { OnCameraNetworkDeactivated(n); });
    o.Bind<uint8_t, uint64_t, uint64_t>("OnSabotageTriggered", [this](uint8_t s, uint64_t c, uint64_t t) {
        // One clock reading serves both checks, so the cooldown and effect times are judged
        // against the same instant.
        const uint64_t now = NetworkNow();
        OnSabotageTriggered(s, ServerValueChecks::Time("OnSabotageTriggered", c, now),
                            ServerValueChecks::Time("OnSabotageTriggered", t, now));
    });
    o.Bind<uint8_t>("OnSabotageDeactivated", [this](uint8_t s) { OnSabotageDeactivated(s); });
    // These names are registered as not callable, so they have no handler here; three of them are
    // the requests this object sends.
    for (const char* call : {"OpenDoor", "CloseDoor", "ActivateCameraNetwork", "DeactivateCameraNetwork",
                             "TriggerSabotage", "DeactivateSabotageHeld", "DeactivateSabotageReleased"})
        o.BindNotCallable(call);
}

GameMapScene* GameMap::Scene() const { return GameMapScene::Of(GetEngine()); }

// Guards the handlers of server calls: they do nothing once the object is dead or when it is the
// server's own copy.
bool GameMap::Handles() const { return IsAlive() && !networkObject.IsServer(); }

uint64_t GameMap::NetworkNow() const {
    auto client = networkObject.Networker();
    // Without a network client the time is 0, and callers get no other sign that the clock is
    // absent.
    return client ? client->Clock().Now() : 0;
}

void GameMap::OnMapId(int32_t mapId) {
    if (!Handles()) return;
    // The order matters: id and data are set before building, and the runner is told before the
    // event goes out, so listeners find a built and initialised map. The data is null if there is
    // no data service.
    id = mapId;
    data = DataService::Instance() ? DataService::Instance()->GetMapById(mapId) : nullptr;
    BuildMap();
    if (auto* runner = GameRunner::Current()) runner->OnMapFound(this);
    hasInitialized = true;
    GameMapUpdatedEvent e;
    e.map = this;
    RaiseEvent(e);
}

void GameMap::OnDoorUpdated(uint8_t doorId, uint8_t state) {
    if (!Handles()) return;
    if (auto* scene = Scene()) scene->OnDoorUpdated(*this, doorId, state);
}

void GameMap::OnCameraNetworkActivated(uint8_t networkId) {
    if (!Handles()) return;
    if (auto* scene = Scene()) scene->OnCameraNetworkActivated(*this, networkId);
}

void GameMap::OnCameraNetworkDeactivated(uint8_t networkId) {
    if (!Handles()) return;
    if (auto* scene = Scene()) scene->OnCameraNetworkDeactivated(*this, networkId);
}

void GameMap::OnSabotageTriggered(uint8_t sabotageId, uint64_t cooldownEndsAt, uint64_t effectTriggersAt) {
    if (!Handles()) return;
    // The time is read again here, so the scene compares both end times with the moment it handles
    // the call.
    if (auto* scene = Scene())
        scene->OnSabotageTriggered(*this, sabotageId, NetworkNow(), cooldownEndsAt, effectTriggersAt);
}

void GameMap::OnSabotageDeactivated(uint8_t sabotageId) {
    if (!Handles()) return;
    if (auto* scene = Scene()) scene->OnSabotageDeactivated(*this, sabotageId, NetworkNow());
}

void GameMap::Reset() {
    if (!hasInitialized) return;
    // The scene may be missing; sounds and lakes are still reset then. Machines come last, after
    // the objects, sounds and lakes.
    GameMapScene* scene = Scene();
    if (scene) scene->ResetObjects(*this);
    for (const auto& ref : soundEffects)
        if (auto* sound = ref.Get()) sound->Reset();
    for (const auto& ref : lakes)
        if (auto* lake = ref.Get()) lake->Reset();
    if (scene) scene->ResetMachines(*this);
}

void GameMap::OnRoundStarted() {
    if (auto* scene = Scene()) scene->OnRoundStarted(*this);
}

void GameMap::OnEnable() {
    // Enabling can happen more than once, and a repeat must not register the same listeners again,
    // or each input would send its request twice.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    auto* events = EventManager::Instance();
    if (!events) return;
    events->AddListener(this, &GameMap::OnTriggerSabotage);
    events->AddListener(this, &GameMap::OnEnterCameraNetwork);
    events->AddListener(this, &GameMap::OnLeaveCameraNetwork);
    events->AddListener(this, &GameMap::OnLocalPlayerStateUpdated);
    events->AddListener(this, &GameMap::OnFishStateUpdated);
    events->AddListener(this, &GameMap::OnFishBaited);
    listening_ = true;
}

void GameMap::OnDestroy() {
    // Nothing is removed if no listener was ever added or the event manager has already gone.
    if (!listening_ || !Singleton<EventManager>::HasInstance()) return;
    auto* events = EventManager::Instance();
    if (!events) return;
    events->RemoveListener(this, &GameMap::OnTriggerSabotage);
    events->RemoveListener(this, &GameMap::OnEnterCameraNetwork);
    events->RemoveListener(this, &GameMap::OnLeaveCameraNetwork);
    events->RemoveListener(this, &GameMap::OnLocalPlayerStateUpdated);
    events->RemoveListener(this, &GameMap::OnFishStateUpdated);
    events->RemoveListener(this, &GameMap::OnFishBaited);
}

void GameMap::NetworkDestroyed() {
    // The runner is told only once that the map has gone, even if this is called again.
    if (gone_) return;
    gone_ = true;
    if (auto* runner = GameRunner::Current()) runner->OnMapGone(this);
}

void GameMap::OnTriggerSabotage(const InputTriggerSabotageEvent& e) {
    // This only sends the request. The scene changes when the server answers through
    // OnSabotageTriggered, and the camera requests below work the same way with their own calls.
    networkObject.Send("TriggerSabotage", e.sabotageId);
}

void GameMap::OnEnterCameraNetwork(const InputCastEnterCameraNetworkEvent& e) {
    networkObject.Send("ActivateCameraNetwork", e.cameraNetwork);
}

void GameMap::OnLeaveCameraNetwork(const InputCastLeaveCameraNetworkEvent& e) {
    networkObject.Send("DeactivateCameraNetwork", e.cameraNetwork);
}

void GameMap::OnLocalPlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e) {
    auto* runner = GameRunner::Current();
    // Only a death during play reaches the scene; other state changes of the local player, and
    // deaths outside InGame, are ignored.
    if (!runner || runner->CurrentState() != GameState::InGame || !e.isDead) return;
    if (auto* scene = Scene()) scene->OnLocalPlayerDied(*this);
}

void GameMap::OnFishStateUpdated(const GamePlayerFishStateUpdatedEvent& e) {
    auto* runner = GameRunner::Current();
    if (!runner || runner->Mode() != GameMode::Fishing || !e.isFishing || !e.player) return;
    const engine::Vector3 rod = e.player->fishing.fishingRodPosition;
    // There is no early exit, so where lakes overlap the player is added to each one that spawns
    // fish and accepts the rod position.
    for (const auto& ref : lakes)
        if (auto* lake = ref.Get(); lake && lake->SpawnFishes() && lake->IsValidSwimingPoint(rod))
            lake->AddFishingPlayer(e.player);
}

void GameMap::OnFishBaited(const GamePlayerFishBaitedEvent& e) {
    auto* runner = GameRunner::Current();
    if (!runner || runner->Mode() != GameMode::Fishing || lakes.empty() || !e.player) return;
    const engine::Vector3 rod = e.player->fishing.fishingRodPosition;
    bool matched = false;
    for (const auto& ref : lakes) {
        auto* lake = ref.Get();
        // A bait also counts when the rod is at a plain lake point, which is wider than the
        // swimming-point test used when fishing begins.
        if (!lake || !(lake->IsValidSwimingPoint(rod) || lake->IsValidLakePoint(rod))) continue;
        // The first matching lake gets the player and the fish weight; later matches get only the
        // rod position. If lakes A and B both contain the rod, A holds the baited fish and B just
        // marks the point, so one bite never yields two fish.
        if (!matched) {
            lake->SetBaitedFish(e.player, e.fishWeight);
            matched = true;
        } else {
            lake->SetBaitedFishingPoint(rod);
        }
    }
    // Reached when no live lake accepts the rod position; the bait is then only logged with its
    // coordinates and no lake changes.
    if (!matched)
        Logger::Error("Fishing position seems not match with any Lake safe zone or collider: {0}",
                      StringFormat("({0}, {1}, {2})", rod.x, rod.y, rod.z));
}
