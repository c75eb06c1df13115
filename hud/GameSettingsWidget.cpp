/*
 * Adds closing by event and a keyboard hold to the general settings screen. Show and Hide take and
 * release the hold through SetHoldsKeys, which remembers whether this widget has it. Back and
 * hide-all events both end in Hide while the screen is visible.
 */
#include "hud/GameSettingsWidget.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "ui/PopupEvents.h"

void GameSettingsWidget::OnInit() {
    SettingsWidget::OnInit();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &GameSettingsWidget::OnInputBack);
        bus->AddListener(this, &GameSettingsWidget::OnHideAllPopups);
    }
}

void GameSettingsWidget::OnDestroy() {
    // Releases the hold if the screen is destroyed while open; otherwise this does nothing.
    SetHoldsKeys(false);
    if (Singleton<EventManager>::HasInstance())
        if (EventManager* bus = EventManager::Instance()) {
            bus->RemoveListener(this, &GameSettingsWidget::OnInputBack);
            bus->RemoveListener(this, &GameSettingsWidget::OnHideAllPopups);
        }
    SettingsWidget::OnDestroy();
}

void GameSettingsWidget::Show(bool skipAnimation) {
    SettingsWidget::Show(skipAnimation);
    SetHoldsKeys(true);
}

void GameSettingsWidget::Hide(bool skipAnimation) {
    SettingsWidget::Hide(skipAnimation);
    SetHoldsKeys(false);
}

void GameSettingsWidget::OnInputBack(const InputBackEvent&) {
    if (IsVisible()) Hide(false);
}

void GameSettingsWidget::OnHideAllPopups(const GameHideAllPopupsEvent&) {
    if (IsVisible()) Hide(false);
}

void GameSettingsWidget::SetHoldsKeys(bool holds) {
    // GameConfigurationWidget sets the same input flag, so hiding a screen that holds nothing must
    // not clear it.
    if (holds == holdsKeys_ || !Singleton<InputService>::HasInstance()) return;
    InputService* input = InputService::Instance();
    if (!input) return;
    // Recorded once the service is at hand, so a call without one can be repeated later.
    holdsKeys_ = holds;
    input->SetIsGameSettingsOpen(holds);
}
