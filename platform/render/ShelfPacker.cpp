#include "platform/render/ShelfPacker.h"

#include <algorithm>

namespace render {

std::optional<ShelfPacker::Spot> ShelfPacker::Place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // A shelf up to a quarter taller than the rectangle (and at most 8 rows) takes it, so small
    // glyphs do not fill shelves made for icons.
    for (Shelf& s : shelves_) {
        if (s.height < h || s.height > h + std::max(8, h / 4)) continue;
        if (width_ - s.used < w) continue;
        Spot spot{s.used, s.y};
        s.used += w;
        return spot;
    }
    if (height_ - top_ < h) return std::nullopt;
    shelves_.push_back({top_, h, w});
    top_ += h;
    return Spot{0, shelves_.back().y};
}

void ShelfPacker::Reset() {
    shelves_.clear();
    top_ = 0;
}

}  // namespace render
