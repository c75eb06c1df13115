/*
 * Listens for match events from creation to destruction and passes the start and end of a meeting
 * on to the audio manager. A start is recognised by the event type, an end by the change of game
 * state.
 */
#include "match/audio/AudioEventsController.h"

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "match/GameRunnerEvents.h"

namespace {

void Trigger(AudioEvents type) {
    // Without an audio manager the event is dropped, not kept for later.
    if (!Singleton<AudioManager>::HasInstance()) return;
    if (auto* audio = AudioManager::Instance()) audio->TriggerAudioEvent(type);
}

}  // namespace

void AudioEventsController::OnCreate() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &AudioEventsController::OnGameEventTriggered);
        events->AddListener(this, &AudioEventsController::OnGameStateUpdated);
    }
}

void AudioEventsController::OnDestroy() {
    // If the event manager is already gone, there is nothing left to unsubscribe from.
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &AudioEventsController::OnGameEventTriggered);
        events->RemoveListener(this, &AudioEventsController::OnGameStateUpdated);
    }
}

void AudioEventsController::OnGameEventTriggered(const GameEventTriggeredEvent& e) {
    // A reported body and a called meeting both open a meeting, so they sound the same.
    if (e.eventType == GameEventType::BodyReported || e.eventType == GameEventType::MeetingCalled)
        Trigger(AudioEvents::MeetingStarted);
}

void AudioEventsController::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    // The previous state matters: going from Lobby to InGame starts a round and must not count as
    // the end of a meeting.
    if (e.current == GameState::InGame &&
        (e.previous == GameState::MeetingEmergency || e.previous == GameState::MeetingReport))
        Trigger(AudioEvents::MeetingEnded);
}
