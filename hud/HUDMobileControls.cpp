/*
 * Switches the touch joystick and the use button on and off. Scene, match state and popup events
 * only set two wish flags, and the latest event wins. OnUpdate then compares those flags with what
 * is on screen and changes only what differs.
 */
#include "hud/HUDMobileControls.h"

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/input/InputService.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupEvents.h"

void HUDMobileControls::OnInit() {
    UIComponent::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDMobileControls::OnGameStateUpdated);
        events->AddListener(this, &HUDMobileControls::OnSceneLoaded);
        events->AddListener(this, &HUDMobileControls::OnHideAllPopups);
    }
    if (auto* input = InputService::Instance()) input->SetMovementJoystick(joystick.Get());
}

void HUDMobileControls::OnDestroy() {
    UIComponent::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDMobileControls::OnGameStateUpdated);
        events->RemoveListener(this, &HUDMobileControls::OnSceneLoaded);
        events->RemoveListener(this, &HUDMobileControls::OnHideAllPopups);
    }
}

void HUDMobileControls::OnUpdate() {
    // Nothing is switched without the input service, since the joystick depends on its settings.
    if (!Singleton<InputService>::HasInstance() || !InputService::Instance()) return;
    UpdateJoystickState();
    if (UIComponent* use = useButton.Get()) {
        if (shouldEnableUseButton && !use->IsVisible())
            use->Show(false);
        else if (!shouldEnableUseButton && use->IsVisible())
            use->Hide(false);
    }
}

void HUDMobileControls::UpdateJoystickState() {
    UIJoystick* stick = joystick.Get();
    InputService* input = InputService::Instance();
    if (!stick || !input) return;
    // All four conditions must hold. Click-to-move hides the joystick even if the joystick setting
    // is on.
    const bool wanted =
        input->UseJoystic() && !input->ClickToMove() && !input->ShouldBlockKeyBoardInputs() && shouldEnableJoystick;
    engine::GameObject& go = stick->GetGameObject();
    if (wanted != go.ActiveSelf()) go.SetActive(wanted);
}

void HUDMobileControls::OnSceneLoaded(const SceneLoadedEvent& e) {
    // Any scene but "GameScene" enables both controls. In the game scene both stay off until a
    // match state arrives.
    const bool menu = e.name != "GameScene";
    shouldEnableJoystick = menu;
    shouldEnableUseButton = menu;
}

void HUDMobileControls::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    shouldEnableJoystick = e.current == GameState::Lobby || e.current == GameState::InGame;
    // The use button shows in the lobby and in both meeting states, but not in InGame, where the
    // joystick alone is enabled.
    shouldEnableUseButton = e.current == GameState::Lobby || e.current == GameState::MeetingReport ||
                            e.current == GameState::MeetingEmergency;
    // Ends a touch still held from the previous state, so it does not carry on into the new one.
    if (UIJoystick* stick = joystick.Get()) stick->ForceTouchStop();
}

void HUDMobileControls::OnHideAllPopups(const GameHideAllPopupsEvent&) {
    // Both stay off until the next scene or match state event sets them again.
    shouldEnableJoystick = false;
    shouldEnableUseButton = false;
}
