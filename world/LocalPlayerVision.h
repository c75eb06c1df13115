#pragma once
// The local player's vision: its radius blends towards the radius the match allows whenever it is
// marked dirty (role, lights sabotage or vision settings changed).
#include "platform/engine/Component.h"
#include "world/VisionRange.h"

class LocalPlayerVision : public engine::Component {
 public:
  static constexpr float kBlendDuration = 0.5f;

  // The current vision radius in world units.
  float radius = VisionRange::kDefaultRadius;

  // Restarts the blend from the current radius towards TargetRadius().
  void MarkAsDirty();
  // The radius for the runner's local player; 12 without a runner or a local player.
  float TargetRadius() const;
  bool IsBlending() const { return blending_; }
  // Where the running (or last) blend ends.
  float BlendTarget() const { return to_; }

 protected:
  void OnUpdate() override;

 private:
  bool blending_ = false;
  float from_ = VisionRange::kDefaultRadius;
  float to_ = VisionRange::kDefaultRadius;
  float elapsed_ = 0;
};
