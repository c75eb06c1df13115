#pragma once
// A teleporter pad: pairs with a target pad and an exit direction. Passive on the client; the
// player's teleport arrives from the server.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "world/LocalMapTeleporterDirection.h"

class GamePlayer;

class LocalMapTeleporter : public engine::Component {
public:
    static constexpr int32_t kIgnoreCount = 10;

    uint8_t id = 0;
    engine::Ref<LocalMapTeleporter> target;
    LocalMapTeleporterDirection direction = LocalMapTeleporterDirection::North;
    engine::Vector3 boxSize{1, 1, 1};  // the pad's volume
    std::vector<engine::Ref<GamePlayer>> playersInsideTeleporter;
    std::vector<engine::Vector3> playerPreviousPositions;
    std::unordered_map<const GamePlayer*, int32_t> ignoringPlayers;

    uint8_t Id() const { return id; }
    LocalMapTeleporter* Target() const { return target.Get(); }
    LocalMapTeleporterDirection Direction() const { return direction; }
    void SetId(uint8_t value) { id = value; }

    void Reset();
    void OnPlayerTeleportedTo(const GamePlayer* player);
    // A turn about the vertical axis only.
    static engine::Quaternion GetRotationForDirection(LocalMapTeleporterDirection direction);
};
