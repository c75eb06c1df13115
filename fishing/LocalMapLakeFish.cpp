/*
 * Moves one pooled lake fish through its states and ends each appearance in ReturnToPool, when a
 * flight is over or the bait's owner is gone. OnUpdate changes the position only in Bait and
 * RunAway. Spawn, RunAway and ReturnToPool clear baitedBy_, so SetHooked has to follow SetBait, or
 * the next update returns the fish to the pool.
 */
#include "fishing/LocalMapLakeFish.h"

#include "match/GamePlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void LocalMapLakeFish::Spawn(const engine::Vector3& position, float fishWeight) {
  GetGameObject().SetActive(true);
  GetTransform().SetPosition(position);
  weight = fishWeight;
  baitedBy_.Reset();
  state = LocalMapLakeFishState::Swim;
}

void LocalMapLakeFish::SetBait(GamePlayer* player, const engine::Vector3& baitPoint) {
  baitedBy_ = player;
  target_ = baitPoint;
  state = LocalMapLakeFishState::Bait;
}

void LocalMapLakeFish::RunAway(const engine::Vector3& from) {
  engine::Vector3 away = GetTransform().Position() - from;
  away.y = 0;
  // A fish right at the point has no direction to normalize, so it flees along +x.
  fleeDirection_ = away.Magnitude() > 1e-4f ? away.Normalized() : engine::Vector3{1, 0, 0};
  runAwayLeft_ = kRunAwaySeconds;
  baitedBy_.Reset();
  state = LocalMapLakeFishState::RunAway;
}

void LocalMapLakeFish::ReturnToPool() {
  baitedBy_.Reset();
  state = LocalMapLakeFishState::Idle;
  GetGameObject().SetActive(false);
}

bool LocalMapLakeFish::IsActive() const {
  return GetGameObject().ActiveSelf() && state != LocalMapLakeFishState::Idle;
}

void LocalMapLakeFish::OnUpdate() {
  const float dt = engine::Time::Current().DeltaTime();
  auto& t = GetTransform();
  if (state == LocalMapLakeFishState::Bait || state == LocalMapLakeFishState::Hooked) {
    // The owner stopped fishing or left: the fish vanishes at once.
    GamePlayer* owner = baitedBy_.Get();
    if (!owner || !owner->isFishing) {
      ReturnToPool();
      return;
    }
  }
  switch (state) {
    case LocalMapLakeFishState::Bait: {
      engine::Vector3 to = target_ - t.Position();
      float step = kBaitSpeed * dt;
      // A step that reaches the target lands on it, so the fish can't overshoot and a zero
      // distance is not normalized: a dt of 0.1 gives 0.18 units.
      t.SetPosition(to.Magnitude() <= step ? target_ : t.Position() + to.Normalized() * step);
      break;
    }
    case LocalMapLakeFishState::RunAway:
      t.SetPosition(t.Position() + fleeDirection_ * (kRunAwaySpeed * dt));
      runAwayLeft_ -= dt;
      if (runAwayLeft_ <= 0) ReturnToPool();
      break;
    default:
      break;
  }
}
