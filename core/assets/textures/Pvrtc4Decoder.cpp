/*
 * Checks the image size and data length, then computes each pixel on its own. A pixel takes
 * colours A and B from the four blocks whose centres surround it, blends each set into one colour,
 * and mixes the two by the 2-bit modulation value of the block it lies in. Twiddle needs
 * power-of-two sides, which ImageBytes enforces before a block is read.
 */
#include "core/assets/textures/Pvrtc4Decoder.h"

#include <algorithm>
#include <string>

namespace {

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Colours of a block: 5-bit red, green and blue, 4-bit alpha.
struct Colour5 {
    int r = 0, g = 0, b = 0, a = 0;
};

// Bit 15 marks an opaque colour with 4 bits of blue; otherwise red and green have 4 bits and blue
// 3. Short fields are widened to 5 bits by repeating their top bits below, so full stays full:
// blue 0xE gives 0x1C | 3 = 31. Bit 0 is masked out, as it selects the modulation mode.
Colour5 ColourA(uint32_t word) {
    if (word & 0x8000u) {
        return {static_cast<int>((word >> 10) & 0x1F), static_cast<int>((word >> 5) & 0x1F),
                static_cast<int>((word & 0x1E) | ((word & 0x1E) >> 4)), 0xF};
    }
    return {static_cast<int>(((word & 0xF00) >> 7) | ((word & 0xF00) >> 11)),
            static_cast<int>(((word & 0xF0) >> 3) | ((word & 0xF0) >> 7)),
            static_cast<int>(((word & 0xE) << 1) | ((word & 0xE) >> 2)), static_cast<int>((word & 0x7000) >> 11)};
}

// The upper half has bit 31 as its opaque flag and one more bit of blue than ColourA. The 3-bit
// alpha is only doubled, so it tops out at 14.
Colour5 ColourB(uint32_t word) {
    if (word & 0x80000000u) {
        return {static_cast<int>((word >> 26) & 0x1F), static_cast<int>((word >> 21) & 0x1F),
                static_cast<int>((word >> 16) & 0x1F), 0xF};
    }
    return {static_cast<int>(((word & 0xF000000) >> 23) | ((word & 0xF000000) >> 27)),
            static_cast<int>(((word & 0xF00000) >> 19) | ((word & 0xF00000) >> 23)),
            static_cast<int>(((word & 0xF0000) >> 15) | ((word & 0xF0000) >> 19)),
            static_cast<int>((word & 0x70000000) >> 27)};
}

// Block index of (x, y) in Morton order: y takes the even bits, x the odd ones, and what is left
// of the longer side goes above them.
std::size_t Twiddle(unsigned x, unsigned y, unsigned blocksX, unsigned blocksY) {
    const unsigned shorter = std::min(blocksX, blocksY);
    std::size_t index = 0;
    unsigned shift = 0;
    for (unsigned bit = 1; bit < shorter; bit <<= 1, ++shift) {
        if (y & bit) index |= std::size_t{1} << (2 * shift);
        if (x & bit) index |= std::size_t{1} << (2 * shift + 1);
    }
    // With 8 x 2 blocks, (5, 1) interleaves one bit of each to 3, then adds the rest 5 >> 1 = 2
    // shifted by two bits: 3 + 8 = 11.
    const unsigned rest = (blocksY < blocksX ? x : y) >> shift;
    return index | (static_cast<std::size_t>(rest) << (2 * shift));
}

struct Block {
    uint32_t modulation = 0;
    uint32_t colour = 0;
};

}  // namespace

uint64_t Pvrtc4Decoder::ImageBytes(int width, int height) {
    if (!PowerOfTwo(width) || !PowerOfTwo(height)) return 0;
    // A side below 8 pixels still counts two blocks, so a 1 x 1 image needs 2 * 2 * 8 = 32 bytes.
    const uint64_t blocksX = std::max(width / 4, 2);
    const uint64_t blocksY = std::max(height / 4, 2);
    return blocksX * blocksY * kBlockBytes;
}

engine::Result<render::Texture> Pvrtc4Decoder::Decode(const uint8_t* data, std::size_t length, int width, int height) {
    using R = engine::Result<render::Texture>;
    if (width > render::Texture::kMaxSide || height > render::Texture::kMaxSide || ImageBytes(width, height) == 0) {
        return R::Fail("A " + std::to_string(width) + "x" + std::to_string(height) +
                       " PVRTC texture cannot be made: its sides must be powers of two");
    }
    const uint64_t needed = ImageBytes(width, height);
    if (length < needed) {
        return R::Fail("The PVRTC data holds " + std::to_string(length) + " bytes; a " + std::to_string(width) + "x" +
                       std::to_string(height) + " image needs " + std::to_string(needed));
    }
    const unsigned blocksX = static_cast<unsigned>(std::max(width / 4, 2));
    const unsigned blocksY = static_cast<unsigned>(std::max(height / 4, 2));
    auto block = [&](int bx, int by) {
        // Neighbours beyond an edge wrap to the opposite one: with 64 blocks, -1 becomes 63.
        const unsigned x = static_cast<unsigned>((bx % static_cast<int>(blocksX) + blocksX) % blocksX);
        const unsigned y = static_cast<unsigned>((by % static_cast<int>(blocksY) + blocksY) % blocksY);
        const uint8_t* p = data + Twiddle(x, y, blocksX, blocksY) * kBlockBytes;
        Block b;
        b.modulation = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        b.colour = uint32_t{p[4]} | uint32_t{p[5]} << 8 | uint32_t{p[6]} << 16 | uint32_t{p[7]} << 24;
        return b;
    };
    // The colour at a pixel: the four nearest block centres weighted bilinearly, then to 8 bits.
    auto upscale = [](const Colour5(&c)[4], int u, int v) {
        // The weights sum to 16, so a 5-bit channel peaks at 31 * 16 = 496 and 248 + 7 gives 255;
        // alpha peaks at 240 and 240 + 15 gives 255.
        const int w[4] = {(4 - u) * (4 - v), u * (4 - v), (4 - u) * v, u * v};
        int r = 0, g = 0, b = 0, a = 0;
        for (int i = 0; i < 4; ++i) {
            r += c[i].r * w[i];
            g += c[i].g * w[i];
            b += c[i].b * w[i];
            a += c[i].a * w[i];
        }
        return render::Pixel{static_cast<uint8_t>((r >> 1) + (r >> 6)), static_cast<uint8_t>((g >> 1) + (g >> 6)),
                             static_cast<uint8_t>((b >> 1) + (b >> 6)), static_cast<uint8_t>(a + (a >> 4))};
    };
    render::Texture texture(width, height);
    for (int y = 0; y < height; ++y) {
        const int gy = y - 2;
        // Block centres sit at pixel 2 of 4. Row 0 gives gy = -2, which needs by0 = -1 and v = 2;
        // plain division would truncate to 0.
        const int by0 = gy >= 0 ? gy / 4 : -1;
        const int v = gy - 4 * by0;
        for (int x = 0; x < width; ++x) {
            const int gx = x - 2;
            const int bx0 = gx >= 0 ? gx / 4 : -1;
            const int u = gx - 4 * bx0;
            const Block near[4] = {block(bx0, by0), block(bx0 + 1, by0), block(bx0, by0 + 1), block(bx0 + 1, by0 + 1)};
            Colour5 as[4], bs[4];
            for (int i = 0; i < 4; ++i) {
                as[i] = ColourA(near[i].colour);
                bs[i] = ColourB(near[i].colour);
            }
            const render::Pixel a = upscale(as, u, v);
            const render::Pixel b = upscale(bs, u, v);
            const Block own = block(x / 4, y / 4);
            // Two bits per pixel, row by row from the lowest: pixel (5, 2) is column 1 of row 2,
            // so the shift is 2 * 9 = 18.
            const unsigned bits = (own.modulation >> (2 * ((y % 4) * 4 + (x % 4)))) & 3;
            const bool punchThrough = own.colour & 1;
            static constexpr int kStandard[4] = {0, 3, 5, 8};
            static constexpr int kPunchThrough[4] = {0, 4, 4, 8};
            // m is colour B's share in eighths. In punch-through blocks value 2 is an even mix
            // whose alpha is then cleared.
            const int m = punchThrough ? kPunchThrough[bits] : kStandard[bits];
            auto mix = [m](int lo, int hi) { return static_cast<uint8_t>((lo * (8 - m) + hi * m) / 8); };
            render::Pixel p{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
            if (punchThrough && bits == 2) p.a = 0;
            texture.Set(x, y, p);
        }
    }
    return R::Ok(std::move(texture));
}
