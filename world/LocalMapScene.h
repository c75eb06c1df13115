#pragma once
// The map's scene objects behind the match's map: hooks the rooms, doors, vents, camera networks,
// sabotage points, task triggers and machines of a built map and forwards the server's calls.
#include "match/GameMapScene.h"

class LocalMapScene : public GameMapScene {
public:
    // Installs the scene on the engine (once; later calls keep it).
    static void Install(engine::Engine& engine);

    void HookObjects(GameMap& map, engine::GameObject& root) override;
    void HookMachines(GameMap& map, engine::GameObject& root) override;
    void ResetObjects(GameMap& map) override;
    void ResetMachines(GameMap& map) override;
    void OnRoundStarted(GameMap& map) override;

    void OnDoorUpdated(GameMap& map, uint8_t doorId, uint8_t state) override;
    void OnCameraNetworkActivated(GameMap& map, uint8_t networkId) override;
    void OnCameraNetworkDeactivated(GameMap& map, uint8_t networkId) override;
    void OnSabotageTriggered(GameMap& map, uint8_t sabotageId, uint64_t now, uint64_t cooldownEndsAt,
                             uint64_t effectTriggersAt) override;
    void OnSabotageDeactivated(GameMap& map, uint8_t sabotageId, uint64_t now) override;
    void OnLocalPlayerDied(GameMap& map) override;
};
