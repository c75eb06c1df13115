#pragma once
// What the map's scene objects (rooms, doors, vents, camera networks, sabotage points, task
// triggers and the three machines) do when the map is built, reset or called by the server. The
// side that builds the maps' templates installs one per engine; without one the map hooks none.
#include <cstdint>
#include <memory>

class GameMap;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class GameMapScene {
public:
    virtual ~GameMapScene() = default;

    // The engine's scene, or nullptr when none is installed.
    static GameMapScene* Of(engine::Engine& engine);
    // Replaces the engine's scene.
    static void Install(engine::Engine& engine, std::unique_ptr<GameMapScene> scene);

    // Fills the map's tables of rooms, doors, vents, camera networks, sabotage points and task
    // triggers from its freshly built template, preparing each object.
    virtual void HookObjects(GameMap& map, engine::GameObject& root) = 0;
    // Finds and hooks up the three machines.
    virtual void HookMachines(GameMap& map, engine::GameObject& root) = 0;
    // Every table's object back to its first state.
    virtual void ResetObjects(GameMap& map) = 0;
    virtual void ResetMachines(GameMap& map) = 0;
    virtual void OnRoundStarted(GameMap& map) = 0;

    // The server's calls; state and ids are as received.
    virtual void OnDoorUpdated(GameMap& map, uint8_t doorId, uint8_t state) = 0;
    virtual void OnCameraNetworkActivated(GameMap& map, uint8_t networkId) = 0;
    virtual void OnCameraNetworkDeactivated(GameMap& map, uint8_t networkId) = 0;
    virtual void OnSabotageTriggered(GameMap& map, uint8_t sabotageId, uint64_t now, uint64_t cooldownEndsAt,
                                     uint64_t effectTriggersAt) = 0;
    virtual void OnSabotageDeactivated(GameMap& map, uint8_t sabotageId, uint64_t now) = 0;

    // The local player died during a round: the sabotage points stop offering their tasks.
    virtual void OnLocalPlayerDied(GameMap& map) = 0;
};
