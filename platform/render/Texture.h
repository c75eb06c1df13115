#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// A colour as the painter blends it: straight (not premultiplied) alpha, 0..1 per channel.
struct PaintColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// One 8-bit RGBA pixel as stored in a texture (byte order R, G, B, A).
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// Block-compressed formats the GPU decodes itself.
enum class CompressedFormat {
    None,
    Etc2Rgba8,  // ETC2 colour with EAC alpha, 16 bytes per 4x4 block
};

// A CPU-side RGBA image. Row 0 is the top row; painters map Y-up screen coordinates onto it.
// A compressed texture carries its top level as the GPU takes it; its CPU pixels stay
// transparent, and writing them makes it an ordinary image again.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height, Pixel fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Resizes and clears; a negative or absurd size becomes empty.
    void Resize(int width, int height, Pixel fill = {});
    void Clear(Pixel fill);

    // Row-from-top addressing; out-of-range reads give a transparent pixel, writes are ignored.
    Pixel At(int x, int row) const;
    void Set(int x, int row, Pixel p);
    // Y-up addressing, as screenshots are checked: (0, 0) is the bottom-left pixel.
    Pixel AtScreen(int x, int y) const { return At(x, height_ - 1 - y); }

    // Writable access marks the content changed (see Version()).
    Pixel* Row(int row) {
        Touch();
        return pixels_.data() + static_cast<size_t>(row) * width_;
    }
    const Pixel* Row(int row) const { return pixels_.data() + static_cast<size_t>(row) * width_; }
    const std::vector<Pixel>& Pixels() const { return pixels_; }
    std::vector<Pixel>& Pixels() {
        Touch();
        return pixels_;
    }

    // Changes whenever the content may have changed; unique across all textures of the process,
    // so a GPU copy made of (texture, version) is never mistaken for another texture's. Drops
    // compressed content.
    uint64_t Version() const { return version_; }
    void Touch();

    // Largest side accepted for any texture (decoded files, render targets).
    static constexpr int kMaxSide = 8192;

    // Bytes of the top level of a width x height image in the format (0 for None or a bad size).
    static uint64_t CompressedBytes(CompressedFormat format, int width, int height);
    // A width x height texture uploaded from compressed data (exactly CompressedBytes long);
    // false, leaving the texture as it was, when the size or the data length does not fit.
    bool SetCompressed(CompressedFormat format, int width, int height, std::vector<uint8_t> data);
    CompressedFormat Compressed() const { return compressedFormat_; }
    const std::vector<uint8_t>& CompressedData() const { return compressed_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    uint64_t version_ = 0;
    CompressedFormat compressedFormat_ = CompressedFormat::None;
    std::vector<uint8_t> compressed_;
};

Pixel ToPixel(const PaintColor& c);
PaintColor ToPaint(Pixel p);

}  // namespace render
