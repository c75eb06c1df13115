/*
 * Adds a downward jolt of the coffin image to the click repair: the overrides run the base step
 * first, then punch the image, with 20 units in CheckCompletedTask against 7.5 for a tap.
 */
#include "minigames/coffin/NailTheCoffin.h"

#include "platform/tween/TransformTweens.h"

namespace {
constexpr float kJoltDelay = 0.05f;
constexpr float kJoltTime = 0.25f;
constexpr int kVibrato = 10;
constexpr float kElasticity = 1;
}  // namespace

void NailTheCoffin::OnSetup() {
    ClickElementsTasSabotagekWidget::OnSetup();
    // If there is no such child or it has no image, the reference stays empty and Jolt returns
    // without a tween.
    engine::Transform* coffin = TransformExtensions::FindRecursive(&GetTransform(), "Coffin");
    coffinImage = engine::Ref<ui::Image>(coffin ? coffin->GetGameObject().GetComponent<ui::Image>() : nullptr);
}

void NailTheCoffin::OnClickElement() {
    ClickElementsTasSabotagekWidget::OnClickElement();
    Jolt(kTapJolt);
}

void NailTheCoffin::CheckCompletedTask() {
    ClickElementsTasSabotagekWidget::CheckCompletedTask();
    Jolt(kNailJolt);
}

void NailTheCoffin::Jolt(engine::Vector3 punch) {
    ui::Image* coffin = coffinImage.Get();
    if (!coffin) return;
    tween::PunchPosition(&coffin->GetTransform(), punch, kJoltTime, kVibrato, kElasticity)->SetDelay(kJoltDelay);
}
