#pragma once
// Footsteps of a player: hears the foot-touches-ground events of the body's animation hooks and
// plays a step sound at the player's position.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "world/BodyTypes.h"

class LocalPlayerAnimationHook;

class LocalPlayerFootsteps : public engine::Component {
 public:
  // The step clip of untyped ground, numbered 1 to kStepClipCount.
  static constexpr const char* kDefaultStepClip = "Sounds/FS/FS_Dirt{0:D2}";
  static constexpr int kStepClipCount = 12;

  uint8_t playerId = 0;
  bool isLocalPlayer = false;
  // Steps are heard here; this object's own transform while unset.
  engine::Transform* playerTransform = nullptr;
  BodyTypes currentBodyType = BodyTypes::Humanoid;

  // Subscribes once to the hook's foot-touches-ground event.
  void AddAnimationComponent(LocalPlayerAnimationHook* hook);
  void ClearAnimationComponent(LocalPlayerAnimationHook* hook);

  int StepsHeard() const { return stepsHeard_; }
  BodyTypes LastStepBodyType() const { return lastStepBodyType_; }

 protected:
  void OnDestroy() override;

 private:
  void OnFootTouchesGround();
  std::vector<engine::Ref<LocalPlayerAnimationHook>> hooks_;
  engine::Ref<engine::Transform> heardAt_;
  engine::Transform* heardAtRaw_ = nullptr;
  int stepsHeard_ = 0;
  BodyTypes lastStepBodyType_ = BodyTypes::Humanoid;
};
