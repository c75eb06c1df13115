#pragma once
// Start, hold and release notifications for a press-and-hold button: one step a frame.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

struct ButtonStartHoldEvent : ui::UIEvent<> {};
struct ButtonHoldEvent : ui::UIEvent<> {};
struct ButtonHoldReleaseEvent : ui::UIEvent<> {};

enum class ButtonState : int32_t { Pressed = 0, Holded = 1, Released = 2, StandBy = 3 };

class ButtonHoldHelper : public engine::Component,
                         public ui::IPointerDownHandler,
                         public ui::IPointerUpHandler,
                         public ui::IPointerExitHandler {
public:
    ButtonStartHoldEvent onStartHold;
    ButtonHoldEvent onHold;
    ButtonHoldReleaseEvent onHoldRelease;
    bool isInitialized = false;
    ButtonState currentState = ButtonState::StandBy;
    engine::Ref<ui::Button> buttonReference;

    void Initialize();
    ui::Button* GetButtonReference() const { return buttonReference.Get(); }
    void StartHold();
    void StopHold();
    // One step of the state machine.
    void ProcessState();
    void TriggerHold() { onHold.Invoke(); }

    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;
    void OnPointerExit(ui::PointerEventData& e) override;

protected:
    void OnCreate() override { Initialize(); }
    void OnUpdate() override;
    void OnDisable() override { currentState = ButtonState::StandBy; }

private:
    bool IsActiveAndInteractable() const;
    void SetState(ButtonState state);
    // The frame of the last press or release: the machine steps from the next frame on.
    int64_t changedInFrame_ = -1;
};
