#include "hud/HUDStateLobbyWidget.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessageService.h"

void HUDStateLobbyWidget::OnInit() {
    UIWidgetOf::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDStateLobbyWidget::OnGameRoundStarted);
        events->AddListener(this, &HUDStateLobbyWidget::OnGameRoundStartFailed);
        events->AddListener(this, &HUDStateLobbyWidget::OnHideAllPopups);
    }
    BindStartButton();
}

void HUDStateLobbyWidget::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (ui::Button* b = boundButton_.Get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDStateLobbyWidget::OnGameRoundStarted);
        events->RemoveListener(this, &HUDStateLobbyWidget::OnGameRoundStartFailed);
        events->RemoveListener(this, &HUDStateLobbyWidget::OnHideAllPopups);
    }
}

void HUDStateLobbyWidget::BindStartButton() {
    ui::Button* b = startButton.Get();
    if (!b || b == boundButton_.Get()) return;
    if (ui::Button* old = boundButton_.Get(); old && clickListener_) old->onClick.RemoveListener(clickListener_);
    engine::Ref<HUDStateLobbyWidget> self(this);
    clickListener_ = b->onClick.AddListener([self] {
        if (auto* w = self.Get()) w->OnTriggerStart();
    });
    boundButton_ = b;
}

void HUDStateLobbyWidget::OnUpdate() {
    UIWidgetOf::OnUpdate();
    BindStartButton();
    if (IsDirty(HUDStateLobbyWidgetFlag::StartButton))
        if (ui::Button* b = startButton.Get()) b->interactable = startInteractable;
    MarkClean();
}

void HUDStateLobbyWidget::SetStartInteractable(bool value) {
    startInteractable = value;
    MarkDirty(HUDStateLobbyWidgetFlag::StartButton);
}

void HUDStateLobbyWidget::OnTriggerStart() {
    if (!GameRunner::Current()) return;
    SetStartInteractable(false);
    InputStartRoundEvent e;
    RaiseEvent(e);
}

void HUDStateLobbyWidget::OnGameRoundStarted(const GameRoundStartedEvent&) {
    Hide(false);
    SetStartInteractable(true);
}

void HUDStateLobbyWidget::OnGameRoundStartFailed(const GameRoundStartFailedEvent& e) {
    if (startInteractable) return;
    SetStartInteractable(true);
    if (auto* messages = PopupMessageService::Instance()) messages->ShowError(TranslateOrKey(e.reason));
}

void HUDStateLobbyWidget::OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }
