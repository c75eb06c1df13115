// One packaged clip played through SDL_mixer into SDL's disk audio driver: what reaches the
// output lasts as long as the clip and is clearly audible.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kClip = "Sounds/SFX/Minigames/Spaceship/SFX_LavaJarSuction";

TEST(SdlMixerRecording, APackagedClipReachesTheOutputWholeAndAudible) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.Path() / "output.raw";
    // The driver hint and the output path must both be set before the device opens, because the
    // disk driver picks its file at that moment.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    const engine::Resources resources(CLIENT_RESOURCE_DIR);
    float clipLength = 0;
    int frequency = 0, channels = 0;
    {
        auto device = audio::SdlMixerAudioDevice::Open(resources);
        ASSERT_NE(device, nullptr) << "the disk driver opens everywhere";
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        // The file holds raw samples without a header, so this check is what allows reading it
        // back as int16_t below.
        ASSERT_EQ(format, AUDIO_S16SYS);
        auto clip = device->LoadClip(kClip);
        ASSERT_NE(clip, nullptr);
        clipLength = clip->length;

        engine::Engine engine;
        auto* source = engine.CreateObject("Clip")->AddComponent<audio::AudioSource>();
        source->clip = kClip;
        source->clipData = clip;
        device->Start(*source);
        // The driver writes in real time; the clip's channel ends once it has been mixed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline keeps a stuck channel from hanging the test; the check after the loop then
        // reports it.
        while (Mix_Playing(-1) > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(Mix_Playing(-1), 0) << "the clip ended";
        device->Stop(*source);
    }  // closing the device writes out what it mixed
    unsetenv("SDL_DISKAUDIOFILE");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);

    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    // Two bytes make a sample, and a frame holds one sample for each channel.
    std::vector<int16_t> pcm((std::filesystem::file_size(file)) / 2);
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    const size_t frames = pcm.size() / static_cast<size_t>(channels);
    ASSERT_GT(frames, 0u);

    // The audible span: from the first to the last frame above -50 dB.
    constexpr int kThreshold = 104;
    // Starting values are crossed on purpose: if no frame passes the threshold, first stays above
    // last and the assertion after the loop fails.
    size_t first = frames, last = 0;
    int peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        // Only the first channel is measured. Taking the absolute value as int matters for -32768,
        // whose magnitude doesn't fit in 16 bits.
        const int v = std::abs(static_cast<int>(pcm[i * channels]));
        peak = std::max(peak, v);
        // -50 dB of full scale is 32768 × 10^(-50/20), about 103.6, hence 104.
        if (v > kThreshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    ASSERT_LT(first, last) << "something was heard";
    double sum = 0;
    // The first factor is a double, so the squares and their sum can't overflow an integer.
    // Silence before and after the sound is left out and doesn't lower the RMS.
    for (size_t i = first; i <= last; ++i) sum += double(pcm[i * channels]) * pcm[i * channels];
    const double rms = std::sqrt(sum / double(last - first + 1));
    const double span = double(last - first + 1) / frequency;
    // Decibels relative to full scale: an RMS of 1036 gives about -30, the lowest level accepted
    // below.
    const double rmsDb = 20 * std::log10(rms / 32768.0);
    std::cout << "recorded " << double(frames) / frequency << " s at " << frequency << " Hz, " << channels
              << " channels; audible " << span << " s of a " << clipLength << " s clip; peak " << peak << " ("
              << 20 * std::log10(peak / 32768.0) << " dBFS), RMS " << rms << " (" << rmsDb << " dBFS)\n";
    // Stored in the test report, so the measured values can be read even when the test passes.
    RecordProperty("audible_seconds", std::to_string(span));
    RecordProperty("rms_dbfs", std::to_string(rmsDb));
    // The tolerance works both ways: a clip cut short fails, and so does sound running on for more
    // than 50 ms.
    EXPECT_NEAR(span, clipLength, 0.05) << "the whole clip and nothing more";
    // 16000 is about half of full scale, roughly -6.2 dBFS.
    EXPECT_GT(peak, 16000) << "close to the clip's own level at full volume";
    EXPECT_GT(rmsDb, -30) << "not silent";
}

}  // namespace
