/*
 * Turns running sources into 16-bit stereo by hand-stepped mixing. LoadClip decodes the whole file
 * into the clip's native data, Start makes a voice that shares that clip, and Advance resamples
 * the voices, sums them and appends the result to the output. Volume and pan are read at Start and
 * again only on Apply, so a change to a source is not heard before that call.
 */
#include "platform/audio/MixdownAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/OggVorbis.h"
#include "platform/engine/Resources.h"

namespace audio {

namespace {

// The mixer's steps: volume in 128ths, pan in 255ths per side.
float Quantised(float v, float steps) {
    // A value that is not finite becomes 0. With 128 steps, 0.3 gives 38.4, rounded to 38, so
    // 0.296875.
    return std::round((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * steps) / steps;
}

// The cast is valid only for clips whose native data holds a DecodedSound, as LoadClip makes it.
const DecodedSound* SoundOf(const AudioClip& clip) { return static_cast<const DecodedSound*>(clip.native.get()); }

}  // namespace

std::shared_ptr<AudioClip> MixdownAudioDevice::LoadClip(const std::string& path) {
    if (path.empty()) return nullptr;
    auto bytes = resources_.LoadBytes(path);
    if (!bytes.IsOk()) return nullptr;
    const std::optional<float> length = OggVorbisLength(bytes.Value());
    std::optional<DecodedSound> decoded = DecodeOggVorbis(bytes.Value());
    if (!length || !decoded) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->length = *length;
    clip->native = std::make_shared<DecodedSound>(std::move(*decoded));
    return clip;
}

// Pan only lowers the far side: at 0 both sides get the full volume, at 0.5 the right keeps it and
// the left gets 128/255 of it.
void MixdownAudioDevice::SetGains(Voice& voice, const AudioSource& source) {
    const float volume = Quantised(source.volume, 128);
    const float pan = std::isfinite(source.panStereo) ? std::clamp(source.panStereo, -1.0f, 1.0f) : 0.0f;
    voice.left = volume * Quantised(1.0f - std::max(0.0f, pan), 255);
    voice.right = volume * Quantised(1.0f + std::min(0.0f, pan), 255);
}

void MixdownAudioDevice::Start(AudioSource& source) {
    // One voice per source: starting again drops the old one, even if the new clip has nothing to
    // play.
    Stop(source);
    if (!source.clipData || !SoundOf(*source.clipData)) return;
    Voice voice;
    voice.source = engine::Ref<AudioSource>(&source);
    voice.clip = source.clipData;
    voice.loop = source.loop;
    if (stemOf) {
        voice.stem = stemOf(source.clipData->path);
        // Fills a new stem with silence up to now, so its frames line up with the output.
        stems_[voice.stem].resize(output_.size(), 0.0f);
        starts_[voice.stem].push_back(output_.size() / 2);
    }
    SetGains(voice, source);
    voices_[&source] = std::move(voice);
}

void MixdownAudioDevice::Stop(AudioSource& source) { voices_.erase(&source); }

void MixdownAudioDevice::Pause(AudioSource& source) {
    if (auto it = voices_.find(&source); it != voices_.end()) it->second.paused = true;
}

void MixdownAudioDevice::Resume(AudioSource& source) {
    if (auto it = voices_.find(&source); it != voices_.end()) it->second.paused = false;
}

void MixdownAudioDevice::Apply(AudioSource& source) {
    if (auto it = voices_.find(&source); it != voices_.end()) SetGains(it->second, source);
}

void MixdownAudioDevice::Sweep() {
    for (auto it = voices_.begin(); it != voices_.end();) it = it->second.source ? std::next(it) : voices_.erase(it);
}

void MixdownAudioDevice::Advance(double seconds) {
    // Written this way round so that NaN is refused as well.
    if (!(seconds > 0)) return;
    time_ += seconds;
    // Rounds the total time, not each step, so short steps add up: two of 0.00001 s come to 0.441
    // and then 0.882 frames, and the second yields one.
    const size_t target = static_cast<size_t>(std::llround(time_ * kRate));
    const size_t from = output_.size() / 2;
    if (target <= from) return;
    const size_t frames = target - from;
    std::vector<float> mix(frames * 2, 0.0f);
    // All stems grow before mixing, silent ones too, which keeps them as long as the output and
    // the stem pointers below valid.
    for (auto& [name, stem] : stems_) stem.resize(target * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const DecodedSound& sound = *SoundOf(*v.clip);
        const size_t length = sound.samples.size() / static_cast<size_t>(sound.channels);
        // Clip frames per output frame: a 22050 Hz clip moves on by 0.5.
        const double step = double(sound.rate) / kRate;
        float* stem = v.stem.empty() || !stemOf ? nullptr : stems_[v.stem].data() + from * 2;
        bool ended = length == 0;
        // A paused voice adds nothing and keeps its position.
        for (size_t i = 0; i < frames && !ended && !v.paused; ++i) {
            const size_t a = static_cast<size_t>(v.position);
            const double t = v.position - double(a);
            // Position 2.25 blends 0.75 of frame 2 with 0.25 of frame 3. After the last frame a
            // loop blends into frame 0, while other clips hold the last one.
            const size_t b = a + 1 < length ? a + 1 : (v.loop ? 0 : a);
            auto at = [&](size_t frame, int channel) {
                // The min lets a mono clip feed both sides from its one channel.
                return float(sound.samples[frame * size_t(sound.channels) +
                                           size_t(std::min(channel, sound.channels - 1))]) /
                       32768.0f;
            };
            const float l = float((1 - t) * at(a, 0) + t * at(b, 0));
            const float r = float((1 - t) * at(a, 1) + t * at(b, 1));
            mix[i * 2] += l * v.left;
            mix[i * 2 + 1] += r * v.right;
            if (stem) {
                stem[i * 2] += l * v.left;
                stem[i * 2 + 1] += r * v.right;
            }
            v.position += step;
            if (v.position >= double(length)) {
                // Keeps the overshoot, so the loop stays in time: 100.5 in a clip of 100 frames
                // becomes 0.5.
                if (v.loop)
                    v.position = std::fmod(v.position, double(length));
                else
                    ended = true;
            }
        }
        it = ended ? voices_.erase(it) : std::next(it);
    }
    output_.reserve(target * 2);
    for (float s : mix) {
        const float scaled = std::round(s * 32768.0f);
        // Counted before clamping; a sum of exactly 1.0 scales to 32768 and already counts.
        if (scaled > 32767.0f || scaled < -32768.0f) ++clipped_;
        output_.push_back(static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f)));
    }
}

}  // namespace audio
