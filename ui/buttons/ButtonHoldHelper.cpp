/*
 * Turns presses and releases into start, hold and release events. Pointer handlers only record a
 * state and its frame through SetState; OnUpdate skips that frame and runs ProcessState from the
 * next one. A full press passes through Pressed, Holded, Released and StandBy.
 */
#include "ui/buttons/ButtonHoldHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void ButtonHoldHelper::Initialize() {
    if (isInitialized) return;
    buttonReference = GetGameObject().GetComponent<ui::Button>();
    isInitialized = true;
}

bool ButtonHoldHelper::IsActiveAndInteractable() const {
    const ui::Button* b = buttonReference.Get();
    return b && b->IsActiveAndEnabled() && b->IsInteractable();
}

void ButtonHoldHelper::SetState(ButtonState state) {
    currentState = state;
    changedInFrame_ = engine::Time::Current().FrameCount();
}

void ButtonHoldHelper::StartHold() {
    if (IsActiveAndInteractable()) SetState(ButtonState::Pressed);
}

void ButtonHoldHelper::StopHold() {
    if (IsActiveAndInteractable()) SetState(ButtonState::Released);
}

void ButtonHoldHelper::ProcessState() {
    switch (currentState) {
        // A press in frame 10 fires onStartHold in frame 11 and the first onHold in frame 12, if
        // the button stays interactable.
        case ButtonState::Pressed:
            onStartHold.Invoke();
            currentState = ButtonState::Holded;
            break;
        case ButtonState::Holded:
            // A button disabled during a hold has to be released here, since StopHold ignores it;
            // onHoldRelease follows on the next step.
            if (IsActiveAndInteractable())
                TriggerHold();
            else
                currentState = ButtonState::Released;
            break;
        case ButtonState::Released:
            onHoldRelease.Invoke();
            currentState = ButtonState::StandBy;
            break;
        case ButtonState::StandBy:
            break;
    }
}

void ButtonHoldHelper::OnUpdate() {
    if (currentState == ButtonState::StandBy) return;
    if (changedInFrame_ == engine::Time::Current().FrameCount()) return;
    ProcessState();
}

void ButtonHoldHelper::OnPointerDown(ui::PointerEventData& e) {
    if (e.button == ui::PointerEventData::InputButton::Left) StartHold();
}

void ButtonHoldHelper::OnPointerUp(ui::PointerEventData& e) {
    if (e.button == ui::PointerEventData::InputButton::Left) StopHold();
}

void ButtonHoldHelper::OnPointerExit(ui::PointerEventData&) {
    // A pointer that merely passes over an idle button must not cause a release event.
    if (currentState != ButtonState::StandBy) StopHold();
}
