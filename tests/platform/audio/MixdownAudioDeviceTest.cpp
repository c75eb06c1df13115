// The offline mix: sources sum at their volume and pan as the mixer sums them, a loop goes on
// until stopped, a one-shot ends with its clip, and sums beyond 16 bits are clamped and counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixdownAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace {

constexpr const char* kOneShot = "Sounds/SFX/Minigames/Spaceship/SFX_LavaJarSuction";
constexpr const char* kLoop = "Sounds/SFX/SFX_SolarPanelCleanLoop";

struct Span {
    int left = 0, right = 0;
};

Span PeakOf(const audio::MixdownAudioDevice& d, double from, double to) {
    Span s;
    const auto& out = d.Output();
    const size_t a = size_t(from * audio::MixdownAudioDevice::kRate), b = std::min(out.size() / 2, size_t(to * 44100));
    for (size_t i = a; i < b; ++i) {
        s.left = std::max(s.left, std::abs(int(out[i * 2])));
        s.right = std::max(s.right, std::abs(int(out[i * 2 + 1])));
    }
    return s;
}

struct Bench {
    engine::Engine e;
    engine::Resources resources{CLIENT_RESOURCE_DIR};
    audio::MixdownAudioDevice device{resources};
    audio::AudioSource* Source(const char* clip, float volume, float pan = 0, bool loop = false) {
        auto* s = e.CreateObject(clip)->AddComponent<audio::AudioSource>();
        s->clip = clip;
        s->clipData = device.LoadClip(clip);
        s->volume = volume;
        s->panStereo = pan;
        s->loop = loop;
        return s;
    }
};

TEST(MixdownAudioDevice, VolumePanLengthAndLoop) {
    Bench b;
    auto* full = b.Source(kOneShot, 1);
    ASSERT_NE(full->clipData, nullptr);
    const float length = full->clipData->length;
    ASSERT_GT(length, 0.5f);
    b.device.Start(*full);
    b.device.Advance(length + 0.5);
    const Span alone = PeakOf(b.device, 0, length);
    EXPECT_GT(alone.left, 8000);
    EXPECT_EQ(alone.left, alone.right) << "centred";
    EXPECT_EQ(PeakOf(b.device, length + 0.05, length + 0.5).left, 0) << "a one-shot ends with its clip";

    // The same clip at half volume, hard right: half as loud on the right, silent on the left.
    auto* right = b.Source(kOneShot, 0.5f, 1);
    b.device.Start(*right);
    const double at = length + 0.5;
    b.device.Advance(length + 0.5);
    const Span half = PeakOf(b.device, at, at + length);
    EXPECT_EQ(half.left, 0);
    EXPECT_NEAR(half.right, alone.right / 2.0, alone.right * 0.02);

    // A loop plays on past its length until stopped; the same voice started twice plays once.
    auto* loop = b.Source(kLoop, 1, 0, true);
    b.device.Start(*loop);
    b.device.Start(*loop);
    const double loopAt = b.device.Output().size() / 2.0 / 44100;
    const float loopLength = loop->clipData->length;
    b.device.Advance(loopLength * 2.5);
    EXPECT_GT(PeakOf(b.device, loopAt + loopLength * 2, loopAt + loopLength * 2.5).left, 1000);
    b.device.Stop(*loop);
    b.device.Advance(0.5);
    EXPECT_EQ(PeakOf(b.device, loopAt + loopLength * 2.5 + 0.01, loopAt + loopLength * 2.5 + 0.5).left, 0);
    EXPECT_EQ(b.device.ClippedSamples(), 0u);
}

TEST(MixdownAudioDevice, SumsBeyondFullScaleAreClampedAndCountedAndStemsStaySeparate) {
    Bench b;
    b.device.stemOf = [](const std::string& clip) { return clip == kLoop ? "loop" : "other"; };
    audio::AudioSource* sources[4];
    for (auto*& s : sources) {
        s = b.Source(kLoop, 1, 0, true);
        b.device.Start(*s);
    }
    b.device.Advance(1);
    EXPECT_GT(b.device.ClippedSamples(), 0u) << "four copies of a loud loop exceed 16 bits";
    int peak = 0;
    for (int16_t v : b.device.Output()) peak = std::max(peak, std::abs(int(v)));
    EXPECT_EQ(peak, 32768);
    ASSERT_EQ(b.device.Stems().count("loop"), 1u);
    float stemPeak = 0;
    for (float v : b.device.Stems().at("loop")) stemPeak = std::max(stemPeak, std::abs(v));
    EXPECT_GT(stemPeak, 1.0f) << "the stem keeps the unclamped sum";
    EXPECT_EQ(b.device.StemStarts().at("loop").size(), 4u);
    // A source destroyed while it plays is silenced by the next sweep.
    for (auto* s : sources) b.e.Destroy(&s->GetGameObject());
    b.e.Step(0.016f);
    b.device.Sweep();
    b.device.Advance(0.5);
    const size_t n = b.device.Output().size();
    for (size_t i = n - 1000; i < n; ++i) ASSERT_EQ(b.device.Output()[i], 0);
}

}  // namespace
