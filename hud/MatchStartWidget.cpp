/*
 * Turns the runner's role assignment event into a round intro, if the mode and ShouldShow fit this
 * widget. Showing and hiding each raise an event of their own, so other code can follow the intro.
 */
#include "hud/MatchStartWidget.h"

#include "core/EventManager.h"
#include "hud/MatchStartWidgetCloseEvent.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

void MatchStartWidget::OnInit() {
    MatchWidget::OnInit();
    if (auto* events = EventManager::Instance()) events->AddListener(this, &MatchStartWidget::OnRoundEvent);
}

void MatchStartWidget::OnDestroy() {
    MatchWidget::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) events->RemoveListener(this, &MatchStartWidget::OnRoundEvent);
}

void MatchStartWidget::OnRoundEvent(const GameEventTriggeredEvent& e) {
    if (e.eventType != GameEventType::RoundDataAssigned) return;
    GameRunner* runner = GameRunner::Current();
    if (!runner || runner->Mode() != mode || !ShouldShow()) return;
    // Preparation comes first: it sets playersToShow, which the dummies' reveal inside Show reads.
    OnGameEventTriggered();
    Show(false);
}

void MatchStartWidget::Show(bool skipAnimation) {
    MatchWidget::Show(skipAnimation);
    if (!Singleton<EventManager>::HasInstance()) return;
    MatchIntroTriggerEvent e;
    RaiseEvent(e);
}

void MatchStartWidget::Hide(bool skipAnimation) {
    // Read before the base hides the widget, so hiding an intro that is not visible raises no
    // close event.
    const bool wasVisible = IsVisible();
    MatchWidget::Hide(skipAnimation);
    if (!wasVisible || !Singleton<EventManager>::HasInstance()) return;
    MatchStartWidgetCloseEvent e;
    RaiseEvent(e);
}
