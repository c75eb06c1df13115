/*
 * Decodes BC3 data on the CPU, one 16-byte block for each 4x4 square of pixels. Decode checks the
 * size and length first, then has DecodeBlock expand each block into a reused 16-pixel array and
 * copies that into the texture. Blocks are stored row by row from the top left.
 */
#include "core/assets/textures/Bc3Decoder.h"

#include <array>
#include <string>

namespace {

// Widens each channel to 8 bits by repeating its top bits in the low ones, so the full range is
// reached: a 5-bit 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
render::Pixel From565(uint16_t c) {
    auto expand = [](unsigned v, unsigned bits) {
        return static_cast<uint8_t>((v << (8 - bits)) | (v >> (2 * bits - 8)));
    };
    return {expand((c >> 11) & 0x1F, 5), expand((c >> 5) & 0x3F, 6), expand(c & 0x1F, 5), 255};
}

// Weighted average rounded to nearest by adding half the total; wa and wb must add up to total.
// Mixing 255 and 0 with weights 6 and 1 gives 1533 / 7 = 219.
uint8_t Mix(unsigned a, unsigned b, unsigned wa, unsigned wb, unsigned total) {
    return static_cast<uint8_t>((a * wa + b * wb + total / 2) / total);
}

void DecodeBlock(const uint8_t* block, std::array<render::Pixel, 16>& out) {
    // Alpha: two end points and 16 3-bit indices.
    std::array<uint8_t, 8> alpha{};
    alpha[0] = block[0];
    alpha[1] = block[1];
    // The order of the end points selects the palette: a larger first one gives six blends between
    // them, otherwise (equal included) four blends plus fixed 0 and 255.
    if (alpha[0] > alpha[1]) {
        for (unsigned i = 1; i < 7; ++i) alpha[i + 1] = Mix(alpha[0], alpha[1], 7 - i, i, 7);
    } else {
        for (unsigned i = 1; i < 5; ++i) alpha[i + 1] = Mix(alpha[0], alpha[1], 5 - i, i, 5);
        alpha[6] = 0;
        alpha[7] = 255;
    }
    // Gathers bytes 2 to 7 into a 48-bit little-endian number, so pixel 0's index is in the lowest
    // three bits of byte 2.
    uint64_t alphaBits = 0;
    for (int i = 5; i >= 0; --i) alphaBits = (alphaBits << 8) | block[2 + i];

    // Colour: two RGB565 end points, always four colours in this format.
    uint16_t c0 = static_cast<uint16_t>(block[8] | (block[9] << 8));
    uint16_t c1 = static_cast<uint16_t>(block[10] | (block[11] << 8));
    std::array<render::Pixel, 4> colour{From565(c0), From565(c1), {}, {}};
    colour[2] = {Mix(colour[0].r, colour[1].r, 2, 1, 3), Mix(colour[0].g, colour[1].g, 2, 1, 3),
                 Mix(colour[0].b, colour[1].b, 2, 1, 3), 255};
    colour[3] = {Mix(colour[0].r, colour[1].r, 1, 2, 3), Mix(colour[0].g, colour[1].g, 1, 2, 3),
                 Mix(colour[0].b, colour[1].b, 1, 2, 3), 255};
    uint32_t colourBits = static_cast<uint32_t>(block[12]) | (static_cast<uint32_t>(block[13]) << 8) |
                          (static_cast<uint32_t>(block[14]) << 16) | (static_cast<uint32_t>(block[15]) << 24);

    // Pixels run row by row from the block's top left, lowest index bits first.
    for (unsigned i = 0; i < 16; ++i) {
        render::Pixel p = colour[(colourBits >> (2 * i)) & 3];
        p.a = alpha[(alphaBits >> (3 * i)) & 7];
        out[i] = p;
    }
}

}  // namespace

uint64_t Bc3Decoder::ImageBytes(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    // Rounds up to whole blocks: 5x5 needs 2x2 blocks, 64 bytes. Widening before the addition
    // avoids int overflow.
    uint64_t blocksX = (static_cast<uint64_t>(width) + 3) / 4;
    uint64_t blocksY = (static_cast<uint64_t>(height) + 3) / 4;
    return blocksX * blocksY * kBlockBytes;
}

engine::Result<render::Texture> Bc3Decoder::Decode(const uint8_t* data, std::size_t length, int width, int height) {
    using R = engine::Result<render::Texture>;
    if (width <= 0 || height <= 0 || width > render::Texture::kMaxSide || height > render::Texture::kMaxSide) {
        return R::Fail("A " + std::to_string(width) + "x" + std::to_string(height) + " texture cannot be made");
    }
    uint64_t needed = ImageBytes(width, height);
    // Only a shortage is refused; bytes beyond the top level are ignored.
    if (length < needed) {
        return R::Fail("The DXT5 data holds " + std::to_string(length) + " bytes; a " + std::to_string(width) + "x" +
                       std::to_string(height) + " image needs " + std::to_string(needed));
    }
    render::Texture texture(width, height);
    std::array<render::Pixel, 16> pixels;
    const int blocksX = (width + 3) / 4;
    const int blocksY = (height + 3) / 4;
    for (int by = 0; by < blocksY; ++by) {
        for (int bx = 0; bx < blocksX; ++bx) {
            DecodeBlock(data + (static_cast<std::size_t>(by) * blocksX + bx) * kBlockBytes, pixels);
            for (int y = 0; y < 4; ++y) {
                // When a side isn't a multiple of 4, the edge blocks pass coordinates beyond the
                // image to Set: a width of 5 gives x up to 7.
                for (int x = 0; x < 4; ++x) texture.Set(bx * 4 + x, by * 4 + y, pixels[y * 4 + x]);
            }
        }
    }
    return R::Ok(std::move(texture));
}
