/*
 * Plays clips through SDL_mixer and keeps a map from each started source to the mixer channel it
 * was given. Start adds entries, while Stop and Sweep remove them. A channel can finish or be
 * reused without the map being told, so ChannelOf checks an entry against the mixer before other
 * methods act on it. Open sets up SDL audio and the mixer before it constructs the device, and the
 * destructor shuts both down.
 */
#include "platform/audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/audio/OggVorbis.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace audio {

namespace {

// Limit on sounds playing at once; a Start beyond it goes unheard.
constexpr int kChannels = 64;

// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Looks for a sound server or an ALSA playback device before SDL opens a driver, so that a
// machine without either gets one line instead of the ALSA library's own complaints.
bool SoundOutputMayExist() {
    // A driver or server chosen explicitly may need no local device node, so the checks below are
    // skipped.
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) || std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        if (Exists(dir / "pulse" / "native") || Exists(dir / "pipewire-0")) return true;
    }
    std::error_code ec;
    // The error code overloads do not throw: a missing or unreadable directory sets ec, which ends
    // the loop.
    for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // ALSA ends the name of a playback node in p and of a capture node in c, so pcmC0D0p
        // counts and pcmC0D0c does not.
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(const engine::Resources& resources) {
    if (!SoundOutputMayExist()) {
        engine::Log::Write(engine::LogLevel::Warning, "No audio output: no sound device or sound server found");
        return nullptr;
    }
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Write(engine::LogLevel::Warning, std::string("No audio output: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // The mixer always mixes 44.1 kHz stereo, the rate the packaged loops are stored at, and SDL
    // converts its continuous output for the device: a loop is never resampled on its own.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        engine::Log::Write(engine::LogLevel::Warning, std::string("No audio output: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // 16-bit stereo gives 2 * 2 = 4 bytes. The lower bounds of 1 keep LoadClip from dividing by
    // zero.
    const int bytesPerFrame = std::max(1, channels) * std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(resources, frequency, bytesPerFrame));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(const engine::Resources& resources, int frequency, int bytesPerFrame)
    : resources_(resources), frequency_(frequency), bytesPerFrame_(bytesPerFrame) {}

// Sounds stop before the device closes, and the SDL subsystem goes last because the mixer runs on
// it.
SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null when the bytes cannot be loaded or decoded. Where the length comes from the decoded
// size, 176400 bytes at 4 bytes a frame and 44100 Hz make 1 second.
std::shared_ptr<AudioClip> SdlMixerAudioDevice::LoadClip(const std::string& path) {
    auto bytes = resources_.LoadBytes(path);
    if (!bytes.IsOk() || bytes.Value().empty() ||
        bytes.Value().size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    const auto& data = bytes.Value();
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands rw to the mixer, which closes it on failure too. The chunk owns its decoded
    // samples and does not need the file bytes afterwards.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        engine::Log::Write(engine::LogLevel::Warning, "Audio clip not decoded: " + path + ": " + Mix_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    // The length the file gives, the same with or without a device; what the mixer decoded for
    // any other format.
    if (const std::optional<float> length = OggVorbisLength(data))
        clip->length = *length;
    else
        clip->length = frequency_ > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(bytesPerFrame_) /
                                            static_cast<float>(frequency_)
                                      : 0.0f;
    // The deleter travels with the pointer, so the chunk is freed when the last owner of native
    // lets go.
    clip->native = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    return clip;
}

// Gives -1 unless the recorded channel is still busy with this source's chunk. Mix_Playing counts
// a paused channel as playing, which is how Resume finds it again.
int SdlMixerAudioDevice::ChannelOf(const AudioSource& source) const {
    auto it = channels_.find(&source);
    if (it == channels_.end()) return -1;
    // A channel that finished may since play another source.
    const auto* chunk = source.clipData ? static_cast<Mix_Chunk*>(source.clipData->native.get()) : nullptr;
    const int channel = it->second.channel;
    if (!chunk || !Mix_Playing(channel) || Mix_GetChunk(channel) != chunk) return -1;
    return channel;
}

void SdlMixerAudioDevice::Start(AudioSource& source) {
    Stop(source);
    auto* chunk = source.clipData ? static_cast<Mix_Chunk*>(source.clipData->native.get()) : nullptr;
    if (!chunk) return;
    // The first -1 asks for any free channel; a loop count of -1 repeats without end and 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one is not heard
    // A source whose sound ended may still have an entry for this channel. If it shares this clip,
    // the chunk test in ChannelOf could not tell the two apart, and stopping the old source would
    // silence the new one.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second.channel == channel ? channels_.erase(it) : std::next(it);
    // The Ref lets Sweep see that the source is gone; the raw pointer serves only as a key and is
    // not dereferenced.
    channels_[&source] = Voice{engine::Ref<AudioSource>(&source), channel};
    // The mixer keeps a channel's volume from its previous sound, so this source's own settings
    // must follow at once.
    Apply(source);
}

void SdlMixerAudioDevice::Stop(AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel >= 0) Mix_HaltChannel(channel);
    channels_.erase(&source);
}

void SdlMixerAudioDevice::Pause(AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioDevice::Resume(AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioDevice::Apply(AudioSource& source) {
    const int channel = ChannelOf(source);
    if (channel < 0) return;
    // clamp would let NaN through, so a volume that is not finite plays as silence.
    const float v = std::isfinite(source.volume) ? std::clamp(source.volume, 0.0f, 1.0f) : 0.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    const float pan = std::isfinite(source.panStereo) ? std::clamp(source.panStereo, -1.0f, 1.0f) : 0.0f;
    // Only the side opposite the pan gets quieter: 0.5 gives left 128 and right 255, and 0 leaves
    // both at 255.
    Mix_SetPanning(channel, Byte(1.0f - std::max(0.0f, pan)), Byte(1.0f + std::min(0.0f, pan)));
}

void SdlMixerAudioDevice::Sweep() {
    for (auto it = channels_.begin(); it != channels_.end();) {
        // A live source keeps its entry even after its sound has ended; ChannelOf reports -1 for
        // it then.
        if (it->second.source) {
            ++it;
            continue;
        }
        // The source's object went away while it played: the channel still holds its chunk.
        if (Mix_Playing(it->second.channel)) Mix_HaltChannel(it->second.channel);
        it = channels_.erase(it);
    }
}

}  // namespace audio
