#pragma once

#include <optional>
#include <vector>

namespace render {

// Places rectangles on one page in rows ("shelves"): a rectangle goes on the first shelf it fits
// that is not much taller than it, else on a new shelf. Space comes back only by Reset().
class ShelfPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };

    ShelfPacker(int width, int height) : width_(width), height_(height) {}

    // Where a w x h rectangle goes, or nothing when the page has no room for it.
    std::optional<Spot> Place(int w, int h);
    void Reset();
    bool Empty() const { return shelves_.empty(); }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    int width_, height_;
    int top_ = 0;  // first row above the last shelf
    std::vector<Shelf> shelves_;
};

}  // namespace render
