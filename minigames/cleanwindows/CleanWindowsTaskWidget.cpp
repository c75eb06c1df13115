/*
 * Counts panes as they report themselves clean and completes the task when the count reaches the
 * size of the list. The callbacks are installed once in setup, while the count and the panes are
 * reset together on opening. The looping sound follows the mouse button alone, wherever the
 * pointer is.
 */
#include "minigames/cleanwindows/CleanWindowsTaskWidget.h"

#include "core/HapticsService.h"
#include "platform/input/Input.h"
#include "tasks/TaskSound.h"

void CleanWindowsTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    engine::Ref<CleanWindowsTaskWidget> self(this);
    for (auto& pane : windows)
        if (auto* w = pane.Get())
            w->SetOnCleaned([self] {
                if (auto* widget = self.Get()) widget->CheckWindows();
            });
}

void CleanWindowsTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    completedWindows = 0;
    for (auto& pane : windows)
        if (auto* w = pane.Get()) w->Reset();
}

void CleanWindowsTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    // A release while hidden is not seen here, which is why OnClose, OnDisable and OnDestroy stop
    // the loop too.
    if (!IsVisible()) return;
    const auto& in = input::Input::Current();
    if (in.GetMouseButtonDown(0)) StartSound();
    if (in.GetMouseButtonUp(0)) StopSound();
}

void CleanWindowsTaskWidget::StartSound() {
    // Stopping first keeps a second start from overwriting the handle of a loop that still plays.
    StopSound();
    if (startMovmentSound.empty()) return;
    cleaningAudio = TaskSound::PlayLooping(kSoundFolder + startMovmentSound);
}

void CleanWindowsTaskWidget::StopSound() { TaskSound::Stop(cleaningAudio); }

void CleanWindowsTaskWidget::CheckWindows() {
    ++completedWindows;
    TaskSound::Play(kStepDoneSound);
    PlayHaptic(haptics::HapticType::LightImpact);
    if (completedWindows >= static_cast<int>(windows.size())) CompletedTask();
}

void CleanWindowsTaskWidget::OnClose() { StopSound(); }

void CleanWindowsTaskWidget::OnDisable() {
    LocalTaskWidget::OnDisable();
    StopSound();
}

void CleanWindowsTaskWidget::OnDestroy() {
    StopSound();
    LocalTaskWidget::OnDestroy();
}
