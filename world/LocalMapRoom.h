#pragma once
// A room of the map: its spawn points and the fog revealers that light it up.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "match/GameRoomType.h"

struct LocalMapSpawnPoint {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

class LocalMapRoom : public engine::Component {
public:
    static constexpr const char* kSpawnsName = "Spawns";

    GameRoomType roomType = GameRoomType::Lobby;
    // Parent of the spawn markers; the child named "Spawns" when left unset.
    engine::Ref<engine::Transform> spawnsTransform;
    std::vector<engine::Ref<engine::GameObject>> fogRevealers;
    std::vector<LocalMapSpawnPoint> spawnPoints;

    // Hides the fog revealers and records one spawn point per child of the spawns transform.
    void Init();
    void Reset();
    void RevealFog();
    void HideInFog();

    const std::vector<LocalMapSpawnPoint>& SpawnPoints() const { return spawnPoints; }
    // Spawn point (playerId - 1) mod count, for ids from 1; none without spawn points.
    std::optional<LocalMapSpawnPoint> GetSpawnPoint(uint8_t playerId) const;

private:
    void SetFogRevealers(bool on);
};
