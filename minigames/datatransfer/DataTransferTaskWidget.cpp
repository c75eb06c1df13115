/*
 * Runs a timed transfer started by one button press. The press sets isTransfering and starts a
 * looping sound; OnUpdate then adds frame time and draws the gauge until transferDuration is
 * reached, and completes the task. Opening and closing both clear the flags and stop the sound, so
 * a transfer never carries over to the next opening.
 */
#include "minigames/datatransfer/DataTransferTaskWidget.h"

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

void DataTransferTaskWidget::OnSetup() {
    if (auto* button = transferButton.Get()) {
        // The listener goes through a Ref, so a click that comes after the widget has gone does
        // nothing.
        engine::Ref<DataTransferTaskWidget> self(this);
        buttonListener_ = button->onClick.AddListener([self] {
            if (auto* w = self.Get()) w->OnTriggerTransferData();
        });
    }
}

void DataTransferTaskWidget::DrawGauge(float value) {
    ui::Image* gauge = transferFill.Get();
    if (!gauge) return;
    gauge->GetMaterialInstance().SetFloat(kCompletion, value);
    // The software renderer draws no shader: a filled image shows the same progress.
    if (gauge->type == ui::Image::Type::Filled) gauge->SetFillAmount(value);
}

void DataTransferTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    currentTransferTime = 0;
    isCompleted = false;
    isTransfering = false;
    DrawGauge(0);
    TryKillTransferSFX();
}

void DataTransferTaskWidget::OnTriggerTransferData() {
    // Further presses during a transfer are ignored, so they can't restart the time or stack a
    // second loop.
    if (isTransfering) return;
    currentTransferTime = 0;
    isCompleted = false;
    isTransfering = true;
    TryKillTransferSFX();
    transferDataSFX = TaskSound::PlayLooping(kLoop);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void DataTransferTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    if (!isTransfering || isCompleted) return;
    // Tested before time is added, so completion comes one update after the time is reached. With
    // a duration of 5 and frames of 0.5 seconds, ten updates add up to 5 and the eleventh
    // completes. A duration of 0 completes on the first update.
    if (currentTransferTime >= transferDuration) {
        DrawGauge(1);
        isCompleted = true;
        isTransfering = false;
        TryKillTransferSFX();
        CompletedTask();
        return;
    }
    if (transferDuration > 0) DrawGauge(currentTransferTime / transferDuration);
    currentTransferTime += GetEngine().GetTime().DeltaTime();
}

void DataTransferTaskWidget::OnClose() {
    LocalTaskWidget::OnClose();
    isCompleted = false;
    isTransfering = false;
    TryKillTransferSFX();
}

void DataTransferTaskWidget::TryKillTransferSFX() { TaskSound::Stop(transferDataSFX); }

void DataTransferTaskWidget::OnDisable() {
    TryKillTransferSFX();
    LocalTaskWidget::OnDisable();
}

void DataTransferTaskWidget::OnDestroy() {
    // An id of -1 means no listener was added.
    if (auto* button = transferButton.Get(); button && buttonListener_ >= 0)
        button->onClick.RemoveListener(buttonListener_);
    buttonListener_ = -1;
    LocalTaskWidget::OnDestroy();
    TryKillTransferSFX();
}
