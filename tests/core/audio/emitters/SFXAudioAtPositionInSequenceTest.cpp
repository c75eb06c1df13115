/*
 * Drives a zone that plays randomly picked entries one after another, using the fixture's fake
 * clock and device. Entering starts the sequence, entering again restarts it, and leaving ends it
 * along with its sound.
 */
#include "core/audio/emitters/SFXAudioAtPositionInSequence.h"

#include <gtest/gtest.h>

#include "tests/core/audio/emitters/SoundZoneFixture.h"

namespace {

using SFXAudioAtPositionInSequenceTest = SoundZoneFixture;

TEST_F(SFXAudioAtPositionInSequenceTest, PlaysRandomEntriesBackToBackUntilThePlayerLeaves) {
    device->clipLength = 0.5f;
    auto* zone = MakeZone<SFXAudioAtPositionInSequence>(
        {Entry("Sounds/SFX/SFX_Drip01"), Entry("Sounds/SFX/SFX_Drip02"), Entry("Sounds/SFX/SFX_Drip03")}, {0, 1});
    zone->CanTrigger = false;  // the sequence starts anyway
    zone->OnTriggerEnter(*localPlayer);
    ASSERT_EQ(device->started.size(), 1u);
    // Shorter than the 0.5 s clip, so the first entry is still playing.
    Seconds(0.3f);
    EXPECT_EQ(device->started.size(), 1u);
    Seconds(2.0f);
    EXPECT_GE(device->started.size(), 4u);
    for (const auto& played : device->started) EXPECT_NE(played.clip, "Sounds/SFX/SFX_Drip03");  // r < list size

    zone->OnTriggerEnter(*localPlayer);  // restarting keeps one sequence
    const size_t afterRestart = device->started.size();
    // Again less than one clip: a second sequence still running from before the restart would show
    // up here as an extra start.
    Seconds(0.4f);
    EXPECT_EQ(device->started.size(), afterRestart);

    zone->CanTrigger = true;
    zone->OnTriggerExit(*localPlayer);
    EXPECT_TRUE(manager->runningSources.empty());
    const size_t afterExit = device->started.size();
    Seconds(2.0f);
    EXPECT_EQ(device->started.size(), afterExit);
}

TEST_F(SFXAudioAtPositionInSequenceTest, EmptyListsEndTheSequenceAtOnce) {
    auto* zone = MakeZone<SFXAudioAtPositionInSequence>({}, {0});
    zone->OnTriggerEnter(*localPlayer);
    // With nothing to pick, the sequence must finish rather than wait or retry.
    EXPECT_FALSE(zone->audioSequence.IsRunning());
    Seconds(0.2f);
    EXPECT_TRUE(device->started.empty());
}

}  // namespace
