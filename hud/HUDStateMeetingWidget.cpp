#include "hud/HUDStateMeetingWidget.h"

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessageService.h"

void HUDStateMeetingWidget::OnInit() {
    UIWidgetOf::OnInit();
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &HUDStateMeetingWidget::OnInputCastVoteEvent);
        events->AddListener(this, &HUDStateMeetingWidget::OnGameEventTriggered);
        events->AddListener(this, &HUDStateMeetingWidget::OnHideAllPopups);
    }
    BindSkipButton();
}

void HUDStateMeetingWidget::OnDestroy() {
    UIWidgetOf::OnDestroy();
    if (ui::Button* b = boundSkip_.Get(); b && skipListener_) b->onClick.RemoveListener(skipListener_);
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &HUDStateMeetingWidget::OnInputCastVoteEvent);
        events->RemoveListener(this, &HUDStateMeetingWidget::OnGameEventTriggered);
        events->RemoveListener(this, &HUDStateMeetingWidget::OnHideAllPopups);
    }
}

void HUDStateMeetingWidget::BindSkipButton() {
    ui::Button* b = skipButton.Get();
    if (!b || b == boundSkip_.Get()) return;
    engine::Ref<HUDStateMeetingWidget> self(this);
    skipListener_ = b->onClick.AddListener([self] {
        if (auto* w = self.Get()) w->OnTriggerSkipVote();
    });
    boundSkip_ = b;
}

void HUDStateMeetingWidget::OnUpdate() {
    UIWidgetOf::OnUpdate();
    BindSkipButton();
    if (IsDirty(HUDStateMeetingWidgetFlag::SkipButton))
        if (ui::Button* b = skipButton.Get()) b->interactable = skipInteractable;
    MarkClean();
}

void HUDStateMeetingWidget::SetSkipInteractable(bool value) {
    skipInteractable = value;
    MarkDirty(HUDStateMeetingWidgetFlag::SkipButton);
}

void HUDStateMeetingWidget::Show(bool skipAnimation) {
    UIWidgetOf::Show(skipAnimation);
    GameRunner* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    SetSkipInteractable(local && !local->isDead);
}

void HUDStateMeetingWidget::Hide(bool skipAnimation) {
    UIWidgetOf::Hide(skipAnimation);
    CleanVoteWidget();
}

void HUDStateMeetingWidget::CleanVoteWidget() {
    if (HUDStateMeetingVoteWidget* w = voteWidget.Get(); w && w->IsVisible()) w->Hide(false);
}

void HUDStateMeetingWidget::OnTriggerSkipVote() {
    GameRunner* runner = GameRunner::Current();
    GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
    if (!local || local->isDead) return;
    if (runner->Votes().count(local->id)) return;
    CleanVoteWidget();
    SetSkipInteractable(false);
    InputCastVoteEvent e;
    e.targetId = 0;
    RaiseEvent(e);
}

void HUDStateMeetingWidget::OnInputCastVoteEvent(const InputCastVoteEvent& e) {
    SetSkipInteractable(false);
    CleanVoteWidget();
    auto* messages = PopupMessageService::Instance();
    auto* l = LocalizationService::Instance();
    if (!messages || !l) return;
    if (e.targetId == 0) {
        messages->ShowMessage(l->Translate("vote_skipped_message"));
        return;
    }
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    auto it = runner->Players().find(e.targetId);
    if (it == runner->Players().end() || !it->second) return;
    messages->ShowMessage(l->Translate("player_voted_message", it->second->name));
}

void HUDStateMeetingWidget::MarkPlayersWithBodies() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return;
    for (const auto& [id, player] : runner->Players())
        if (GamePlayer* p = player.Get()) p->SetHasBodyOnMeeting(runner->Bodies().count(id) > 0);
}

void HUDStateMeetingWidget::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    if (e.eventType == GameEventType::BodyReported || e.eventType == GameEventType::MeetingCalled)
        MarkPlayersWithBodies();
}

void HUDStateMeetingWidget::OnHideAllPopups(const GameHideAllPopupsEvent&) { Hide(false); }
