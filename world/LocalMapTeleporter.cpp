/*
 * Clears and fills a teleporter's player records and turns an exit direction into a rotation.
 */
#include "world/LocalMapTeleporter.h"

void LocalMapTeleporter::Reset() {
    playersInsideTeleporter.clear();
    playerPreviousPositions.clear();
    ignoringPlayers.clear();
}

// A repeated teleport sets the count back to 10 rather than adding to it.
void LocalMapTeleporter::OnPlayerTeleportedTo(const GamePlayer* player) { ignoringPlayers[player] = kIgnoreCount; }

engine::Quaternion LocalMapTeleporter::GetRotationForDirection(LocalMapTeleporterDirection direction) {
    switch (direction) {
        case LocalMapTeleporterDirection::North:
            return engine::Quaternion::Euler(0, 180, 0);
        case LocalMapTeleporterDirection::South:
            return engine::Quaternion::Euler(0, 0, 0);
        case LocalMapTeleporterDirection::East:
            return engine::Quaternion::Euler(0, 270, 0);
        case LocalMapTeleporterDirection::West:
            return engine::Quaternion::Euler(0, 90, 0);
    }
    // Reached only by a value outside the four directions, such as a cast integer.
    return engine::Quaternion::Identity();
}
