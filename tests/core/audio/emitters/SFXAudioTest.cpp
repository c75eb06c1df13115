/*
 * Exercises the sound zones from a player's entry to the zone's destruction. A crossing makes the
 * zone start or stop its entries; the zone remembers its sources by clip name, while the manager
 * keeps the running ones and advances their fades as time passes. The two can differ, because a
 * zone lets go of a source that is still fading out. The tests therefore look at the zone, the
 * manager and the device separately.
 */
#include <gtest/gtest.h>

#include "core/audio/emitters/SFXAudioAtPosition.h"
#include "core/audio/emitters/SFXAudioEventRelay.h"
#include "core/audio/emitters/SFXAudioZone.h"
#include "tests/core/audio/emitters/SoundZoneFixture.h"

namespace {

using SFXAudioTest = SoundZoneFixture;

TEST_F(SFXAudioTest, OnlyTheLocalPlayerTriggersAndOnlyWhileCanTriggerIsSet) {
    struct Case {
        const char* who;
        bool canTrigger;
        size_t startedOnEnter;
        size_t runningAfterExit;  // the enter sound fades, the exit sound starts
    };
    // For the local player, entering starts the wind, and leaving starts the door while the wind
    // fades, which makes 2 running. In the other rows nothing starts at all.
    const Case cases[] = {
        {"local", true, 1, 2},
        {"local", false, 0, 0},
        {"other", true, 0, 0},
        {"crate", true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        device->started.clear();
        auto* zone = MakeZone<SFXAudio>({Entry("Sounds/SFX/SFX_Wind", true), Entry("Sounds/SFX/SFX_Door")}, {0}, {1});
        zone->CanTrigger = c.canTrigger;
        const engine::GameObject* who = std::string(c.who) == "local"   ? localPlayer
                                        : std::string(c.who) == "other" ? otherPlayer
                                                                        : crate;
        zone->OnTriggerEnter(*who);
        EXPECT_EQ(device->started.size(), c.startedOnEnter);
        zone->OnTriggerExit(*who);
        EXPECT_EQ(manager->runningSources.size(), c.runningAfterExit);
        if (c.runningAfterExit) {
            EXPECT_TRUE(zone->HasValidPlayingSFX());
        }
        // Cleared for the next case.
        zone->Reset();
        // Loops over a copy, so stopping a source cannot disturb the list being walked.
        for (auto& s : std::vector(manager->runningSources)) manager->Stop(s.audioSource.Get());
    }
}

TEST_F(SFXAudioTest, BaseZoneFadesInAndFadesOutOverTheEntryTimesWhilePositionalStopsAtOnce) {
    auto* zone = MakeZone<SFXAudio>({Entry("Sounds/SFX/SFX_Wind", true)});
    zone->OnTriggerEnter(*localPlayer);
    audio::AudioSource* wind = manager->GetSourceByName("Sounds/SFX/SFX_Wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_FALSE(device->started[0].positional);
    EXPECT_FLOAT_EQ(wind->volume, 0.0f);
    Seconds(0.75f);
    EXPECT_NEAR(wind->volume, 0.5f, 0.05f);  // half of the 1.5 s fade-in
    // 1.75 s in total, past the end of the 1.5 s fade, so the volume has to stay at 1.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(wind->volume, 1.0f);

    zone->OnTriggerExit(*localPlayer);
    // The zone has dropped the wind already, though the manager keeps the same source running
    // until its fade ends.
    EXPECT_FALSE(zone->HasValidPlayingSFX());
    Seconds(1.25f);
    ASSERT_EQ(manager->GetSourceByName("Sounds/SFX/SFX_Wind"), wind);
    EXPECT_NEAR(wind->volume, 0.5f, 0.05f);  // half of the 2.5 s fade-out
    // 2.75 s after leaving, the 2.5 s fade is over and the manager no longer has the source.
    Seconds(1.5f);
    EXPECT_EQ(manager->GetSourceByName("Sounds/SFX/SFX_Wind"), nullptr);

    auto* placed = MakeZone<SFXAudioAtPosition>({Entry("Sounds/SFX/SFX_Generator", true)});
    placed->OnTriggerEnter(*localPlayer);
    ASSERT_TRUE(device->started.back().positional);
    EXPECT_FLOAT_EQ(device->started.back().position.z, 7.0f);
    EXPECT_FLOAT_EQ(manager->runningSources.back().maxDistance, 9.0f);
    EXPECT_FLOAT_EQ(manager->runningSources.back().minDistance, 2.0f);
    // No time has passed since the entry, so full volume here means the positional zone skips the
    // fade-in.
    EXPECT_FLOAT_EQ(manager->GetSourceByName("Sounds/SFX/SFX_Generator")->volume, 1.0f);
    placed->OnTriggerExit(*localPlayer);
    EXPECT_EQ(manager->GetSourceByName("Sounds/SFX/SFX_Generator"), nullptr);
}

TEST_F(SFXAudioTest, ReplayingAnEntryStopsItsFirstSourceAtOnce) {
    auto* zone = MakeZone<SFXAudio>({Entry("Sounds/SFX/SFX_Beep", true)});
    zone->PlaySFXByIndex(0);
    auto* first = zone->sfxSources.at("Sounds/SFX/SFX_Beep").Get();
    zone->PlaySFXByName("Sounds/SFX/SFX_Beep");
    // One stop and one running source show that the replay replaced the old source with no fade
    // and no overlap.
    ASSERT_EQ(device->stopped.size(), 1u);
    EXPECT_EQ(manager->runningSources.size(), 1u);
    EXPECT_NE(zone->sfxSources.at("Sounds/SFX/SFX_Beep").Get(), first);
}

TEST_F(SFXAudioTest, LookupsIgnoreUnknownEntriesAndStopDropsTheSource) {
    SFXToPlayData slow = Entry("Sounds/SFX/SFX_Hum", true);
    slow.fadeOutTime = 0.5f;
    device->clipLength = 4;
    auto* zone = MakeZone<SFXAudio>({slow});
    // The list has one entry, so 1 is the first index past its end.
    for (int32_t bad : {-1, 1, 1000}) {
        zone->PlaySFXByIndex(bad);
        zone->StopSFXByIndex(bad);
        zone->PauseSFXByIndex(bad);
    }
    zone->PlaySFXByName("Sounds/SFX/SFX_Missing");
    // This entry is known but has not been played, so there is nothing to stop.
    zone->StopSFXByName("Sounds/SFX/SFX_Hum");
    EXPECT_TRUE(device->started.empty());
    // An unknown name gets the 2.5 s default, while a listed entry gives its own value. The
    // duration comes from a playing source, so it is 0 until the entry starts.
    EXPECT_FLOAT_EQ(zone->GetFadeOutTime("Sounds/SFX/SFX_Missing"), 2.5f);
    EXPECT_FLOAT_EQ(zone->GetFadeOutTime("Sounds/SFX/SFX_Hum"), 0.5f);
    EXPECT_FLOAT_EQ(zone->GetSFXDuration("Sounds/SFX/SFX_Hum"), 0.0f);

    zone->PlaySFXByIndex(0);
    EXPECT_FLOAT_EQ(zone->GetSFXDuration("Sounds/SFX/SFX_Hum"), 4.0f);
    zone->PauseSFXByIndex(0);
    EXPECT_FALSE(zone->sfxSources.at("Sounds/SFX/SFX_Hum")->IsPlaying());
    zone->ResumeSFXByIndex(0);
    EXPECT_TRUE(zone->sfxSources.at("Sounds/SFX/SFX_Hum")->IsPlaying());
    zone->StopSFXByIndex(0);
    EXPECT_FALSE(zone->HasValidPlayingSFX());
    // Just over the entry's 0.5 s fade-out, so the manager must have dropped the source too.
    Seconds(0.6f);
    EXPECT_TRUE(manager->runningSources.empty());
}

TEST_F(SFXAudioTest, OverlappingAreasOfOneZoneCountAsOne) {
    auto* zone = MakeZone<SFXAudioZone>({Entry("Sounds/SFX/SFX_Rain", true)}, {0}, {0});
    zone->OnTriggerEnter(*localPlayer);
    zone->OnTriggerEnter(*localPlayer);
    zone->OnTriggerEnter(*otherPlayer);
    EXPECT_EQ(device->started.size(), 1u);
    // Two entries by the local player count and the other player's does not. The sound therefore
    // ends only with the second leave, when the count is back at 0.
    EXPECT_EQ(zone->zonesTriggered, 2);
    zone->OnTriggerExit(*localPlayer);
    EXPECT_TRUE(zone->HasValidPlayingSFX());
    zone->OnTriggerExit(*localPlayer);
    EXPECT_FALSE(zone->HasValidPlayingSFX());
    EXPECT_EQ(device->started.size(), 1u);  // leaving plays no leave sounds
    zone->OnTriggerExit(*localPlayer);      // an unmatched leave does not go below zero
    EXPECT_EQ(zone->zonesTriggered, 0);
    // Had the unmatched leave pushed the count to -1, this entry would only bring it to 0.
    zone->OnTriggerEnter(*localPlayer);
    EXPECT_EQ(device->started.size(), 2u);
}

TEST_F(SFXAudioTest, DestroyingAZoneStopsItsSoundsAndUnsubscribesIt) {
    auto* zone = MakeZone<SFXAudioAtPosition>({Entry("Sounds/SFX/SFX_Fan", true)});
    zone->OnTriggerEnter(*localPlayer);
    EXPECT_EQ(SFXAudioEventRelay::Instance()->SubscriberCount(), 1u);
    engine.Destroy(&zone->GetGameObject());
    // One 20 ms step lets the engine carry out the destruction before the checks.
    engine.Step(1.0f / 50);
    EXPECT_TRUE(manager->runningSources.empty());
    EXPECT_EQ(SFXAudioEventRelay::Instance()->SubscriberCount(), 0u);
    SFXAudioEventRelay::Instance()->TriggerAudioEvent(AudioEvents::MeetingStarted);  // nothing left to call
}

}  // namespace
