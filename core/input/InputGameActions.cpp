#include "core/input/InputGameActions.h"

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

void InputGameActions::OnMouseClickPressed(engine::Vector2 mousePosition, int32_t) {
    PressMouse();
    if (IsPointerOverBlockingObject(mousePosition)) return;
}

void InputGameActions::OnMouseClickHolding(engine::Vector2 mousePosition, int32_t) { HoldMouse(mousePosition); }

void InputGameActions::OnMouseClickUp(engine::Vector2, int32_t) {
    ReleaseMouse();
    currentAction.Reset();
}

void InputGameActions::OnEnterKeyPressed() { Raise(InputEnterEvent{}); }
void InputGameActions::OnBackKeyPressed() { Raise(InputBackEvent{}); }
void InputGameActions::OnEmoteKeyPressed(int index) { Raise(InputEmoteDanceTrigger{{}, index}); }
void InputGameActions::OnBlindKeyPressed() { Raise(InputBlindNearbyPlayersEvent{}); }

void InputGameActions::OnEmoteMenuKeyPressed() {
    InputService* input = Singleton<InputService>::HasInstance() ? InputService::Instance() : nullptr;
    if (input && input->blockDanceWheel) return;
    Raise(InputOpenEmoteMenuEvent{});
}
