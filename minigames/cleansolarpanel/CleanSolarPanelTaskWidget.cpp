/*
 * Runs a repair step in which a cable is plugged in and a button is then held until a bar reaches
 * its end. OnOpen resets the bar and the cable, and the cable's completion unlocks the button
 * through EnableCLeaning. Holding and releasing start the same coroutine in opposite directions,
 * so letting go early runs the bar back. Finish decides whether the end that was reached counts.
 * With invertProgresBar the bar starts full and holding empties it.
 */
#include "minigames/cleansolarpanel/CleanSolarPanelTaskWidget.h"

#include "minigames/pieces/RepairHold.h"
#include <algorithm>

#include "core/HapticsService.h"
#include "minigames/pieces/ChildComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"
#include "ui/buttons/ButtonHighlightHelper.h"

namespace clean_solar_panel {

void PlayNamed(const std::string& name) {
    // An empty name means no sound; without the test the bare folder path would be played.
    if (!name.empty()) TaskSound::Play("Sounds/SFX/" + name);
}

void SetX(ui::RectTransform* rt, float x) {
    if (!rt) return;
    engine::Vector2 p = rt->AnchoredPosition();
    rt->SetAnchoredPosition({x, p.y});
}

void Kill(tween::TweenPtr& t, bool complete) {
    // The handle is moved out before the kill, so the caller's member is already empty if the kill
    // triggers a callback.
    if (auto running = std::move(t); running && running->IsActive()) running->Kill(complete);
}

}  // namespace clean_solar_panel

void CleanSolarPanelTaskWidget::OnSetup() {
    engine::Transform& root = GetTransform();
    breathingAnimation = ChildComponent::Find<AlphaBreathingSequence>(root, "ButtonHigthLigth");
    progressBar = ChildComponent::Find<ui::RectTransform>(root, "ProgressBar");
    progressBarImage = ChildComponent::Find<ui::Image>(root, "ProgressBar");
    if (haveMaskedProgresBar) {
        maskImage = ChildComponent::Find<ui::Image>(root, "MaskImage");
        maskImageTransform = ChildComponent::Find<ui::RectTransform>(root, "MaskImage");
        progressBarMask = ChildComponent::Find<ui::RectTransform>(root, "ProgressBarMask");
        // These resting positions are read once, before anything moves, because OnOpen restores
        // them and DrawBar measures its shifts from them.
        if (auto* m = progressBarMask.Get()) startMaskPosition = m->AnchoredPosition().x;
        if (auto* b = progressBar.Get()) startBarPosition = b->AnchoredPosition().x;
        if (auto* mi = maskImageTransform.Get()) startMaskImagePosition = mi->AnchoredPosition().x;
    }
    canCleanImage = ChildComponent::Find<ui::Image>(root, "CanCleanImage");
    cleanerButton = ChildComponent::Find<ui::Button>(root, "CleanButton");
    powerCable = ChildComponent::Find<HUDColorCable>(root, "Cable");
    if (auto* cable = powerCable.Get()) {
        cable->Init();
        engine::Ref<CleanSolarPanelTaskWidget> self(this);
        cable->onCompleted = [self] {
            if (auto* w = self.Get()) w->EnableCLeaning();
        };
    }
}

void CleanSolarPanelTaskWidget::OnOpen() {
    LocalTaskSabotageWidget::OnOpen();
    completed = false;
    // Progress starts at the end opposite to the one that holding leads to.
    progressValue = invertProgresBar ? 1.0f : 0.0f;
    clean_solar_panel::Kill(colorTween_, false);
    if (auto* bar = progressBarImage.Get()) {
        bar->SetFillAmount(progressValue);
        bar->SetColor(fillStartColor);
    }
    if (haveMaskedProgresBar) {
        maskProgress = progressValue;
        clean_solar_panel::SetX(progressBarMask.Get(), startMaskPosition);
        clean_solar_panel::SetX(progressBar.Get(), startBarPosition);
        clean_solar_panel::SetX(maskImageTransform.Get(), startMaskImagePosition);
        if (auto* mi = maskImage.Get()) mi->SetColor(engine::Color::White());
    }
    if (auto* glow = breathingAnimation.Get()) glow->StartSequence();
    canClean = false;
    if (auto* button = cleanerButton.Get()) button->interactable = false;
    if (auto* image = canCleanImage.Get()) image->GetGameObject().SetActive(false);
    if (auto* cable = powerCable.Get()) {
        // A tween left from the last round would keep moving the cable after its reset.
        clean_solar_panel::Kill(cableTween_, false);
        if (auto* parent = cable->GetTransform().Parent()) parent->SetSiblingIndex(3);
        cable->ResetCable();
        cable->SetIsInteractuable(true);
    }
}

void CleanSolarPanelTaskWidget::EnableCLeaning() {
    canClean = true;
    if (auto* image = canCleanImage.Get()) image->GetGameObject().SetActive(true);
    if (auto* button = cleanerButton.Get()) {
        button->interactable = true;
        if (auto* helper = button->GetGameObject().GetComponent<ButtonHighlightHelper>()) helper->EnableHighlight(true);
    }
    if (auto* cable = powerCable.Get()) {
        // Moves the cable's parent to the front of the sibling order, undoing the index of 3 set
        // by OnOpen.
        if (auto* parent = cable->GetTransform().Parent()) parent->SetSiblingIndex(0);
        clean_solar_panel::Kill(cableTween_, false);
        if (auto* rt = cable->GetGameObject().GetComponent<ui::RectTransform>()) {
            cableTween_ = ui::AnchorPosTo(rt, {0, 27}, 1);
            cableTween_->SetEase(tween::Ease::InBack);
        }
    }
    TaskSound::Play(std::string(kPlugSound) + std::to_string(GetEngine().GetRandom().Range(1, 3)));
}

void CleanSolarPanelTaskWidget::StartProgress(bool rising) {
    // A stopped routine never reaches Finish, so its looping sound has to be ended here before the
    // next one starts.
    StopRoutine(progressRoutine_);
    TryKillFillingSFX();
    progressRoutine_ = StartRoutine(Progress(rising));
}

void CleanSolarPanelTaskWidget::OnTriggerStartHold() {
    // The completed test also matters on release: without it, letting go after success would run
    // the bar back.
    if (!canClean || completed) return;
    StartProgress(!invertProgresBar);
    clean_solar_panel::PlayNamed(startMovmentSound);
    TaskSound::Play(kPushSound);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void CleanSolarPanelTaskWidget::OnTriggerStopHold() {
    if (!canClean || completed) return;
    // Passes the opposite direction to the one used for holding, starting from the current
    // progressValue.
    StartProgress(invertProgresBar);
    clean_solar_panel::PlayNamed(endMovmentSound);
}

// Moves progressValue by one frame's share each frame until it passes its end, then calls Finish.
// Both directions share the value, so a new hold continues from where the bar stands.
engine::Routine CleanSolarPanelTaskWidget::Progress(bool rising) {
    if (completed || !canClean) co_return;
    const std::string& loop = rising ? fillingSound : emptyingSound;
    if (!loop.empty()) fillingAudioSource = TaskSound::PlayLooping("Sounds/SFX/" + loop);
    for (;;) {
        co_await engine::NextFrame{};
        // With requiredTime 2 and a frame of 0.02 seconds the step is 0.01, about 100 frames for
        // the whole bar. A time of zero or less crosses it in one step and avoids dividing by
        // zero.
        const float step = requiredTime > 0 ? GetEngine().GetTime().DeltaTime() / requiredTime : 1.0f;
        if (rising) {
            // The test comes before the step, so the last step is drawn for one frame before the
            // routine ends. It can also carry the value slightly past the end, such as 0.995 +
            // 0.01 = 1.005.
            if (progressValue >= 1) break;
            progressValue += step;
        } else {
            if (progressValue <= 0) break;
            progressValue -= step;
        }
        DrawBar();
    }
    Finish(rising);
}

// Without a mask, fill and colour follow progressValue directly. With a mask, the bar follows
// maskProgress and the mask image shows how far progress has recovered above it.
void CleanSolarPanelTaskWidget::DrawBar() {
    ui::Image* bar = progressBarImage.Get();
    if (!haveMaskedProgresBar) {
        if (bar) {
            bar->SetFillAmount(progressValue);
            bar->SetColor(engine::Color::Lerp(fillStartColor, fillEndColor, progressValue));
        }
        return;
    }
    // Keeps the lowest progress of this opening. If an inverted bar is held from 1 down to 0.4 and
    // then released until 0.6, maskProgress stays 0.4 and the mask image moves by the difference
    // of 0.2.
    maskProgress = std::min(maskProgress, progressValue);
    if (bar) bar->SetFillAmount(engine::Mathf::Clamp01(maskProgress + maskOffset));
    // The mask and the bar shift by equal amounts in opposite directions: at 0.4 the mask stands
    // 0.6 of maskDisplacement above its start and the bar the same amount below.
    clean_solar_panel::SetX(progressBarMask.Get(),
                            engine::Mathf::Lerp(startMaskPosition + maskDisplacement, startMaskPosition, maskProgress));
    clean_solar_panel::SetX(progressBar.Get(),
                            engine::Mathf::Lerp(startBarPosition - maskDisplacement, startBarPosition, maskProgress));
    clean_solar_panel::SetX(maskImageTransform.Get(), engine::Mathf::Lerp(startMaskImagePosition, -maskDisplacement,
                                                                          progressValue - maskProgress));
}

void CleanSolarPanelTaskWidget::Finish(bool rising) {
    TryKillFillingSFX();
    // Finish runs inside the routine that is ending, so the handle is dropped rather than stopped.
    progressRoutine_ = {};
    if (rising == invertProgresBar) return;  // emptied in normal mode, or filled when inverted
    // Set before the remaining steps so that hold and release events are ignored from here on.
    completed = true;
    ui::Image* bar = progressBarImage.Get();
    if (bar) bar->SetFillAmount(maskOffset + (rising ? 1.0f : 0.0f));
    if (auto* button = cleanerButton.Get()) button->interactable = false;
    TaskSound::Play(kStepDoneSound);
    if (rising && bar) {
        clean_solar_panel::Kill(colorTween_, false);
        // In masked mode DrawBar never changes the colour, so this tween is what brings in the end
        // colour.
        colorTween_ = ui::ColorTo(bar, fillEndColor, 0.3f);
    }
    RepairHold::HoldOrComplete(*this);
}

void CleanSolarPanelTaskWidget::TryKillFillingSFX() { TaskSound::Stop(fillingAudioSource); }

void CleanSolarPanelTaskWidget::OnClose() {
    LocalTaskSabotageWidget::OnClose();
    // The routine would otherwise keep advancing, and could complete the task after the widget was
    // closed.
    StopRoutine(progressRoutine_);
    if (auto* glow = breathingAnimation.Get()) {
        glow->TryStopSequence();
        glow->ResetAlpha();
    }
    TryKillFillingSFX();
}

void CleanSolarPanelTaskWidget::OnDisable() {
    // Closing, disabling and destroying each stop the loop, which otherwise ends only through
    // StartProgress or Finish.
    TryKillFillingSFX();
    LocalTaskSabotageWidget::OnDisable();
}

void CleanSolarPanelTaskWidget::OnDestroy() {
    // Detaches from the cable before the tweens are killed and the base class is torn down.
    if (auto* cable = powerCable.Get()) cable->onCompleted = nullptr;
    clean_solar_panel::Kill(cableTween_, false);
    clean_solar_panel::Kill(colorTween_, false);
    LocalTaskSabotageWidget::OnDestroy();
    TryKillFillingSFX();
}
