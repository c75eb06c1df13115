#pragma once
// The focus knob of one camera: turned by dragging around it, with a ratchet click every few
// degrees; reports the start and end of each turn (a release, or holding still for a while).
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

class HUDCameraKnob : public engine::Component,
                      public ui::IPointerDownHandler,
                      public ui::IPointerUpHandler,
                      public ui::IDragHandler {
public:
    static constexpr const char* kRatchetSound = "Sounds/SFX/SFX_RatchetSingle";

    ui::UIEvent<> OnKnobPressed, OnKnobReleased, OnEndKnobDrag, OnBeginKnobDrag;
    bool canFocus = true;
    bool isFocusing = false;
    float initialDeltaAngle = 0;
    engine::Vector3 initialRotation;
    engine::Vector3 targetRotation;
    float currentRotationStep = 0;
    float rotationAudioStep = 22.5f;
    float currentAngle = 0;
    float timeToTriggerEndDrag = 0.75f;
    float elapsedTimeToTriggerEndDrag = 0;

    void ResetKnob();
    bool IsFocusing() const { return isFocusing; }
    void SetInitialRotation(engine::Vector3 value) { initialRotation = value; }
    void SetRotationAudioStep(float value) { rotationAudioStep = value; }
    void SetCanFocus(bool value) { canFocus = value; }
    void SetIsFocusing(bool value) { isFocusing = value; }

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;

protected:
    void OnLateUpdate() override;

private:
    // Degrees of the touch around the knob, 0 straight up, counter-clockwise positive.
    float TouchAngle(const ui::PointerEventData& e) const;
};
