#pragma once
// A fishing lake of the map: its pool of fish, the players fishing in it, where a rod may land
// and which fish take a bait.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class GamePlayer;
class LocalMapLakeFish;

class LocalMapLake : public engine::Component {
 public:
  static constexpr float kBaitDistance = 1.0f;
  static constexpr float kScareDistance = 2.0f;
  static constexpr float kBaitSpawnDistance = 2.0f;

  // The lake's trigger volume, a box around the lake's position plus its centre.
  struct Collider {
    engine::Vector3 center;
    engine::Vector3 size;
  };

  // Template values.
  bool SpawnFishes = true;
  size_t poolSize = 12;
  std::optional<Collider> collider;
  engine::Vector3 spawnOffset;
  // Half extents of the swimming zone in x and z (y unused).
  engine::Vector3 swimZoneHalfExtents{5, 0, 5};

  // Fills the pool of fish once.
  void Init();
  // Every active fish back to the pool.
  void Reset();
  // Once per player.
  void AddFishingPlayer(GamePlayer* player);
  const std::vector<engine::Ref<GamePlayer>>& FishingPlayers() const { return fishingPlayers_; }

  // Inside the collider's bounds; false without a collider.
  bool IsValidLakePoint(const engine::Vector3& point) const;
  // Within the swimming zone's half extents in x and z around position + spawnOffset.
  bool IsValidSwimingPoint(const engine::Vector3& point) const;

  // A fish takes the player's bait at its rod: the one it already baited, else the first active
  // fish within 1.0 not on a bait, else a new one of that weight; other active fish within 2.0
  // not on a bait run away.
  void SetBaitedFish(GamePlayer* player, float fishWeight);
  // Active fish within 2.0 of the point not on a bait run away.
  void SetBaitedFishingPoint(const engine::Vector3& point);
  // The fish on the player's bait is hooked.
  void SetHookedFish(const GamePlayer* player);
  // The fish of the player leaves: back to the pool when caught, fleeing when lost.
  void ReleasePlayerFish(const GamePlayer* player, bool caught);

  // A fish out of the pool at the point; nullptr when the pool is empty.
  LocalMapLakeFish* SpawnFish(const engine::Vector3& position, float fishWeight);
  std::vector<LocalMapLakeFish*> ActiveFishes() const;
  LocalMapLakeFish* FishOf(const GamePlayer* player) const;

 private:
  void ScareAround(const engine::Vector3& point, const LocalMapLakeFish* except);

  bool initialized_ = false;
  std::vector<engine::Ref<LocalMapLakeFish>> pool_;
  std::vector<engine::Ref<GamePlayer>> fishingPlayers_;
};
