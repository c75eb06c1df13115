#pragma once
// A task whose game is to hold a button until a bar is full: the bar fills while the button is
// held and drains back while it is released; a full bar (an empty one when inverted) completes.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tasks/LocalTaskWidget.h"
#include "ui/tweens/AlphaBreathingAnimation.h"

class HoldButtonTaskWidget : public LocalTaskWidget {
public:
    float requieredTime = 1;  // seconds of a full fill or drain
    bool invertProgresBar = false;
    bool haveMaskedProgresBar = false;
    float maskDisplacement = 0;
    float maskOffset = 0;
    engine::Color fillStartColor = engine::Color::White();
    engine::Color fillEndColor = engine::Color::White();
    std::string fillingSound;
    std::string emptyingSound;
    std::string startMovmentSound;
    std::string endMovmentSound;

    float progressValue = 0;
    float maskProgress = 0;
    bool completed = false;
    engine::Vector2 startMaskPosition, startBarPosition, startMaskImagePosition;
    engine::RoutineHandle routine;
    engine::Ref<AlphaBreathingAnimation> breathingAnimation;
    engine::Ref<ui::RectTransform> progressBar;
    engine::Ref<ui::Image> progressBarImage;
    engine::Ref<ui::Button> button;
    engine::Ref<ui::RectTransform> progressBarMask;
    engine::Ref<ui::Image> maskImage;
    engine::Ref<ui::RectTransform> maskImageTransform;
    engine::Ref<audio::AudioSource> fillingAudioSource;

    // The hold button's press and release.
    virtual void OnTriggerStartHold();
    virtual void OnTriggerStopHold(bool doSound);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void ResetTaskView();
    virtual void FillCompleted();
    virtual engine::Routine IncreseProgress();
    virtual void MoveMaskedProgresBar();
    virtual void OnProgressValueChange(bool increaseValue);
    virtual void DoStartSound();
    virtual void DoEndSound();

    engine::Routine DecreseProgress();
    void StopRoutineIfRunning();
    void StopLoop();
    void SetInteractable(bool value);
};
