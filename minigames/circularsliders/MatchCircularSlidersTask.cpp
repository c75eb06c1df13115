/*
 * Gives each knob a random target angle, locks a knob when it reports reaching it, and lets the
 * apply button finish the task once the locked knobs match the number of pairs. Listeners are
 * attached once in OnSetup, while OnOpen starts a new round by clearing matchedSliders and drawing
 * new targets. OnDestroy detaches the listeners.
 */
#include "minigames/circularsliders/MatchCircularSlidersTask.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tasks/TaskSound.h"

namespace {
constexpr const char* kDefaultLockSound = "Sounds/SFX/SFX_MinigameStepDone";
}

void MatchCircularSlidersTask::OnSetup() {
    // The listeners hold a Ref, so one that fires after the widget has gone does nothing.
    engine::Ref<MatchCircularSlidersTask> self(this);
    for (auto& pair : sliderMarkPairs) {
        auto* knob = pair.slider.Get();
        if (!knob) continue;
        knob->OnSetup();
        knob->SetInitialAngle(360 - initialKnobAngle);
        knob->onValueReached.push_back([self](HUDCircularSlider& k) {
            if (auto* w = self.Get()) w->OnSliderValueReached(k);
        });
    }
    if (auto* button = applyButton.Get())
        applyListener_ = button->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->OnTriggerApply();
        });
}

void MatchCircularSlidersTask::OnOpen() {
    LocalTaskWidget::OnOpen();
    matchedSliders.clear();
    auto& random = GetEngine().GetRandom();
    for (auto& pair : sliderMarkPairs) {
        auto* knob = pair.slider.Get();
        if (!knob) continue;
        knob->ResetSlider();
        const float target = random.Range(minAngle, maxAngle);
        knob->SetTargetAngle(target);
        for (auto& mark : pair.targetMarks)
            if (auto* m = mark.Get()) m->SetLocalEulerAngles({0, 0, 360 - target});
    }
    if (auto* button = applyButton.Get()) button->interactable = false;
}

bool MatchCircularSlidersTask::IsMatched(const HUDCircularSlider& knob) const {
    for (const auto& m : matchedSliders)
        if (m.Get() == &knob) return true;
    return false;
}

void MatchCircularSlidersTask::OnSliderValueReached(HUDCircularSlider& knob) {
    // A knob that reports twice would otherwise be counted twice and enable the button too early.
    if (IsMatched(knob)) return;
    knob.FreezeSlider();
    matchedSliders.emplace_back(&knob);
    // A pair without a slider still counts in this total, so each pair needs a live one for the
    // round to be finished.
    if (matchedSliders.size() == sliderMarkPairs.size())
        if (auto* button = applyButton.Get()) button->interactable = true;
    TaskSound::Play(onCompleteSound.empty() ? kDefaultLockSound : onCompleteSound);
}

void MatchCircularSlidersTask::OnTriggerApply() {
    if (matchedSliders.size() < sliderMarkPairs.size()) return;
    CompletedTask();
}

void MatchCircularSlidersTask::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    for (auto& pair : sliderMarkPairs)
        if (auto* knob = pair.slider.Get()) knob->onValueReached.clear();
    if (auto* button = applyButton.Get(); button && applyListener_ >= 0) button->onClick.RemoveListener(applyListener_);
    // -1 means that no listener is attached.
    applyListener_ = -1;
}
