// Clip lengths without a sound device: read from the packaged Ogg Vorbis file, they match what
// the mixer decodes from the same file, for a one-shot, a loop and a music track.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OggVorbis.h"
#include "platform/engine/Resources.h"

namespace {

const char* const kClips[] = {
    "Sounds/UI/UISFX_Click",
    "Sounds/SFX/Minigames/Spaceship/SFX_LavaJarSuction",
    "Sounds/SFX/SFX_SolarPanelCleanLoop",
    "Sounds/Music/MX_DressingRoom",
};

// Seconds of sound the mixer decodes from the file, on the dummy driver.
float MixerLength(const engine::Resources& resources, const std::string& path) {
    // SDL_RWFromConstMem reads this buffer in place without copying, so the bytes must stay alive
    // until the chunk is loaded.
    auto bytes = resources.LoadBytes(path);
    // Failure returns -1, which the caller's check for a length above zero turns into a test
    // failure.
    if (!bytes.IsOk()) return -1;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.Value().data(), static_cast<int>(bytes.Value().size()));
    // The 1 makes the mixer close the stream itself, on failure too, so no path here frees it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return -1;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The chunk is already converted to the device's format, so its byte count is divided by bytes
    // per frame and then by rate. With stereo 16-bit at 44,100 Hz a frame is 4 bytes, and 176,400
    // bytes give 1 s.
    const float length = float(chunk->alen) / float(channels * SDL_AUDIO_BITSIZE(format) / 8) / float(frequency);
    Mix_FreeChunk(chunk);
    return length;
}

class PackagedClipLength : public ::testing::Test {
protected:
    // The mixer can only load chunks while audio is open, since it converts them to the output
    // format, so every test in the fixture runs with an open dummy device.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    // Undoes SetUp in reverse order, and resets the driver hint so that later tests in the process
    // don't inherit the dummy driver.
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    engine::Resources resources{CLIENT_RESOURCE_DIR};
};

TEST_F(PackagedClipLength, WithoutADeviceAndWhileRecordingAClipLastsAsLongAsTheMixerDecodesIt) {
    audio::SilentAudioDevice silent(&resources);
    audio::RecordingAudioDevice recording;
    recording.resources = &resources;
    for (const char* path : kClips) {
        SCOPED_TRACE(path);
        const float decoded = MixerLength(resources, path);
        // Without this guard a failed decode would be compared as a length of -1 and hide the real
        // cause.
        ASSERT_GT(decoded, 0.0f);
        auto quiet = silent.LoadClip(path);
        auto recorded = recording.LoadClip(path);
        ASSERT_NE(quiet, nullptr);
        ASSERT_NE(recorded, nullptr);
        // Within a frame of the device's 1024-frame buffer of resampling slack.
        EXPECT_NEAR(quiet->length, decoded, 0.025f);
        // 1024 frames at 44,100 Hz last about 0.0232 s, just under the 0.025 s allowed.
        EXPECT_NEAR(recorded->length, decoded, 0.025f);
        EXPECT_EQ(quiet->path, path);
    }
}

TEST_F(PackagedClipLength, AClipThatIsNoSoundFile) {
    audio::SilentAudioDevice silent(&resources);
    // The two devices differ on a missing file: the silent one still hands out a clip, with length
    // 0, while the recording one returns null.
    auto none = silent.LoadClip("Sounds/UI/NoSuchClip");
    ASSERT_NE(none, nullptr) << "nothing is heard, so every clip exists";
    EXPECT_EQ(none->length, 0.0f);
    audio::RecordingAudioDevice recording;
    recording.resources = &resources;
    EXPECT_EQ(recording.LoadClip("Sounds/UI/NoSuchClip"), nullptr) << "a missing file is a missing clip";
    EXPECT_EQ(recording.LoadClip("Data/KnownSounds"), nullptr) << "a file that is not a sound";

    const std::vector<uint8_t> garbage(4096, 0x4f);
    EXPECT_FALSE(audio::OggVorbisLength(garbage).has_value());
    EXPECT_FALSE(audio::DecodeOggVorbis(garbage).has_value());
    EXPECT_FALSE(audio::OggVorbisLength({}).has_value());
    auto bytes = resources.LoadBytes("Sounds/UI/UISFX_Click");
    ASSERT_TRUE(bytes.IsOk());
    // Forty bytes keep a genuine start of the file but end before the headers are complete, unlike
    // the garbage above, which is wrong from the start.
    std::vector<uint8_t> head(bytes.Value().begin(), bytes.Value().begin() + 40);
    EXPECT_FALSE(audio::DecodeOggVorbis(head).has_value()) << "cut inside its headers";
}

}  // namespace
