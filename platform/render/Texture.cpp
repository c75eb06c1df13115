/*
 * Holds the pixels of an image, or a compressed block in their place, and tracks changes by
 * number. Writes go through Touch, which takes a new version and drops compressed data.
 * SetCompressed builds on Resize and so must store its data after it.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace render {

// The counter is shared by all textures and starts at 1, so 0 is left for a texture never touched.
// Relaxed order is enough because the numbers need to be unique and order no other memory.
void Texture::Touch() {
    static std::atomic<uint64_t> next{1};
    version_ = next.fetch_add(1, std::memory_order_relaxed);
    // Pixels written replace compressed content.
    compressedFormat_ = CompressedFormat::None;
    compressed_.clear();
}

Texture::Texture(int width, int height, Pixel fill) { Resize(width, height, fill); }

void Texture::Resize(int width, int height, Pixel fill) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        width = 0;
        height = 0;
    }
    Touch();
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

void Texture::Clear(Pixel fill) {
    // An empty texture keeps its version, and the row code below can rely on a first row.
    if (pixels_.empty()) return;
    Touch();
    // One row by value, then whole-row copies.
    std::fill(pixels_.begin(), pixels_.begin() + width_, fill);
    for (int row = 1; row < height_; ++row)
        std::memcpy(pixels_.data() + static_cast<size_t>(row) * width_, pixels_.data(), sizeof(Pixel) * width_);
}

Pixel Texture::At(int x, int row) const {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return {};
    return pixels_[static_cast<size_t>(row) * width_ + x];
}

void Texture::Set(int x, int row, Pixel p) {
    if (x < 0 || row < 0 || x >= width_ || row >= height_) return;
    Touch();
    pixels_[static_cast<size_t>(row) * width_ + x] = p;
}

uint64_t Texture::CompressedBytes(CompressedFormat format, int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
    switch (format) {
        case CompressedFormat::Etc2Rgba8:
            // Partial blocks count as whole ones: 5x4 pixels take 2 * 1 blocks, or 32 bytes.
            return uint64_t((width + 3) / 4) * uint64_t((height + 3) / 4) * 16u;
        case CompressedFormat::None:
            break;
    }
    return 0;
}

bool Texture::SetCompressed(CompressedFormat format, int width, int height, std::vector<uint8_t> data) {
    const uint64_t bytes = CompressedBytes(format, width, height);
    // Checked before Resize, so a refusal changes nothing. Zero bytes stands for None or a bad
    // size.
    if (bytes == 0 || data.size() != bytes) return false;
    // Has to come first: its Touch would wipe the format and data set below.
    Resize(width, height);
    compressedFormat_ = format;
    compressed_ = std::move(data);
    return true;
}

static uint8_t ToByte(float v) {
    // Written as a negation so that NaN gives 0 too.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

Pixel ToPixel(const PaintColor& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

PaintColor ToPaint(Pixel p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }

}  // namespace render
