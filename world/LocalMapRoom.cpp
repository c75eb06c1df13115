/*
 * Prepares a room by switching its fog revealers off and copying the spawn markers' positions and
 * rotations. Markers moved after Init have no effect until it runs again.
 */
#include "world/LocalMapRoom.h"

void LocalMapRoom::Init() {
    HideInFog();
    if (!spawnsTransform) spawnsTransform = GetTransform().Find(kSpawnsName);
    spawnPoints.clear();
    if (auto* spawns = spawnsTransform.Get())
        for (int i = 0; i < spawns->ChildCount(); ++i) {
            engine::Transform* child = spawns->GetChild(i);
            spawnPoints.push_back({child->Position(), child->Rotation()});
        }
}

void LocalMapRoom::Reset() { HideInFog(); }

void LocalMapRoom::RevealFog() { SetFogRevealers(true); }

void LocalMapRoom::HideInFog() { SetFogRevealers(false); }

void LocalMapRoom::SetFogRevealers(bool on) {
    for (auto& revealer : fogRevealers)
        if (auto* go = revealer.Get()) go->SetActive(on);
}

std::optional<LocalMapSpawnPoint> LocalMapRoom::GetSpawnPoint(uint8_t playerId) const {
    // Also protects the modulo below from a count of zero.
    if (spawnPoints.empty()) return std::nullopt;
    // Id 0 is not a player; it wraps like the others rather than reading before the first point.
    const size_t index = (static_cast<size_t>(playerId) + spawnPoints.size() - 1) % spawnPoints.size();
    // With 4 points, id 1 gives index 0, id 4 gives 3, id 5 wraps to 0 and id 0 gives 3.
    return spawnPoints[index];
}
