#pragma once
// One fish of a lake's pool: where it swims, whose bait it took and whether it flees.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class GamePlayer;

enum class LocalMapLakeFishState : uint8_t { Idle = 0, Swim = 1, Bait = 2, RunAway = 3, Hooked = 4 };

class LocalMapLakeFish : public engine::Component {
 public:
  static constexpr float kBaitSpeed = 1.8f;      // units per second towards the bait
  static constexpr float kRunAwaySpeed = 1.4f;   // twice the top swimming speed
  static constexpr float kRunAwaySeconds = 1.5f; // then back to the pool

  LocalMapLakeFishState state = LocalMapLakeFishState::Idle;
  float weight = 0;

  // Out of the pool at a point, swimming.
  void Spawn(const engine::Vector3& position, float fishWeight);
  // Takes the player's bait at the point.
  void SetBait(GamePlayer* player, const engine::Vector3& baitPoint);
  void SetHooked() { state = LocalMapLakeFishState::Hooked; }
  // Flees from the point and goes back to the pool after kRunAwaySeconds.
  void RunAway(const engine::Vector3& from);
  // Back to the pool: inactive and Idle.
  void ReturnToPool();

  bool IsActive() const;
  // The player whose bait it took; none otherwise.
  GamePlayer* BaitedBy() const { return baitedBy_.Get(); }

 protected:
  void OnUpdate() override;

 private:
  engine::Ref<GamePlayer> baitedBy_;
  engine::Vector3 target_;
  engine::Vector3 fleeDirection_;
  float runAwayLeft_ = 0;
};
