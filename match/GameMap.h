#pragma once
// The map's networked object (identity 1): builds the map from its template, numbers its doors,
// vents and sabotage points, routes the server's map calls to them and sends the local
// player's sabotage and camera requests.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/DataMap.h"
#include "core/serialization/SerializedDictionary.h"
#include "match/GameMapNetworkObject.h"
#include "match/GameMapTables.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/net/NetworkBehavior.h"

class GameMapScene;
class LocalMapLake;
class SFXAudio;
class LocalMapVitalsMachineTrigger;
class LocalMapAdminMinimapTrigger;
class LocalMapCamerasRoomTrigger;
struct InputTriggerSabotageEvent;
struct InputCastEnterCameraNetworkEvent;
struct InputCastLeaveCameraNetworkEvent;
struct GameLocalPlayerStateUpdatedEvent;
struct GamePlayerFishStateUpdatedEvent;
struct GamePlayerFishBaitedEvent;

class GameMap : public engine::Component, public net::NetworkBehavior {
public:
    static constexpr const char* kTemplateFolder = "Prefabs/Maps/";
    // Ids are bytes and 0 means none: at most this many doors, vents and sabotage points.
    static constexpr int kMaxNumbered = 255;

    GameMap();
    ~GameMap() override;

    GameMapNetworkObject networkObject;
    int32_t id = 0;
    bool hasInitialized = false;
    std::shared_ptr<const DataMap> data;
    engine::Ref<engine::Transform> rootTransform;
    RoomDictionary rooms;
    DoorDictionary doors;
    VentDictionary vents;
    CameraNetworkDictionary cameraNetworks;
    SabotageDictionary sabotages;
    TaskTriggerDictionary taskTriggers;
    std::vector<engine::Ref<SFXAudio>> soundEffects;
    std::vector<engine::Ref<LocalMapLake>> lakes;
    engine::Ref<LocalMapVitalsMachineTrigger> vitals;
    engine::Ref<LocalMapAdminMinimapTrigger> adminMap;
    engine::Ref<LocalMapCamerasRoomTrigger> camerasRoom;

    int32_t Id() const { return id; }
    bool HasInitialized() const { return hasInitialized; }
    const std::shared_ptr<const DataMap>& Data() const { return data; }
    const RoomDictionary& Rooms() const { return rooms; }
    const DoorDictionary& Doors() const { return doors; }
    const VentDictionary& Vents() const { return vents; }
    const CameraNetworkDictionary& CameraNetworks() const { return cameraNetworks; }
    const SabotageDictionary& Sabotages() const { return sabotages; }
    const TaskTriggerDictionary& TaskTriggers() const { return taskTriggers; }
    const std::vector<engine::Ref<SFXAudio>>& SoundEffects() const { return soundEffects; }
    const std::vector<engine::Ref<LocalMapLake>>& Lakes() const { return lakes; }
    LocalMapVitalsMachineTrigger* Vitals() const { return vitals.Get(); }
    LocalMapAdminMinimapTrigger* AdminMap() const { return adminMap.Get(); }
    LocalMapCamerasRoomTrigger* CamerasRoom() const { return camerasRoom.Get(); }

    // Main-thread bodies of the server's calls.
    void OnMapId(int32_t mapId);
    void OnDoorUpdated(uint8_t doorId, uint8_t state);
    void OnCameraNetworkActivated(uint8_t networkId);
    void OnCameraNetworkDeactivated(uint8_t networkId);
    void OnSabotageTriggered(uint8_t sabotageId, uint64_t cooldownEndsAt, uint64_t effectTriggersAt);
    void OnSabotageDeactivated(uint8_t sabotageId);

    // Every map object back to its first state; tables and ids stay. Nothing before OnMapId.
    void Reset();
    void OnRoundStarted();

    net::NetworkObject& GetNetworkObject() override { return networkObject; }
    void NetworkDestroyed() override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BindCalls();
    // The bodies run only on a live client-side object.
    bool Handles() const;
    GameMapScene* Scene() const;
    uint64_t NetworkNow() const;

    // Building (GameMapHooking.cpp).
    void BuildMap();
    void ClearTables();
    void HookSoundEffects(engine::GameObject& root);
    void HookLakes(engine::GameObject& root);

    void OnTriggerSabotage(const InputTriggerSabotageEvent& e);
    void OnEnterCameraNetwork(const InputCastEnterCameraNetworkEvent& e);
    void OnLeaveCameraNetwork(const InputCastLeaveCameraNetworkEvent& e);
    void OnLocalPlayerStateUpdated(const GameLocalPlayerStateUpdatedEvent& e);
    void OnFishStateUpdated(const GamePlayerFishStateUpdatedEvent& e);
    void OnFishBaited(const GamePlayerFishBaitedEvent& e);

    bool enabledOnce_ = false;
    bool listening_ = false;
    bool gone_ = false;
};
