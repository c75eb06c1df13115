/*
 * Runs a two-stage puzzle: switches are matched to a random pattern of coloured hints, which frees
 * a lever that must then be held past an angle for timeRequired seconds. Switch callbacks lead to
 * CheckSwitchesCompletedCondition, and the lever's drag callback leads to SetCanCheckLever, which
 * gates the per-frame work in OnUpdate. Letting go early clears the progress; a full timer goes
 * through TaskCompleted. ResetTask draws a new pattern on each opening.
 */
#include "minigames/electricbox/ElectricBoxTaskWidget.h"

#include <algorithm>

#include "core/CompositeFormat.h"
#include "core/HapticsService.h"
#include "core/TransformExtensions.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

namespace {
constexpr float kVibrationIntensity = 0.5f;  // medium
constexpr float kVibrationSharpness = 10;
constexpr float kStartRightChance = 0.35f;

// Collects the matching components of the direct children in child order. Children without a T are
// skipped and a null parent gives an empty list, so hint i and switch i pair up by their place in
// these lists.
template <class T>
std::vector<engine::Ref<T>> ChildrenWith(engine::Transform* parent) {
    std::vector<engine::Ref<T>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (T* c = parent->GetChild(i)->GetGameObject().template GetComponent<T>()) out.emplace_back(c);
    return out;
}
}  // namespace

void ElectricBoxTaskWidget::OnSetup() {
    engine::Transform& root = GetTransform();
    if (auto* t = TransformExtensions::FindRecursive(&root, "PowerFillImage"))
        progressFillImage = engine::Ref<ui::Image>(t->GetGameObject().GetComponent<ui::Image>());
    if (auto* t = TransformExtensions::FindRecursive(&root, "ElectricBoxVFX"))
        electricParticles = engine::Ref<engine::GameObject>(&t->GetGameObject());
    switches = ChildrenWith<HUDElectricBoxSwitch>(TransformExtensions::FindRecursive(&root, "SwitchBox"));
    switchColorHints = ChildrenWith<ui::Image>(TransformExtensions::FindRecursive(&root, "SwitchColorHintContiner"));
    // The callbacks hold a Ref and test it on each call instead of relying on a raw this.
    engine::Ref<ElectricBoxTaskWidget> self(this);
    if (auto* l = lever.Get())
        dragListener_ = l->AddOnDragStatusChange([self](bool held) {
            if (auto* w = self.Get()) w->SetCanCheckLever(held);
        });
    for (auto& s : switches)
        if (auto* sw = s.Get())
            sw->SetOnChangeState([self] {
                if (auto* w = self.Get()) w->CheckSwitchesCompletedCondition();
            });
}

void ElectricBoxTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
}

size_t ElectricBoxTaskWidget::Count() const { return std::min(switchColorHints.size(), switches.size()); }

void ElectricBoxTaskWidget::ResetTask() {
    // Cleared before SetCanCheckLever, which would otherwise leave the lever down and the bar
    // full.
    isCompleted = false;
    SetCanCheckLever(false);
    HUDElectricBoxLever* l = lever.Get();
    if (l) l->SetCanDrag(false);
    timer = 0;
    if (auto* f = progressFillImage.Get()) f->SetFillAmount(0);
    if (l) l->ResetLever();
    Sparks(false);
    auto& random = GetEngine().GetRandom();
    const size_t n = Count();
    switchesPattern.assign(n, false);
    for (size_t i = 0; i < n; ++i) {
        const bool on = random.Value() < 0.5f;
        switchesPattern[i] = on;
        if (auto* hint = switchColorHints[i].Get()) hint->color = on ? switchOnStateColor : switchOffStateColor;
        // With a chance of 35 percent a switch starts in the wanted state and locked; otherwise it
        // starts in the opposite state and can be clicked.
        const bool startRight = random.Value() < kStartRightChance;
        if (auto* sw = switches[i].Get()) {
            sw->SetState(startRight ? on : !on);
            sw->SetInteractuable(!startRight);
        }
    }
    // Frees the lever at once when all switches started right, or when there are no pairs at all
    // (0 == 0).
    CheckSwitchesCompletedCondition();
}

void ElectricBoxTaskWidget::CheckSwitchesCompletedCondition() {
    const size_t n = Count();
    size_t right = 0;
    for (size_t i = 0; i < n; ++i) {
        // A matching switch is locked, so it cannot be clicked wrong again. A missing one is not
        // counted, which keeps right below n and the lever fixed.
        HUDElectricBoxSwitch* sw = switches[i].Get();
        if (sw && sw->state == switchesPattern[i]) {
            sw->SetInteractuable(false);
            ++right;
        }
    }
    if (right == n)
        if (auto* l = lever.Get()) l->SetCanDrag(true);
}

float ElectricBoxTaskWidget::LeverAngle() const {
    const HUDElectricBoxLever* l = lever.Get();
    if (!l) return 0;
    // An angle read as 340 becomes -20, so it can be compared with a negative threshold.
    float a = l->GetTransform().LocalEulerAngles().z;
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

void ElectricBoxTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (!canCheckLeverPosition) return;
    const float a = LeverAngle();
    tempAngleCheck = a;
    // The angle falls as the lever is pulled; the sound plays on the frame where it passes from
    // above zero to below.
    if (a < 0 && lastAngleChecked > 0) TaskSound::Play(kMiddleSound);
    if (a <= leverRotationTreshold) {
        if (!isVibrating) {
            isVibrating = true;
            if (auto* haptics = HapticsService::Instance())
                haptics->Package().PlayContinuous(kVibrationIntensity, kVibrationSharpness, timeRequired);
        }
        Sparks(true);
        if (!TaskSound::IsPlaying(loopSource)) {
            TaskSound::Stop(loopSource);
            loopSource = TaskSound::PlayLooping(kElectricityLoop);
        }
        if (!TaskSound::IsPlaying(fillLoopSource)) {
            TaskSound::Stop(fillLoopSource);
            fillLoopSource = TaskSound::PlayLooping(kFillLoop);
        }
        timer += GetEngine().GetTime().DeltaTime();
        if (auto* f = progressFillImage.Get()) f->SetFillAmount(timer / timeRequired);
        if (timer >= timeRequired) {
            TaskSound::Play(kStepDoneSound);
            TaskCompleted();
            return;
        }
    } else {
        // The timer is kept here: with 2 s required, 1.2 s past the threshold, a lift and another
        // 0.8 s still complete the task, as long as the lever is not let go.
        TryKillLoopSFX();
        Sparks(false);
        StopVibration();
    }
    lastAngleChecked = tempAngleCheck;
}

void ElectricBoxTaskWidget::PauseLoops() {
    auto a = loopSource, b = fillLoopSource;  // kept for a restart
    TaskSound::Stop(a);
    TaskSound::Stop(b);
}

void ElectricBoxTaskWidget::SetCanCheckLever(bool held) {
    canCheckLeverPosition = held;
    tempAngleCheck = LeverAngle();
    if (held) return;
    // After completion the lever stays where it is and the bar stays full; before it, letting go
    // returns the lever and empties the bar.
    if (!isCompleted)
        if (auto* l = lever.Get()) l->ReturnToInitPosition();
    PauseLoops();
    if (auto* f = progressFillImage.Get()) f->SetFillAmount(isCompleted ? 1.0f : 0.0f);
    timer = 0;
    Sparks(false);
    StopVibration();
}

void ElectricBoxTaskWidget::TaskCompleted() {
    // Must come before SetCanCheckLever(false), which picks the end look by this flag.
    isCompleted = true;
    TaskSound::Stop(loopSource);
    SetCanCheckLever(false);
    // The upper bound is excluded, so this plays SFX_Lever1 or SFX_Lever2.
    TaskSound::Play(StringFormat(kLeverSound, GetEngine().GetRandom().Range(1, 3)));
    if (auto* l = lever.Get()) l->SetCanDrag(false);
    TaskSound::Play(kPowerRestored);
    CompletedTask();
}

void ElectricBoxTaskWidget::OnClose() {
    SetCanCheckLever(false);
    Sparks(false);
    TryKillLoopSFX();
}

void ElectricBoxTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    if (auto* l = lever.Get()) l->RemoveOnDragStatusChange(dragListener_);
    TryKillLoopSFX();
}

void ElectricBoxTaskWidget::TryKillLoopSFX() {
    TaskSound::Stop(loopSource);
    TaskSound::Stop(fillLoopSource);
}

void ElectricBoxTaskWidget::Sparks(bool on) {
    if (auto* p = electricParticles.Get()) p->SetActive(on);
}

void ElectricBoxTaskWidget::StopVibration() {
    // Sends a stop just for a vibration begun in OnUpdate.
    if (!isVibrating) return;
    isVibrating = false;
    if (auto* haptics = HapticsService::Instance()) haptics->Package().StopContinuous();
}
