/*
 * Turns the button's press, hold and release callbacks into action-key triggers on the input
 * service; without a service they do nothing.
 */
#include "hud/HUDUseButton.h"

#include "core/input/InputService.h"
#include "match/GameRunner.h"

void HUDUseButton::OnTriggerInteraction() {
    if (auto* input = InputService::Instance()) input->TriggerActionKey();
}

void HUDUseButton::OnTriggerStartHoldInteraction() { OnTriggerInteraction(); }

void HUDUseButton::OnTriggerHoldInteraction() {
    if (auto* input = InputService::Instance()) input->TriggerActionKeyHold();
}

void HUDUseButton::OnTriggerStopHoldInteraction() {
    if (auto* input = InputService::Instance()) input->TriggerActionKeyUp();
}

void HUDUseButton::OnUpdate() {
    GameRunner* runner = GameRunner::Current();
    const bool fishing = runner && runner->Mode() == GameMode::Fishing;
    // No runner counts as not fishing, so the button then dims to disableAlphaValue.
    UpdateAvailability(fishing ? 0.0f : disableAlphaValue);
}
