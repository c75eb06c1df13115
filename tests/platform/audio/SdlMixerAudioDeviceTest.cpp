/*
 * Exercises the SDL_mixer device from loading to silencing, with SDL's dummy driver in place of
 * real output. WAV files are built in memory and written to a temporary resource folder, so the
 * test needs no packaged sounds. A clip loaded from there is attached to a source, which is
 * started, changed, stopped and finally destroyed while playing. The playback half mostly checks
 * that these calls complete, as nothing reads the output.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "tests/support/TempDir.h"

namespace {

// WAV fields are little-endian whatever the host, so bytes go out lowest first: 22050 is 0x5622
// and becomes 22 56.
void Put16(std::vector<uint8_t>& b, uint16_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

// A mono 16-bit 22,050 Hz WAV of the given length.
std::vector<uint8_t> Wav(float seconds) {
    const uint32_t frames = static_cast<uint32_t>(22050 * seconds);
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after this field: 36 header bytes plus the samples. Half a
    // second is 11,025 frames, so 22,050 data bytes and a size of 22,086.
    Put32(b, 36 + frames * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 22050);
    // Bytes per second: 22,050 frames of 2 bytes each.
    Put32(b, 44100);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, frames * 2);
    // A square wave that flips sign every 25 frames, so one period is 50 frames, or 441 Hz.
    for (uint32_t i = 0; i < frames; ++i) Put16(b, static_cast<uint16_t>((i / 25) % 2 ? 8000 : -8000));
    return b;
}

TEST(SdlMixerAudioDevice, DecodesClipsFromResourcesAndPlaysThem) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Sounds");
    const auto wav = Wav(0.5f);
    std::ofstream(dir.Path() / "Sounds" / "Beep.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(dir.Path() / "Sounds" / "Broken.wav", std::ios::binary) << "RIFF not really";

    engine::Resources resources(dir.Path().string());
    auto device = audio::SdlMixerAudioDevice::Open(resources);
    if (!device) GTEST_SKIP() << "no audio output here";

    EXPECT_EQ(device->LoadClip("Sounds/Missing"), nullptr);
    EXPECT_EQ(device->LoadClip("Sounds/Broken"), nullptr);
    // A path that climbs out of the resource folder must load nothing.
    EXPECT_EQ(device->LoadClip("../etc/passwd"), nullptr);
    auto clip = device->LoadClip("Sounds/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);

    engine::Engine engine;
    auto* source = engine.CreateObject("Beep")->AddComponent<audio::AudioSource>();
    source->clip = "Sounds/Beep";
    source->clipData = clip;
    source->loop = true;
    device->Start(*source);
    source->volume = 0.3f;
    source->panStereo = -0.5f;
    device->Apply(*source);
    device->Stop(*source);
    // Stopping a source that no longer plays must be harmless.
    device->Stop(*source);

    // A looping source destroyed while it plays is silenced on the next sweep.
    device->Start(*source);
    engine::Destroy(&source->GetGameObject());
    engine.Step(0.02f);
    device->Sweep();
    // A second sweep has to cope with the voice already being gone.
    device->Sweep();
}

}  // namespace
