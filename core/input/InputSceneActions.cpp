/*
 * Runs the shared press, hold and release steps for the mouse and raises the events of the Enter,
 * back and emote keys. A click passes three tests before it picks: not over the UI, nothing in
 * use, and not walking to the pointer. Events are dropped while no event bus exists.
 */
#include "core/input/InputSceneActions.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"

template <class E>
void InputSceneActions::Raise(const E& e) {
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->Trigger(e);
}

// Raise is defined in this source file, so these lines let derived contexts in other source files
// link to it; another event type raised there needs its own line.
template void InputSceneActions::Raise<InputBlindNearbyPlayersEvent>(const InputBlindNearbyPlayersEvent&);
template void InputSceneActions::Raise<InputEnterEvent>(const InputEnterEvent&);

bool InputSceneActions::IsWalkingToPointer() {
    InputService* input = Singleton<InputService>::HasInstance() ? InputService::Instance() : nullptr;
    // The delta is the one stored by the last GetMovementDelta call, not a fresh reading.
    return input && input->clickToMove && input->lastMovementDelta.SqrMagnitude() > 0;
}

void InputSceneActions::OnMouseClickPressed(engine::Vector2 mousePosition, int32_t mask) {
    PressMouse();
    if (IsPointerOverBlockingObject(mousePosition)) return;
    if (HasCurrentAction()) return;
    if (IsWalkingToPointer()) return;
    PickAndUseClicked(mask);
}

void InputSceneActions::OnMouseClickHolding(engine::Vector2 mousePosition, int32_t) { HoldByMouse(mousePosition); }

void InputSceneActions::OnMouseClickUp(engine::Vector2, int32_t) {
    ReleaseMouse();
    ReleaseCurrentAction();
}

void InputSceneActions::OnEnterKeyPressed() { Raise(InputEnterEvent{}); }
void InputSceneActions::OnBackKeyPressed() { Raise(InputBackEvent{}); }
void InputSceneActions::OnEmoteKeyPressed(int index) { Raise(InputEmoteDanceTrigger{{}, index}); }

void InputSceneActions::OnEmoteMenuKeyPressed() {
    InputService* input = Singleton<InputService>::HasInstance() ? InputService::Instance() : nullptr;
    if (input && input->blockDanceWheel) return;
    Raise(InputOpenEmoteMenuEvent{});
}
