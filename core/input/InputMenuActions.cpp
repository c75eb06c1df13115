/*
 * Handles menu clicks by keeping the hold flag, and turns the Enter, back and emote keys into bus
 * events. Raise drops an event when no event bus exists, so the handlers need no check of their
 * own. No click here picks an interactable.
 */
#include "core/input/InputMenuActions.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"

namespace {
template <class E>
void Raise(const E& e) {
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) bus->Trigger(e);
}
}  // namespace

void InputMenuActions::OnMouseClickPressed(engine::Vector2 mousePosition, int32_t) {
    PressMouse();
    if (IsPointerOverBlockingObject(mousePosition)) return;
}

void InputMenuActions::OnMouseClickHolding(engine::Vector2 mousePosition, int32_t) { HoldMouse(mousePosition); }

void InputMenuActions::OnMouseClickUp(engine::Vector2, int32_t) {
    ReleaseMouse();
    // Drops the reference directly, without the OnExitAction that ReleaseCurrentAction can send.
    currentAction.Reset();
}

void InputMenuActions::OnEnterKeyPressed() { Raise(InputEnterEvent{}); }
void InputMenuActions::OnBackKeyPressed() { Raise(InputBackEvent{}); }
void InputMenuActions::OnEmoteKeyPressed(int index) { Raise(InputEmoteDanceTrigger{{}, index}); }

void InputMenuActions::OnEmoteMenuKeyPressed() {
    InputService* input = Singleton<InputService>::HasInstance() ? InputService::Instance() : nullptr;
    if (input && input->blockDanceWheel) return;
    Raise(InputOpenEmoteMenuEvent{});
}
