/*
 * Plays a cinematic with a one-shot sound as soon as a BodyReported event arrives, listening from
 * OnInit until OnDestroy.
 */
#include "hud/MeetingReportCinematicWidget.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "match/GameRunnerEvents.h"

void MeetingReportCinematicWidget::OnInit() {
    CinematicWidget::OnInit();
    if (auto* events = EventManager::Instance())
        events->AddListener(this, &MeetingReportCinematicWidget::OnGameEventTriggered);
}

void MeetingReportCinematicWidget::OnDestroy() {
    CinematicWidget::OnDestroy();
    // The existence check comes before Instance(), so teardown does not ask for an event manager
    // that is already gone.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance())
        events->RemoveListener(this, &MeetingReportCinematicWidget::OnGameEventTriggered);
}

void MeetingReportCinematicWidget::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    // Other event types pass through this listener without effect.
    if (e.eventType == GameEventType::BodyReported) Show(false);
}

void MeetingReportCinematicWidget::Show(bool skipAnimation) {
    CinematicWidget::Show(skipAnimation);
    if (auto* audio = AudioManager::Instance()) audio->Play(kStingSound, AudioType::Effect, 1, false, false);
}
