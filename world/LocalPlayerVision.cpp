#include "world/LocalPlayerVision.h"

#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

void LocalPlayerVision::MarkAsDirty() {
  from_ = radius;
  to_ = TargetRadius();
  elapsed_ = 0;
  blending_ = true;
}

float LocalPlayerVision::TargetRadius() const {
  const GameRunner* runner = GameRunner::Current();
  const GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
  return local ? VisionRangeFor(local) : VisionRange::kDefaultRadius;
}

void LocalPlayerVision::OnUpdate() {
  if (!blending_) return;
  elapsed_ += GetEngine().GetTime().DeltaTime();
  if (elapsed_ >= kBlendDuration) {
    radius = to_;
    blending_ = false;
    return;
  }
  radius = engine::Mathf::Lerp(from_, to_, elapsed_ / kBlendDuration);
}
