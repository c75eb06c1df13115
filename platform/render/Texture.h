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

// A CPU-side RGBA image. Row 0 is the top row; painters map Y-up screen coordinates onto it.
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
    // so a GPU copy made of (texture, version) is never mistaken for another texture's.
    uint64_t Version() const { return version_; }
    void Touch();

    // Largest side accepted for any texture (decoded files, render targets).
    static constexpr int kMaxSide = 8192;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
    uint64_t version_ = 0;
};

Pixel ToPixel(const PaintColor& c);
PaintColor ToPaint(Pixel p);

}  // namespace render
