#pragma once

// Expands DXT5 (BC3) blocks into RGBA pixels.

#include <cstddef>
#include <cstdint>

#include "platform/engine/Result.h"
#include "platform/render/Texture.h"

class Bc3Decoder {
public:
    Bc3Decoder() = delete;

    static constexpr std::size_t kBlockBytes = 16;

    // Bytes of the top level of a width x height image.
    static uint64_t ImageBytes(int width, int height);

    // The top level of a width x height image from data (at least ImageBytes long), rows from top.
    static engine::Result<render::Texture> Decode(const uint8_t* data, std::size_t length, int width, int height);
};
