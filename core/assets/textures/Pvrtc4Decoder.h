#pragma once

// Expands PVRTC 4-bit-per-pixel blocks (with alpha) into RGBA pixels. The image's sides are
// powers of two; blocks are stored in Morton order, each a 32-bit modulation word then a 32-bit
// colour word, and the two colours are upscaled bilinearly between block centres.

#include <cstddef>
#include <cstdint>

#include "platform/engine/Result.h"
#include "platform/render/Texture.h"

class Pvrtc4Decoder {
public:
    Pvrtc4Decoder() = delete;

    static constexpr std::size_t kBlockBytes = 8;

    // Bytes of the top level of a width x height image (at least 2 x 2 blocks), 0 when no such
    // image exists.
    static uint64_t ImageBytes(int width, int height);

    // The top level of a width x height image from data (at least ImageBytes long), rows from top.
    static engine::Result<render::Texture> Decode(const uint8_t* data, std::size_t length, int width, int height);
};
