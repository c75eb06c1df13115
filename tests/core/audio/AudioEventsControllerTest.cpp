/*
 * Sends game events and state changes through the event manager and records, in order, what a
 * listening sound zone is told. The events controller sits between the two and turns some of them
 * into audio events. The last part destroys the controller and checks that the zone hears nothing
 * more.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/EventManager.h"
#include "match/audio/AudioEventsController.h"
#include "match/GameRunnerEvents.h"
#include "tests/core/audio/emitters/SoundZoneFixture.h"

namespace {

using AudioEventsControllerTest = SoundZoneFixture;

TEST_F(AudioEventsControllerTest, MeetingStartsAndEndsReachTheSoundZones) {
    std::vector<AudioEvents> heard;
    auto* zone = MakeZone<SFXAudio>({});
    zone->eventsToListen = {{AudioEvents::MeetingStarted, {[&] { heard.push_back(AudioEvents::MeetingStarted); }}},
                            {AudioEvents::MeetingEnded, {[&] { heard.push_back(AudioEvents::MeetingEnded); }}}};
    auto* controllerObject = engine.CreateObject("AudioEvents");
    controllerObject->AddComponent<AudioEventsController>();

    auto* events = EventManager::Instance();
    // Three events are sent but two starts are expected, so one of these types must not count as a
    // start.
    for (GameEventType type :
         {GameEventType::BodyReported, GameEventType::MeetingCalled, GameEventType::MeetingPlayCinematic}) {
        GameEventTriggeredEvent e;
        e.eventType = type;
        events->Trigger(e);
    }
    // Three pairs end in InGame and three come from a meeting state, yet two ends are expected:
    // both sides of the transition decide.
    const struct {
        GameState previous, current;
    } states[] = {{GameState::MeetingReport, GameState::InGame},
                  {GameState::MeetingEmergency, GameState::InGame},
                  {GameState::Lobby, GameState::InGame},
                  {GameState::MeetingReport, GameState::Lobby}};
    for (const auto& s : states) {
        GameStateUpdatedEvent e;
        e.previous = s.previous;
        e.current = s.current;
        events->Trigger(e);
    }
    EXPECT_EQ(heard, (std::vector<AudioEvents>{AudioEvents::MeetingStarted, AudioEvents::MeetingStarted,
                                               AudioEvents::MeetingEnded, AudioEvents::MeetingEnded}));

    engine::Destroy(controllerObject);
    engine.Step(0.02f);
    GameEventTriggeredEvent again;
    again.eventType = GameEventType::BodyReported;
    events->Trigger(again);
    // The zone still exists, so a fifth entry would mean the destroyed controller still reacts.
    EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
