/*
 * Moves the lid by the pointer's vertical travel and derives its state from the height reached.
 * OnSetUp must run first, since it finds the rectangle that Y and SetY use; without one, Y gives 0
 * and SetY does nothing. OnDrag does not limit the height, so the owner calls ClampDoorPosition.
 */
#include "minigames/pieces/HUDElevatorDoor.h"

#include <algorithm>

#include "core/HapticsService.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

void HUDElevatorDoor::OnSetUp() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    ResetPosition();
}

float HUDElevatorDoor::Y() const {
    const ui::RectTransform* rt = rectTransform.Get();
    return rt ? rt->AnchoredPosition().y : 0.0f;
}

void HUDElevatorDoor::SetY(float y) {
    if (ui::RectTransform* rt = rectTransform.Get()) rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
}

void HUDElevatorDoor::ResetPosition() {
    currentState = startOpen ? DoorState::Open : DoorState::Close;
    SetY(startOpen ? openYPos : closedYPos);
}

// Both tests take the closed height to be the lower one. With 0 and 140, a lid dragged to -5
// counts as closed and one at 150 as open.
bool HUDElevatorDoor::ReachedClosePosition() const { return closedYPos >= Y(); }
bool HUDElevatorDoor::ReachedOpenPosition() const { return openYPos <= Y(); }

void HUDElevatorDoor::ClampDoorPosition() {
    // The ends are sorted because std::clamp needs its low bound not above its high one.
    SetY(std::clamp(Y(), std::min(closedYPos, openYPos), std::max(closedYPos, openYPos)));
}

void HUDElevatorDoor::OnBeginDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    lastMousePosition = e.pressPosition;
    TaskSound::Play(BEGGIN_SLIDE);
    onBeginDrag_.Raise();
}

void HUDElevatorDoor::OnDrag(ui::PointerEventData& e) {
    if (!canDrag) return;
    SetY(Y() + (e.position - lastMousePosition).y);
    lastMousePosition = e.position;
    const DoorState previous = currentState;
    if (ReachedClosePosition())
        currentState = DoorState::Close;
    else if (ReachedOpenPosition())
        currentState = DoorState::Open;
    else
        currentState = DoorState::None;
    // Plays on arrival at the target, not again at further drag steps beyond that end.
    if (previous != targetState && currentState == targetState) {
        TaskSound::Play(CLOSED);
        PlayHaptic(haptics::HapticType::LightImpact);
    }
}
