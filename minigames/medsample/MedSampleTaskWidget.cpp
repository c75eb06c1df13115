/*
 * Drives the task through currentState: Empty until the test button is pressed, Filled while the
 * timed wait runs, Anomalous once a tube has been picked. OnTriggerFillSamples starts the fill
 * routine and the wait, and OnUpdate shows the countdown and picks the tube when the time is up.
 * Since the panel may be closed meanwhile, OnOpen brings the tubes back in line with the task
 * state and makes the same readiness check. Pressing the picked tube completes the task.
 */
#include "minigames/medsample/MedSampleTaskWidget.h"

#include <cmath>
#include <string>

#include "core/Countdown.h"
#include "core/HapticsService.h"
#include "core/localization/LocalizationService.h"
#include "core/localization/LocalizedTextExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tasks/LocalizedPanelText.h"
#include "tasks/TaskSound.h"

void MedSampleTaskWidget::UpdateFontMaterial() {
    if (auto* t = stateEntry.Get())
        LocalizedTextExtensions::UpdateLocalizedFontMaterial(*t, FontTargetType::DefaultUI,
                                                             FontMaterialType::PrincipalColorStroke);
}

void MedSampleTaskWidget::OnSetup() {
    UpdateFontMaterial();
    engine::Ref<MedSampleTaskWidget> self(this);
    for (size_t i = 0; i < samplesButton.size(); ++i) {
        auto* button = samplesButton[i].Get();
        const int index = static_cast<int>(i);
        // A missing button still gets an entry, -1, so that listener ids keep the same index as
        // samplesButton; OnDestroy skips the negative ones.
        buttonListeners_.push_back(button ? button->onClick.AddListener([self, index] {
            if (auto* w = self.Get()) w->OnAnomalySampleSelected(index);
        })
                                          : -1);
    }
}

void MedSampleTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    for (size_t i = 0; i < samplesButton.size() && i < buttonListeners_.size(); ++i)
        if (auto* button = samplesButton[i].Get(); button && buttonListeners_[i] >= 0)
            button->onClick.RemoveListener(buttonListeners_[i]);
    buttonListeners_.clear();
}

void MedSampleTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    // The first-time reset must come before the tubes are synchronised, because it clears
    // isWaiting, which that step reads.
    if (isFirstTime) OnFirstTimeOpened();
    // A fill routine still running would go on marking tubes after their state has been set from
    // the task.
    TryKillFillSampleCoroutine();
    SetSampleStateByTaskState();
}

void MedSampleTaskWidget::OnClose() { TryKillFillSampleCoroutine(); }

void MedSampleTaskWidget::OnFirstTimeOpened() {
    isFirstTime = false;
    isWaiting = false;
    // Stays off until OnAnomalySampleFound turns it on just before completing the task.
    autoHideOnCompleted = false;
    SetButtonState(false);
    if (auto* b = testButton.Get()) b->interactable = true;
    if (auto* plant = selectedPlant.Get()) plant->SetActive(false);
    UpdateFontMaterial();
    if (auto* t = stateEntry.Get()) LocalizedPanelText::Show(*t, PRESS_TO_START, {std::string(TEST_COLOR)});
}

// No task state or a pending one means empty tubes. While waiting on a step in progress, all tubes
// are shown filled at once, without replaying the animation. When not waiting, the tubes are left
// as they are, so an anomaly already on show survives reopening.
void MedSampleTaskWidget::SetSampleStateByTaskState() {
    if (!state) {
        currentState = HUDMedSampleFlags::Empty;
        SetAllSampleState(HUDMedSampleFlags::Empty);
        return;
    }
    if (state->status == GameTaskActionStatus::Pending) {
        currentState = HUDMedSampleFlags::Empty;
        SetAllSampleState(HUDMedSampleFlags::Empty);
        if (isWaiting) CheckReadiness();
        return;
    }
    if (!isWaiting) return;
    if (state->status == GameTaskActionStatus::InProgress && currentState != HUDMedSampleFlags::Anomalous) {
        currentState = HUDMedSampleFlags::Filled;
        SetAllSampleState(HUDMedSampleFlags::Filled);
    }
    CheckReadiness();
}

// Does nothing until the step is in progress and no wait remains; exactly zero counts as ready. An
// index left from an earlier pick is shown again instead of drawing a new one.
void MedSampleTaskWidget::CheckReadiness() {
    if (!state || state->status != GameTaskActionStatus::InProgress || state->GetRemainingGlobalWaitTime() > 0) return;
    SetButtonState(true);
    if (anomalyIndex >= 0) {
        currentState = HUDMedSampleFlags::Anomalous;
        MarkSample(anomalyIndex, HUDMedSampleFlags::Anomalous);
    } else {
        SetAnomalySample();
    }
    ShowSelectAnomaly();
}

void MedSampleTaskWidget::ShowSelectAnomaly() {
    if (auto* t = stateEntry.Get()) LocalizedPanelText::Show(*t, SELECT_ANOMALY, {std::string(ANOMALY_COLOR)});
}

void MedSampleTaskWidget::OnTriggerFillSamples() {
    // Only empty tubes can be filled, so a second press during the fill or the wait does not
    // restart the clock.
    if (currentState != HUDMedSampleFlags::Empty) return;
    currentState = HUDMedSampleFlags::Filled;
    TryKillFillSampleCoroutine();
    fillCoroutine = StartRoutine(PlayFillAllSample());
    if (state) state->globalWaitStartedAt = Now();
    // Lets OnUpdate show the countdown and, later, pick the anomalous tube.
    isWaiting = true;
    TaskSound::Play(kSuccessSound);
    PlayHaptic(haptics::HapticType::LightImpact);
    if (auto* b = testButton.Get()) b->interactable = false;
}

// Each tube takes 0.25 + 0.3 seconds, so five tubes need 2.75 and the closing sound follows after
// about 4.5 seconds. This is only the show: currentState is already Filled when it starts.
engine::Routine MedSampleTaskWidget::PlayFillAllSample() {
    for (size_t i = 0; i < samples.size(); ++i) {
        co_await engine::Seconds{0.25f};
        TaskSound::Play(kFillSound);
        MarkSample(static_cast<int>(i), HUDMedSampleFlags::FilledAnimated);
        co_await engine::Seconds{0.3f};
    }
    co_await engine::Seconds{1.75f};
    TaskSound::Play(kStepDoneSound);
}

void MedSampleTaskWidget::TryKillFillSampleCoroutine() {
    if (fillCoroutine) StopRoutine(fillCoroutine);
    // The emptied handle makes a second call harmless, as when OnClose is followed by OnOpen.
    fillCoroutine = {};
}

void MedSampleTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (!state || !isWaiting) return;
    const float r = state->GetRemainingGlobalWaitTime();
    if (r >= 0)
        if (auto* t = stateEntry.Get()) LocalizedPanelText::Show(*t, COME_BACK_LATER, {Countdown::FloorSeconds(r)});
    // At exactly zero the countdown text is written first and then replaced by the select text.
    // SetAnomalySample clears isWaiting, so this branch does not repeat in the next frame.
    if (r <= 0 && anomalyIndex < 0 && state->status == GameTaskActionStatus::InProgress) {
        SetButtonState(true);
        SetAnomalySample();
        ShowSelectAnomaly();
    }
}

void MedSampleTaskWidget::SetAnomalySample() {
    // Cleared before the checks, so the countdown ends even when no tube is picked.
    isWaiting = false;
    if (currentState != HUDMedSampleFlags::Filled || anomalyIndex >= 0 || samples.empty()) return;
    currentState = HUDMedSampleFlags::Anomalous;
    anomalyIndex = GetEngine().GetRandom().Range(0, static_cast<int>(samples.size()));
    MarkSample(anomalyIndex, HUDMedSampleFlags::Anomalous);
}

// A wrong tube only gives sound and haptic feedback; the state stays Anomalous and the player can
// try again.
void MedSampleTaskWidget::OnAnomalySampleSelected(int index) {
    if (currentState != HUDMedSampleFlags::Anomalous) return;
    if (index == anomalyIndex) {
        TaskSound::Play(kSuccessSound);
        PlayHaptic(haptics::HapticType::LightImpact);
        OnAnomalySampleFound();
    } else {
        TaskSound::Play(kWrongSound);
        PlayHaptic(haptics::HapticType::Failure);
    }
}

void MedSampleTaskWidget::OnAnomalySampleFound() {
    MarkSample(anomalyIndex, HUDMedSampleFlags::Removed);
    // Reset only after MarkSample has used it. No button carries index -1, so a further press
    // cannot match.
    anomalyIndex = -1;
    SetButtonState(false);
    if (auto* plant = selectedPlant.Get()) plant->SetActive(true);
    autoHideOnCompleted = true;
    CompletedTask();
}

void MedSampleTaskWidget::MarkSample(int index, HUDMedSampleFlags flag) {
    // The negative test comes before the cast, since -1 as size_t would become a huge number.
    if (index < 0 || static_cast<size_t>(index) >= samples.size()) return;
    if (auto* s = samples[static_cast<size_t>(index)].Get()) s->MarkDirty(flag);
}

void MedSampleTaskWidget::SetButtonState(bool on) {
    for (auto& b : samplesButton)
        if (auto* button = b.Get()) button->interactable = on;
}

void MedSampleTaskWidget::SetAllSampleState(HUDMedSampleFlags flag) {
    for (auto& s : samples)
        if (auto* sample = s.Get()) sample->MarkDirty(flag);
}
