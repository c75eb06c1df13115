/*
 * Reads Ogg Vorbis data held in memory through stb_vorbis, either for its duration alone or for
 * all its samples. Both functions check the size first, because the library takes the length as an
 * int, and both answer a failure with nullopt.
 */
#include "platform/audio/OggVorbis.h"

#include <cstdlib>
#include <limits>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace audio {

namespace {

bool Fits(const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && bytes.size() <= static_cast<size_t>(std::numeric_limits<int>::max());
}

}  // namespace

std::optional<float> OggVorbisLength(const std::vector<uint8_t>& bytes) {
    if (!Fits(bytes)) return std::nullopt;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const unsigned int frames = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    if (info.sample_rate == 0) return std::nullopt;
    // Divided in double because a float holds whole numbers exactly only up to 2^24. 66150 frames
    // at 44100 Hz give 1.5.
    return static_cast<float>(static_cast<double>(frames) / info.sample_rate);
}

std::optional<DecodedSound> DecodeOggVorbis(const std::vector<uint8_t>& bytes) {
    if (!Fits(bytes)) return std::nullopt;
    int channels = 0, rate = 0;
    short* output = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || !output || channels <= 0 || rate <= 0) {
        // The buffer may still be null here, which free accepts.
        std::free(output);
        return std::nullopt;
    }
    DecodedSound sound;
    sound.rate = rate;
    sound.channels = channels;
    // A frame has one sample per channel, so 3 stereo frames are 6 values.
    sound.samples.assign(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(output);
    return sound;
}

}  // namespace audio
