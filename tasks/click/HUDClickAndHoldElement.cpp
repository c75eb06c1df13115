/*
 * Turns a press held long enough into one call of CheckClick. OnPointerDown starts CheckHoldTime,
 * which adds up frame time while isHolding stays true; releasing or leaving the element clears
 * that flag, and the routine notices on its next frame. Whether the press counted or not, a
 * routine that runs to its end goes through StopHold.
 */
#include "tasks/click/HUDClickAndHoldElement.h"

#include "tasks/TaskSound.h"

void HUDClickAndHoldElement::OnInit() {
    HUDClickableElement::OnInit();
    timeCount = 0;
}

void HUDClickAndHoldElement::SetRequieredClicks(int value) {
    HUDClickableElement::SetRequieredClicks(value);
    timeCount = 0;
}

void HUDClickAndHoldElement::OnPointerDown(ui::PointerEventData&) {
    if (completed) return;
    isHolding = true;
    if (!onHoldSFX.empty()) {
        StopSFXandCoroutine();
        holdingAudioSource = TaskSound::PlayLooping("Sounds/SFX/" + onHoldSFX);
    }
    if (holdRoutine.IsRunning()) StopRoutine(holdRoutine);
    holdRoutine = StartRoutine(CheckHoldTime());
    // The outline goes off during the press; StopHold turns it on again if the hold has ended and
    // taps are still missing.
    if (requieredClicks > 0 && !completed) SetVFX(imageRender.Get(), false);
}

engine::Routine HUDClickAndHoldElement::CheckHoldTime() {
    Invoke(onStartHold);
    while (isHolding && timeCount < requiredTime) {
        co_await engine::NextFrame{};
        timeCount += GetEngine().GetTime().DeltaTime();
    }
    if (timeCount > requiredTime) {
        StopIdle();
        CheckClick();
    }
    // Cleared first: StopHold calls StopSFXandCoroutine, which would otherwise stop the routine
    // that is running it.
    holdRoutine = {};
    StopHold();
}

void HUDClickAndHoldElement::StopHold() {
    StopSFXandCoroutine();
    if (requieredClicks > 0 && !completed) SetVFX(imageRender.Get(), !isHolding);
    // With accumulation a 1.5 s hold can be split: 0.9 s now leaves about 0.6 s for the next
    // press.
    if (!shouldAcumulateTime) timeCount = 0;
    Invoke(onStopHold);
}

void HUDClickAndHoldElement::OnPointerUp(ui::PointerEventData& e) {
    if (completed) return;
    HUDClickableElement::OnPointerUp(e);
    isHolding = false;
}

void HUDClickAndHoldElement::OnPointerExit(ui::PointerEventData&) { isHolding = false; }

void HUDClickAndHoldElement::StopSFXandCoroutine() {
    if (holdRoutine.IsRunning()) StopRoutine(holdRoutine);
    holdRoutine = {};
    TaskSound::Stop(holdingAudioSource);
}

void HUDClickAndHoldElement::Hide(bool skipAnimation) {
    HUDClickableElement::Hide(skipAnimation);
    StopSFXandCoroutine();
}

void HUDClickAndHoldElement::OnDisable() {
    HUDClickableElement::OnDisable();
    StopSFXandCoroutine();
}

void HUDClickAndHoldElement::OnDestroy() {
    HUDClickableElement::OnDestroy();
    StopSFXandCoroutine();
}
