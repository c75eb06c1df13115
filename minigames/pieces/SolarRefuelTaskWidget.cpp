/*
 * Turns the panel's horizontal alignment into a fill level: each update picks rising or draining,
 * UpdateFill applies it over the frame time, and a full bar completes the task. After that
 * alreadyFilled stops further updates until ResetTask, which runs on every opening. The fill loop
 * is shared state, stopped on draining, completion, closing, disabling and destruction.
 */
#include "minigames/pieces/SolarRefuelTaskWidget.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

void SolarRefuelTaskWidget::OnSetup() {
    if (auto* panel = solarPanel.Get()) panel->Init();
}

void SolarRefuelTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
}

void SolarRefuelTaskWidget::ResetTask() {
    if (auto* panel = solarPanel.Get()) {
        panel->isVisible = true;
        panel->SetCanDrag(true);
        panel->ResetPanel();
    }
    targetFillValue = 0;
    alreadyFilled = false;
    if (auto* f = fill.Get()) f->SetFillAmount(0);
    fillMultiplier = -1;
}

void SolarRefuelTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (alreadyFilled) return;
    HUDSolarPanel* panel = solarPanel.Get();
    ui::RectTransform* rt = panel ? panel->GetRectTransform() : nullptr;
    // A missing panel yields the threshold itself, which fails the strict test below and so
    // drains. At the default of 60, an offset of 59 fills and 60 drains.
    const float x = rt ? rt->OffsetMin().x : fillTreshold;
    fillMultiplier = (-fillTreshold < x && x < fillTreshold) ? 1 : -1;
    UpdateFill();
}

void SolarRefuelTaskWidget::StopFillSound() {
    auto kept = fillingAudioSource;  // the field stays assigned
    TaskSound::Stop(kept);
}

void SolarRefuelTaskWidget::UpdateFill() {
    // While hidden the bar neither rises nor drains.
    if (!IsVisible()) return;
    HUDSolarPanel* panel = solarPanel.Get();
    if (fillMultiplier <= 0) {
        if (panel) panel->SetVFX(false);
        StopFillSound();
    } else {
        if (panel) panel->SetVFX(true);
        // Starting the loop only when it isn't playing keeps it from restarting every frame; an
        // empty name means a silent fill.
        if (!TaskSound::IsPlaying(fillingAudioSource) && !FILLING_SFX.empty()) {
            TaskSound::Stop(fillingAudioSource);
            fillingAudioSource = TaskSound::PlayLooping(FILLING_SFX);
        }
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    // At a speed of 0.3, an empty bar needs about 3.3 seconds of unbroken alignment. The clamp
    // stops draining at 0, so time spent misaligned builds up no debt.
    targetFillValue = std::clamp(targetFillValue + dt * static_cast<float>(fillMultiplier) * fillSpeed, 0.0f, 1.0f);
    if (auto* f = fill.Get()) f->SetFillAmount(targetFillValue);
    if (targetFillValue >= 1) OnCompletedTask();
}

void SolarRefuelTaskWidget::OnCompletedTask() {
    // Set before CompletedTask, so later updates return early and can't complete the task again.
    alreadyFilled = true;
    if (auto* panel = solarPanel.Get()) panel->SetCanDrag(false);
    StopFillSound();
    CompletedTask();
}

void SolarRefuelTaskWidget::OnClose() {
    StopFillSound();
    // Closing can come in the middle of a drag, so the panel's moving sound is ended here too.
    if (auto* panel = solarPanel.Get()) {
        panel->isVisible = false;
        panel->TryKillMovingSFX();
    }
}

void SolarRefuelTaskWidget::OnDisable() {
    StopFillSound();
    if (auto* panel = solarPanel.Get()) panel->TryKillMovingSFX();
}

void SolarRefuelTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    TaskSound::Stop(fillingAudioSource);
    if (auto* panel = solarPanel.Get()) panel->TryKillMovingSFX();
}
