#pragma once
// One camera of the panel: its picture is covered by static until its knob is left pointing at
// the hidden focus mark; then the static fades, the knob locks and the lamp turns on.
#include <memory>

#include "minigames/focuscameras/HUDCameraKnob.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEvent.h"

class HUDCameraFocus : public engine::Component {
public:
    static constexpr const char* kStatic = "_StaticIntensity";
    static constexpr const char* kNoiseLoop = "Sounds/SFX/SFX_NoiseCameraLoop";

    ui::UIEvent<> OnFocused;
    engine::Ref<HUDCameraKnob> focusKnob;
    engine::Ref<ui::Image> screen;
    float threshold = 7;
    float timeToFocus = 1;
    float focusLerpTime = 1;
    std::shared_ptr<render::Material> screenStatic;
    engine::Ref<engine::Transform> focusPoint;
    bool shouldFocus = false;
    bool lerpFlag = false;
    float elapsedShouldFocusTime = 0;
    float elapsedFocusTime = 0;
    float currentStaticValue = 0, targetStaticValue = 0;
    bool completed = false;
    engine::Ref<audio::AudioSource> staticSFX;
    engine::Ref<engine::GameObject> offLight, onLight;

    void SetFocusPoint(float angle);
    void SetKnobRotationAudioStep(float step);
    void ResetToInitialState();
    void TriggerFocusLock();
    void TryKillStaticSFX();
    float GetThreshold() const { return threshold; }
    HUDCameraKnob* GetFocusKnob() const { return focusKnob.Get(); }
    // The screen's static level, or -1 without a static material on it.
    float StaticIntensity() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { TryKillStaticSFX(); }
    void OnDestroy() override;

private:
    // 1 - clamp01(cos of the angle between the knob and the mark).
    float StaticFor() const;
    bool HasStatic() const;
    void SetStatic(float value);
    int pressed_ = -1, released_ = -1, ended_ = -1;
};
