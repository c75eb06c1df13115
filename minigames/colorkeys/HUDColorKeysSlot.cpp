#include "minigames/colorkeys/HUDColorKeysSlot.h"

#include "platform/tween/TransformTweens.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (auto* o = g.Get()) o->SetActive(shown);
}
}  // namespace

void HUDColorKeysSlot::KillTurn() {
  if (turn_ && turn_->IsActive()) turn_->Kill(false);
  turn_.reset();
}

void HUDColorKeysSlot::ResetSlot() {
  KillTurn();
  targetRotation = {0, 0, 0};
  if (auto* b = background.Get()) b->GetTransform().SetLocalEulerAngles({0, 0, 0});
  SetShown(redLight, true);
  SetShown(greenLight, false);
}

void HUDColorKeysSlot::UnlockGroove() {
  SetShown(redLight, false);
  SetShown(greenLight, true);
  targetRotation = {0, 0, 90};
  KillTurn();
  if (auto* b = background.Get()) turn_ = tween::LocalRotate(&b->GetTransform(), targetRotation, 0.15f);
}

void HUDColorKeysSlot::OnDisable() { KillTurn(); }
