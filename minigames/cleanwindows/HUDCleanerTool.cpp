/*
 * Shrinks the cloth to 0.9 when the tool animates and restores it on release.
 */
#include "minigames/cleanwindows/HUDCleanerTool.h"

#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"

void HUDCleanerTool::OnUpdate() {
    HUDHandTool::OnUpdate();
    if (PrimaryUp()) ScaleTo(1);
}

void HUDCleanerTool::DoAnimation() {
    HUDHandTool::DoAnimation();
    ScaleTo(0.9f);
}

void HUDCleanerTool::ScaleTo(float scale) {
    // A quick release can overlap the press tween, and two live tweens would both write the scale.
    if (scaleTween_ && scaleTween_->IsActive()) scaleTween_->Kill(false);
    scaleTween_ = tween::LocalScale(&GetTransform(), scale, 0.2f);
    scaleTween_->SetEase(tween::Ease::OutCubic);
}
