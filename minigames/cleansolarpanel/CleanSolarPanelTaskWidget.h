/*
 * A cable stage opens the way to a hold-to-fill stage, and the widget keeps the state of both.
 * OnTriggerStartHold and OnTriggerStopHold are the press and release entry points, which the
 * template wires to the clean button. One coroutine, Progress, serves both directions of the bar
 * through its rising flag. The template sets only the time, the colours and three of the sounds,
 * so the other fields start from the defaults given here.
 */
#pragma once
// Repair in two stages: plug the loose power cable into its socket, then hold the clean button
// until the bar is full (it drains while released). A full bar holds the repair; opened by a
// task step, that completes the step.
#include <string>

#include "minigames/colorkeys/HUDColorCable.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskSabotageWidget.h"
#include "ui/tweens/AlphaBreathingSequence.h"

class CleanSolarPanelTaskWidget : public LocalTaskSabotageWidget {
public:
    static constexpr const char* kPushSound = "Sounds/SFX/SFX_PushButton";
    static constexpr const char* kPlugSound = "Sounds/SFX/Minigames/Spaceship/SFX_ReactorKeysCablePlug";

    float requiredTime = 1;
    bool invertProgresBar = false;
    bool haveMaskedProgresBar = false;
    float maskDisplacement = 0;
    float maskOffset = 0;
    // The template gives bare clip names such as SFX_SolarPanelCleanLoop, not full paths like
    // kPushSound, and leaves emptyingSound empty.
    std::string fillingSound, emptyingSound;
    std::string startMovmentSound, endMovmentSound;
    engine::Color fillStartColor = engine::Color::White(), fillEndColor = engine::Color::White();
    float progressValue = 0;
    float maskProgress = 0;
    bool canClean = false;
    bool completed = false;
    float startMaskPosition = 0, startBarPosition = 0, startMaskImagePosition = 0;
    engine::Ref<AlphaBreathingSequence> breathingAnimation;
    engine::Ref<ui::RectTransform> progressBar;
    engine::Ref<ui::Image> progressBarImage;
    engine::Ref<ui::Image> maskImage;
    engine::Ref<ui::RectTransform> maskImageTransform;
    engine::Ref<ui::RectTransform> progressBarMask;
    engine::Ref<ui::Image> canCleanImage;
    engine::Ref<ui::Button> cleanerButton;
    engine::Ref<audio::AudioSource> fillingAudioSource;
    engine::Ref<HUDColorCable> powerCable;

    void EnableCLeaning();
    void OnTriggerStartHold();
    void OnTriggerStopHold();
    void TryKillFillingSFX();

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The flag is taken by value, so the coroutine frame keeps its own copy after the caller has
    // returned.
    engine::Routine Progress(bool rising);
    void StartProgress(bool rising);
    void DrawBar();
    void Finish(bool rising);

    engine::RoutineHandle progressRoutine_;
    tween::TweenPtr cableTween_, colorTween_;
};
