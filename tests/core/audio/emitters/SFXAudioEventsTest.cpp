/*
 * Covers audio events from both ends: a zone runs the actions it has paired with an event, and a
 * modifier raises events when a player crosses it. The event travels through the relay to
 * subscribed zones, so the modifier needs no link to its listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/emitters/SFXAudioEventRelay.h"
#include "core/audio/emitters/SFXAudioModifier.h"
#include "tests/core/audio/emitters/SoundZoneFixture.h"

namespace {

using SFXAudioEventsTest = SoundZoneFixture;

TEST_F(SFXAudioEventsTest, OnlyTheFirstMatchingPairRuns) {
    std::vector<std::string> ran;
    auto* zone = MakeZone<SFXAudio>({Entry("Sounds/SFX/SFX_Alarm", true)});
    // The matching pair comes second and has two actions: one records the call, the other starts
    // the sound checked below. A third pair for the same event must stay silent.
    zone->eventsToListen = {
        {AudioEvents::MeetingEnded, {[&] { ran.push_back("ended"); }}},
        {AudioEvents::MeetingStarted, {[&] { ran.push_back("first"); }, [zone] { zone->PlaySFXByIndex(0); }}},
        {AudioEvents::MeetingStarted, {[&] { ran.push_back("second"); }}},
    };
    zone->OnAudioEventTriggered(AudioEvents::MeetingStarted);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(zone->HasValidPlayingSFX());

    // Leaves only a pair for MeetingEnded, so the next MeetingStarted finds no match.
    zone->eventsToListen.resize(1);
    zone->eventsToListen[0].eventType = AudioEvents::MeetingEnded;
    zone->OnAudioEventTriggered(AudioEvents::MeetingStarted);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(SFXAudioEventsTest, ModifierRelaysAnyPlayerCrossingToSubscribedZones) {
    std::vector<AudioEvents> heard;
    auto* listener = MakeZone<SFXAudio>({});
    listener->Init();  // subscribing twice keeps one subscription
    listener->eventsToListen = {{AudioEvents::MeetingStarted, {[&] { heard.push_back(AudioEvents::MeetingStarted); }}},
                                {AudioEvents::MeetingEnded, {[&] { heard.push_back(AudioEvents::MeetingEnded); }}}};
    auto* modifier = MakeZone<SFXAudioModifier>({Entry("Sounds/SFX/SFX_Never")});
    modifier->modifierEnteredEvent = AudioEvents::MeetingEnded;
    modifier->modifierExitedEvent = AudioEvents::MeetingStarted;

    modifier->OnTriggerEnter(*otherPlayer);
    // The crate is no player, so it must add nothing to heard.
    modifier->OnTriggerEnter(*crate);
    modifier->OnTriggerExit(*localPlayer);
    EXPECT_EQ(heard, (std::vector<AudioEvents>{AudioEvents::MeetingEnded, AudioEvents::MeetingStarted}));
    EXPECT_TRUE(device->started.empty());
}

}  // namespace
