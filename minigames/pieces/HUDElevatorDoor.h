#pragma once
// The dumb-waiter's sliding lid: follows the pointer's height without limits while it may be
// dragged; its owner reads whether it is open or closed and clamps it between the two ends.
#include <string>

#include "minigames/pieces/ListenerList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

class HUDElevatorDoor : public engine::Component, public ui::IBeginDragHandler, public ui::IDragHandler {
public:
    enum class DoorState { Open = 0, Close = 1, None = 2 };

    static constexpr const char* BEGGIN_SLIDE = "Sounds/SFX/Minigames/Mansion/SFX_ElevatorSlideLid";
    static constexpr const char* CLOSED = "Sounds/SFX/Minigames/Mansion/SFX_ElevatorCloseLid";

    float closedYPos = 0;
    float openYPos = 140;
    bool startOpen = true;
    DoorState targetState = DoorState::Close;
    DoorState currentState = DoorState::Open;
    bool canDrag = true;
    engine::Vector2 lastMousePosition;
    engine::Ref<ui::RectTransform> rectTransform;

    int AddOnBeginDrag(std::function<void()> l) { return onBeginDrag_.Add(std::move(l)); }
    void RemoveOnBeginDrag(int id) { onBeginDrag_.Remove(id); }

    void OnSetUp();
    void ResetPosition();
    void ResetElevatorDoor() { ResetPosition(); }
    bool IsClosed() const { return currentState == DoorState::Close; }
    bool IsOpen() const { return currentState == DoorState::Open; }
    void SetCanDrag(bool value) { canDrag = value; }
    bool ReachedClosePosition() const;
    bool ReachedOpenPosition() const;
    // Keeps the lid between its closed and open heights.
    void ClampDoorPosition();

    void OnBeginDrag(ui::PointerEventData& e) override;
    void OnDrag(ui::PointerEventData& e) override;

private:
    float Y() const;
    void SetY(float y);

    ListenerList<> onBeginDrag_;
};
