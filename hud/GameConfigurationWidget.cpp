#include "hud/GameConfigurationWidget.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GameRunnerEvents.h"
#include "ui/PopupEvents.h"

void GameConfigurationWidget::OnInit() {
    UIWidgetOf::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &GameConfigurationWidget::OnGameConfigUpdated);
        events->AddListener(this, &GameConfigurationWidget::OnHideAllPopups);
        events->AddListener(this, &GameConfigurationWidget::OnInputBack);
    }
}

void GameConfigurationWidget::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &GameConfigurationWidget::OnGameConfigUpdated);
        events->RemoveListener(this, &GameConfigurationWidget::OnHideAllPopups);
        events->RemoveListener(this, &GameConfigurationWidget::OnInputBack);
    }
}

void GameConfigurationWidget::Show(bool skipAnimation) {
    UIWidgetOf::Show(skipAnimation);
    if (GameRunner* runner = GameRunner::Current()) currentConfigurations = runner->settings;
    MarkDirty(GameConfigurationWidgetFlag::Settings);
    if (auto* input = InputService::Instance()) input->SetIsGameSettingsOpen(true);
}

void GameConfigurationWidget::Hide(bool skipAnimation) {
    UIWidgetOf::Hide(skipAnimation);
    if (Singleton<InputService>::HasInstance())
        if (auto* input = InputService::Instance()) input->SetIsGameSettingsOpen(false);
    if (LoadingSpinnerWidget* spinner = loadingWidget.Get(); spinner && spinner->IsVisible())
        spinner->Hide(skipAnimation);
}

void GameConfigurationWidget::SendConfigurationsRPC() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    gameConfigurations = currentConfigurations;
    if (!runner->UpdateConfig(gameConfigurations)) {
        // No spinner: no answer would ever take it away.
        Logger::Warning("Unable to send the match settings, not connected...");
        return;
    }
    if (LoadingSpinnerWidget* spinner = loadingWidget.Get()) {
        spinner->SetText("loading");
        spinner->SetCancelButtonActive(false);
        spinner->Show(false);
    }
}

void GameConfigurationWidget::OnGameConfigUpdated(const GameConfigUpdatedEvent&) {
    if (!IsVisible()) return;
    if (GameRunner* runner = GameRunner::Current()) currentConfigurations = runner->settings;
    MarkDirty(GameConfigurationWidgetFlag::Settings);
    if (LoadingSpinnerWidget* spinner = loadingWidget.Get(); spinner && spinner->IsVisible()) spinner->Hide(false);
}

void GameConfigurationWidget::OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }

void GameConfigurationWidget::OnInputBack(const InputBackEvent&) { Hide(false); }
