#pragma once
// Base of the knob games: the knob ("Slider") is turned until the shown value equals the
// required one. Subclasses change how values map and read; the first change of value after the
// knob sat on the required value completes the step.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Knob.h"
#include "platform/ui/Text.h"
#include "tasks/LocalTaskWidget.h"

struct SpinRange {
    int x = 1;  // minimum
    int y = 1;  // maximum
};

class SpinToMatch : public LocalTaskWidget {
public:
    bool generateRandom = true;
    float valuesPerTurn = 0;  // 0: one turn covers boundSize values
    SpinRange minMaxValues;
    std::string onCompleteSound;   // full path; empty: the step-done sound
    std::string valueChangeSound;  // name under "Sounds/SFX/"
    int requiredValue = 0;
    int currentValue = 0;
    int boundSize = 0;
    engine::Ref<ui::Image> handlerImage;
    engine::Ref<ui::Text> currentValueText, requiredValueText, startValueText;
    engine::Ref<ui::Knob> sliderControl;
    engine::Ref<audio::AudioSource> valueChangeAudioSource;
    bool completed = false;

    // The knob's value-changed listener; t is its position in the turn, 0..1.
    virtual void SetValue(float valueNormalized);
    virtual void OnSetValue(int value);
    virtual std::string FormatValue(int value);

    // The handle's breathing highlight on its own material.
    static void SetVFX(ui::Image* image, bool on);

protected:
    void OnSetup() override;
    void OnOpen() override;
    void OnDestroy() override;

private:
    int knobListener_ = -1;
};
