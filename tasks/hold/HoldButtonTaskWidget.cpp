/*
 * Runs a progress value towards its goal while the button is held and back again after release.
 * Each direction is a coroutine kept in the single routine slot, and each frame it redraws the bar
 * through OnProgressValueChange. The goal is 1, or 0 with invertProgresBar; reaching it calls
 * FillCompleted, which sets completed, and from then on a newly started coroutine ends at its
 * first check until OnOpen clears the flag. Both directions share one looping sound handle, so the
 * old loop is stopped before another routine starts.
 */
#include "tasks/hold/HoldButtonTaskWidget.h"

#include <algorithm>

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {
constexpr const char* kPushSound = "Sounds/SFX/SFX_PushButton";

// Gives null when either the named child or the component on it is missing; the code that uses the
// results tests for that and skips the part.
template <class T>
T* FindOn(engine::Transform& root, const char* name) {
    auto* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}

std::string Sfx(const std::string& name) { return "Sounds/SFX/" + name; }
}  // namespace

void HoldButtonTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    engine::Transform& root = GetTransform();
    breathingAnimation =
        engine::Ref<AlphaBreathingAnimation>(FindOn<AlphaBreathingAnimation>(root, "ButtonHigthLigth"));
    progressBar = engine::Ref<ui::RectTransform>(FindOn<ui::RectTransform>(root, "ProgressBar"));
    progressBarImage = engine::Ref<ui::Image>(FindOn<ui::Image>(root, "ProgressBar"));
    button = engine::Ref<ui::Button>(FindOn<ui::Button>(root, "Button"));
    if (!haveMaskedProgresBar) return;
    progressBarMask = engine::Ref<ui::RectTransform>(FindOn<ui::RectTransform>(root, "ProgressBarMask"));
    maskImage = engine::Ref<ui::Image>(FindOn<ui::Image>(root, "MaskImage"));
    maskImageTransform = engine::Ref<ui::RectTransform>(FindOn<ui::RectTransform>(root, "MaskImage"));
    // Start positions are captured once, at setup, because ResetTaskView and MoveMaskedProgresBar
    // compute from them after the parts have moved.
    if (auto* m = progressBarMask.Get()) startMaskPosition = m->AnchoredPosition();
    if (auto* b = progressBar.Get()) startBarPosition = b->AnchoredPosition();
    if (auto* i = maskImageTransform.Get()) startMaskImagePosition = i->AnchoredPosition();
}

void HoldButtonTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    completed = false;
    ResetTaskView();
}

void HoldButtonTaskWidget::SetInteractable(bool value) {
    if (auto* b = button.Get()) b->interactable = value;
}

void HoldButtonTaskWidget::ResetTaskView() {
    SetInteractable(true);
    // Inverted, the bar starts full and holding drains it.
    progressValue = invertProgresBar ? 1.0f : 0.0f;
    if (auto* bar = progressBarImage.Get()) {
        bar->SetFillAmount(progressValue);
        bar->color = fillStartColor;
    }
    if (haveMaskedProgresBar) {
        maskProgress = progressValue;
        auto keepY = [](ui::RectTransform* rt, float x) {
            if (rt) rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
        };
        keepY(progressBarMask.Get(), startMaskPosition.x);
        keepY(progressBar.Get(), startBarPosition.x);
        keepY(maskImageTransform.Get(), startMaskImagePosition.x);
        if (auto* m = maskImage.Get()) m->color = engine::Color::White();
    }
    if (auto* breathing = breathingAnimation.Get()) breathing->StartAnimation();
}

void HoldButtonTaskWidget::StopRoutineIfRunning() {
    if (routine.IsRunning()) StopRoutine(routine);
    routine = {};
}

// Also reached when no loop was started, for example with an empty fillingSound, so Stop has to
// accept such a handle.
void HoldButtonTaskWidget::StopLoop() { TaskSound::Stop(fillingAudioSource); }

void HoldButtonTaskWidget::OnTriggerStartHold() {
    if (routine.IsRunning() && !completed) StopRoutineIfRunning();
    // A routine stopped midway does not get to its own StopLoop, so its sound has to be ended
    // here.
    StopLoop();
    // The new routine carries on from the current progressValue, so pressing again during the fall
    // back keeps what is left.
    routine = StartRoutine(invertProgresBar ? DecreseProgress() : IncreseProgress());
    DoStartSound();
}

void HoldButtonTaskWidget::OnTriggerStopHold(bool) {
    if (routine.IsRunning()) {
        if (!completed) StopRoutineIfRunning();
        DoEndSound();
    }
    StopLoop();
    // Runs back at the same rate as the hold. If the value is already at its resting end, the loop
    // body is skipped and the routine just finishes.
    routine = StartRoutine(invertProgresBar ? IncreseProgress() : DecreseProgress());
}

engine::Routine HoldButtonTaskWidget::IncreseProgress() {
    if (completed) co_return;
    if (!fillingSound.empty()) fillingAudioSource = TaskSound::PlayLooping(Sfx(fillingSound));
    while (progressValue < 1) {
        // With requieredTime 2 and a frame of 0.02 s this adds 0.01, so a full run takes 2 s.
        // requieredTime must be above 0. The last step may pass 1, which is why the colour lerp
        // clamps the value.
        progressValue += GetEngine().GetTime().DeltaTime() / requieredTime;
        OnProgressValueChange(true);
        co_await engine::NextFrame{};
    }
    StopLoop();
    // Cleared before FillCompleted, so code reached from there does not take this routine for one
    // that still has to be stopped.
    routine = {};
    // In inverted mode this routine is the fall back after release, so arriving at 1 completes
    // nothing.
    if (!invertProgresBar) FillCompleted();
}

engine::Routine HoldButtonTaskWidget::DecreseProgress() {
    if (completed) co_return;
    if (!emptyingSound.empty()) fillingAudioSource = TaskSound::PlayLooping(Sfx(emptyingSound));
    while (progressValue > 0) {
        progressValue -= GetEngine().GetTime().DeltaTime() / requieredTime;
        OnProgressValueChange(false);
        co_await engine::NextFrame{};
    }
    StopLoop();
    routine = {};
    if (invertProgresBar) FillCompleted();
}

void HoldButtonTaskWidget::OnProgressValueChange(bool) {
    ui::Image* bar = progressBarImage.Get();
    if (!haveMaskedProgresBar) {
        if (bar) {
            bar->SetFillAmount(progressValue);
            bar->color = engine::Color::Lerp(fillStartColor, fillEndColor, engine::Mathf::Clamp01(progressValue));
        }
        return;
    }
    // Keeps the lowest progress since the last reset. Inverted, a hold down to 0.6 followed by a
    // release up to 0.8 leaves maskProgress at 0.6, and the difference of 0.2 moves only the mask
    // image.
    maskProgress = std::min(maskProgress, progressValue);
    if (bar) bar->SetFillAmount(engine::Mathf::Clamp01(maskProgress + maskOffset));
    MoveMaskedProgresBar();
}

void HoldButtonTaskWidget::MoveMaskedProgresBar() {
    using engine::Mathf::Lerp;
    auto setX = [](ui::RectTransform* rt, float x) {
        if (rt) rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
    };
    // Mask and bar shift by equal amounts in opposite directions. With maskDisplacement 200 and
    // maskProgress 0.6, the mask is 80 right of its start and the bar 80 left of its own.
    setX(progressBarMask.Get(), Lerp(startMaskPosition.x + maskDisplacement, startMaskPosition.x, maskProgress));
    setX(progressBar.Get(), Lerp(startBarPosition.x - maskDisplacement, startBarPosition.x, maskProgress));
    // The far end is the position -maskDisplacement itself, not an offset from the start: starting
    // at 0, a difference of 0.2 with displacement 200 gives -40.
    setX(maskImageTransform.Get(), Lerp(startMaskImagePosition.x, -maskDisplacement, progressValue - maskProgress));
}

void HoldButtonTaskWidget::DoStartSound() {
    if (!startMovmentSound.empty()) TaskSound::Play(Sfx(startMovmentSound));
    TaskSound::Play(kPushSound);
}

void HoldButtonTaskWidget::DoEndSound() {
    if (!endMovmentSound.empty() && !completed) TaskSound::Play(Sfx(endMovmentSound));
}

void HoldButtonTaskWidget::FillCompleted() {
    // Set first, because it is what keeps later hold and release triggers from moving the progress
    // again.
    completed = true;
    SetInteractable(false);
    if (auto* bar = progressBarImage.Get()) {
        bar->SetFillAmount(maskOffset + 1);
        ui::ColorTo(bar, fillEndColor, 0.3f);
    }
    TaskSound::Play(kStepDoneSound);
    if (haveMaskedProgresBar)
        if (auto* m = maskImage.Get()) ui::FadeTo(m, 0.0f, 0.5f);
    // Comes last, so the base class is told only once the flag, the button and the bar are in
    // their final state.
    CompletedTask();
}

void HoldButtonTaskWidget::OnClose() {
    LocalTaskWidget::OnClose();
    if (auto* breathing = breathingAnimation.Get()) breathing->TryStopAnimation();
    // The loop is started through TaskSound and held here only by its handle, so closing,
    // disabling and destroying each stop it.
    StopLoop();
}

void HoldButtonTaskWidget::OnDisable() {
    LocalTaskWidget::OnDisable();
    StopLoop();
}

void HoldButtonTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    StopLoop();
}
