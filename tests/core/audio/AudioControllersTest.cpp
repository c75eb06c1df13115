/*
 * Places audio sources at chosen points and checks the volume and stereo pan written to them for a
 * listener at the origin, then steps volume fades by hand to check their ramp and completion. A
 * helper builds a source entry with a near distance of 12 and a far distance of 25, and most
 * expected numbers derive from those two. The controllers are called directly with the entry, so
 * no engine frame has to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/audio/AudioFadeController.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

struct Controllers : ::testing::Test {
    engine::Engine engine;
    AudioManager* manager = nullptr;
    void SetUp() override {
        manager = AudioManager::Instance();
        // Full effect volume leaves distance and volumeScale as the only factors in the first
        // volume checks.
        manager->SetVolumeForAudioType(AudioType::Effect, 1);
    }
    AudioManagerSource Entry(engine::Vector3 at, bool positional = true) {
        auto* go = engine.CreateObject("Sound");
        go->GetTransform().SetPosition(at);
        AudioManagerSource e;
        e.audioSource = go->AddComponent<audio::AudioSource>();
        e.minDistance = 12;
        e.maxDistance = 25;
        e.isPositional = positional;
        return e;
    }
};

TEST_F(Controllers, DropoffFollowsTheSquaredDistanceBetweenMinAndMax) {
    // (384.5 - 144) / (625 - 144) is 0.5, so the volume is halved at about 19.6 units. A falloff
    // in plain distance would be halfway at 18.5.
    const float halfway = std::sqrt((144.0f + 625.0f) / 2);
    struct Case {
        engine::Vector3 at;
        bool positional;
        float volumeScale;
        float expected;
    } cases[] = {
        {{12, 0, 0}, true, 1, 1},
        {{0, 0, 25}, true, 1, 0},
        {{0, 30, 0}, true, 1, 0},
        {{halfway, 0, 0}, true, 1, 0.5f},
        {{0, 0, halfway}, true, 0.4f, 0.2f},
        {{90, 0, 0}, false, 0.4f, 0.4f},
    };
    for (const auto& c : cases) {
        auto e = Entry(c.at, c.positional);
        e.volumeScale = c.volumeScale;
        manager->dropoffController.UpdateAudioDropoff(*manager, e, {0, 0, 0});
        EXPECT_NEAR(e.audioSource->volume, c.expected, 1e-5) << c.at.x << "," << c.at.y << "," << c.at.z;
    }
    // One unit away is inside the near distance, so the falloff factor is 1 and the expected 0.5
    // comes from the effect volume alone.
    manager->SetVolumeForAudioType(AudioType::Effect, 0.5f);
    auto e = Entry({1, 0, 0});
    manager->dropoffController.UpdateAudioDropoff(*manager, e, {0, 0, 0});
    EXPECT_FLOAT_EQ(e.audioSource->volume, 0.5f);
}

TEST_F(Controllers, PanningFollowsTheSideBeyondTheMinDistance) {
    // Only the sideways offset counts: x = 14 gives (14 - 12) / (25 - 12) = 2/13, and the pan
    // stops at 1 or -1 beyond 25. The point (3, 0, 20) is farther than 12 away yet stays centred,
    // because its x is below 12.
    struct Case {
        engine::Vector3 at;
        bool positional;
        float expected;
    } cases[] = {
        {{14, 0, 0}, true, 2.0f / 13}, {{-14, 0, 0}, true, -2.0f / 13}, {{12, 0, 0}, true, 0},
        {{40, 0, 0}, true, 1},         {{-40, 0, 0}, true, -1},         {{0, 0, 30}, true, 0},
        {{3, 0, 20}, true, 0},         {{-3, 0, 20}, true, 0},          {{20, 0, 0}, false, 0},
    };
    for (const auto& c : cases) {
        auto e = Entry(c.at, c.positional);
        // Starting from 0.9 makes the zero cases prove that the controller writes 0, also for a
        // non-positional source, and does not just leave the pan alone.
        e.audioSource->panStereo = 0.9f;
        manager->panningController.UpdatePanning(e, {0, 0, 0});
        EXPECT_NEAR(e.audioSource->panStereo, c.expected, 1e-5) << c.at.x << "," << c.at.z;
    }
}

TEST_F(Controllers, EqualMinAndMaxDistancesStayDefined) {
    auto e = Entry({0, 0, 13});
    // Equal distances make the span zero, and a plain division by it would give infinity or NaN.
    e.minDistance = e.maxDistance = 12;
    manager->dropoffController.UpdateAudioDropoff(*manager, e, {0, 0, 0});
    manager->panningController.UpdatePanning(e, {0, 0, 0});
    EXPECT_EQ(e.audioSource->volume, 0);
    EXPECT_EQ(e.audioSource->panStereo, 0);
    auto near = Entry({0, 0, 5});
    near.minDistance = near.maxDistance = 12;
    manager->dropoffController.UpdateAudioDropoff(*manager, near, {0, 0, 0});
    EXPECT_EQ(near.audioSource->volume, 1);
}

TEST_F(Controllers, FaderRampsLinearlyAndCompletesOnce) {
    auto e = Entry({});
    int completions = 0;
    AudioVolumeFader fader(e.audioSource.Get(), 1.0f, 0.2f, 1.0f, [&] { ++completions; });
    EXPECT_FLOAT_EQ(e.audioSource->volume, 0.2f);
    std::vector<float> seen;
    // An update applies the volume for the time elapsed before it: the first still gives 0.2, the
    // second 0.2 + 0.25 * 0.8 = 0.4, and the fifth reaches 1.0.
    for (int i = 0; i < 5; ++i) {
        fader.UpdateFade(0.25f);
        seen.push_back(e.audioSource->volume);
    }
    EXPECT_NEAR(seen[0], 0.2f, 1e-6);
    EXPECT_NEAR(seen[1], 0.4f, 1e-6);
    EXPECT_NEAR(seen[3], 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(seen[4], 1.0f);
    EXPECT_TRUE(fader.GetIsDone());
    fader.UpdateFade(0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Controllers, ZeroLengthAndOrphanedFadesCompleteOnTheirFirstUpdate) {
    auto e = Entry({});
    int completions = 0;
    AudioVolumeFader instant(e.audioSource.Get(), 0.0f, 0.3f, 0.9f, [&] { ++completions; });
    instant.UpdateFade(0.02f);
    EXPECT_FLOAT_EQ(e.audioSource->volume, 0.9f);
    EXPECT_EQ(completions, 1);

    auto gone = Entry({});
    AudioVolumeFader orphan(gone.audioSource.Get(), 2.0f, 0.3f, 0.9f, [&] { ++completions; });
    // The completion has to run even though the source is gone, or code waiting for the end of the
    // fade would wait forever.
    engine::Destroy(&gone.audioSource->GetGameObject());
    orphan.UpdateFade(0.02f);
    EXPECT_TRUE(orphan.GetIsDone());
    EXPECT_EQ(completions, 2);
}

TEST_F(Controllers, FadeListDropsAFadeTheUpdateAfterItsCompletion) {
    AudioFadeController fades;
    // A null source queues nothing and its callback is not run.
    fades.FadeAudioSource(nullptr, 1, 0, 1, [] { FAIL() << "no source, no completion"; });
    EXPECT_TRUE(fades.fadesInProcess.empty());

    auto e = Entry({});
    int completions = 0;
    fades.FadeAudioSource(e.audioSource.Get(), 1, 0, 0, [&] { ++completions; });
    fades.FadeAudioSource(e.audioSource.Get(), 1, 0, 0, {});  // no completion given
    // Both zero-length fades finish here but stay listed, hence the count of 2. The next update
    // removes them without calling the completion again.
    fades.UpdateAudioFades(0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fades.fadesInProcess.size(), 2u);
    fades.UpdateAudioFades(0.02f);
    EXPECT_TRUE(fades.fadesInProcess.empty());
    EXPECT_EQ(completions, 1);
}

}  // namespace
