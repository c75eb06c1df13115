#include "fishing/LocalMapLake.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Logger.h"
#include "fishing/LocalMapLakeFish.h"
#include "match/GamePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace {
std::string PointText(const engine::Vector3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}
}  // namespace

void LocalMapLake::Init() {
  if (initialized_) return;
  initialized_ = true;
  for (size_t i = 0; i < poolSize; ++i) {
    engine::GameObject* go = engine::GameObject::Create("Fish", &GetTransform());
    auto* shape = go->AddComponent<render::MeshRenderer>();
    shape->shape = render::MeshRenderer::Shape::Sphere;
    shape->size = {0.5f, 0.2f, 0.3f};
    auto* fish = go->AddComponent<LocalMapLakeFish>();
    go->SetActive(false);
    pool_.emplace_back(fish);
  }
}

void LocalMapLake::Reset() {
  for (auto* fish : ActiveFishes()) fish->ReturnToPool();
}

void LocalMapLake::AddFishingPlayer(GamePlayer* player) {
  if (!player) return;
  for (const auto& p : fishingPlayers_)
    if (p.Get() == player) return;
  fishingPlayers_.emplace_back(player);
}

bool LocalMapLake::IsValidLakePoint(const engine::Vector3& point) const {
  if (!collider) return false;
  const engine::Vector3 c = GetTransform().Position() + collider->center;
  const engine::Vector3 half = collider->size * 0.5f;
  return std::fabs(point.x - c.x) <= std::fabs(half.x) && std::fabs(point.y - c.y) <= std::fabs(half.y) &&
         std::fabs(point.z - c.z) <= std::fabs(half.z);
}

bool LocalMapLake::IsValidSwimingPoint(const engine::Vector3& point) const {
  const engine::Vector3 c = GetTransform().Position() + spawnOffset;
  return std::fabs(point.x - c.x) <= std::fabs(swimZoneHalfExtents.x) &&
         std::fabs(point.z - c.z) <= std::fabs(swimZoneHalfExtents.z);
}

std::vector<LocalMapLakeFish*> LocalMapLake::ActiveFishes() const {
  std::vector<LocalMapLakeFish*> out;
  for (const auto& ref : pool_)
    if (auto* fish = ref.Get(); fish && fish->IsActive()) out.push_back(fish);
  return out;
}

LocalMapLakeFish* LocalMapLake::FishOf(const GamePlayer* player) const {
  if (!player) return nullptr;
  for (auto* fish : ActiveFishes())
    if (fish->BaitedBy() == player) return fish;
  return nullptr;
}

LocalMapLakeFish* LocalMapLake::SpawnFish(const engine::Vector3& position, float fishWeight) {
  for (const auto& ref : pool_) {
    auto* fish = ref.Get();
    if (!fish || fish->IsActive()) continue;
    fish->Spawn(position, fishWeight);
    return fish;
  }
  return nullptr;
}

void LocalMapLake::ScareAround(const engine::Vector3& point, const LocalMapLakeFish* except) {
  for (auto* fish : ActiveFishes()) {
    if (fish == except || fish->state == LocalMapLakeFishState::Bait) continue;
    if (engine::Vector3::Distance(fish->GetTransform().Position(), point) <= kScareDistance) fish->RunAway(point);
  }
}

void LocalMapLake::SetBaitedFish(GamePlayer* player, float fishWeight) {
  if (!player) return;
  const engine::Vector3 rod = player->fishingRodPosition;
  LocalMapLakeFish* chosen = FishOf(player);
  if (!chosen) {
    for (auto* fish : ActiveFishes()) {
      if (fish->state == LocalMapLakeFishState::Bait) continue;
      if (engine::Vector3::Distance(fish->GetTransform().Position(), rod) <= kBaitDistance) {
        chosen = fish;
        break;
      }
    }
  }
  if (!chosen) {
    // A new fish comes from 2 units towards the lake's middle and swims to the rod.
    engine::Vector3 away = rod - GetTransform().Position();
    const engine::Vector3 from = away.Magnitude() > 1e-5f ? rod - away.Normalized() * kBaitSpawnDistance : rod;
    chosen = SpawnFish(from, fishWeight);
  }
  if (chosen) chosen->SetBait(player, rod);
  else Logger::Error("Faile to create baited fish on {0}", PointText(rod));
  ScareAround(rod, chosen);
}

void LocalMapLake::SetBaitedFishingPoint(const engine::Vector3& point) { ScareAround(point, nullptr); }

void LocalMapLake::SetHookedFish(const GamePlayer* player) {
  if (auto* fish = FishOf(player)) fish->SetHooked();
}

void LocalMapLake::ReleasePlayerFish(const GamePlayer* player, bool caught) {
  auto* fish = FishOf(player);
  if (!fish) return;
  if (caught) fish->ReturnToPool();
  else fish->RunAway(player->fishingRodPosition);
}
