#pragma once
// Ogg Vorbis streams read without a sound device: their length from the headers and the last
// page, or the whole stream decoded to 16-bit samples.
#include <cstdint>
#include <optional>
#include <vector>

namespace audio {

// Seconds of sound in the stream; nullopt when the bytes are not an Ogg Vorbis stream.
std::optional<float> OggVorbisLength(const std::vector<uint8_t>& bytes);

struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

// The whole stream; nullopt when the bytes are not an Ogg Vorbis stream.
std::optional<DecodedSound> DecodeOggVorbis(const std::vector<uint8_t>& bytes);

}  // namespace audio
