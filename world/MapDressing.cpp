/*
 * Turns a picture kind and a world rectangle into a sprite. Dress takes the kind's look, builds
 * the asset path from it and the map's sku, and loads the texture. A whole picture is only scaled;
 * framed and tiled ones go through Lay, which copies them pixel by pixel using one index table per
 * side from Axis. No result is kept here, so each such call builds a new texture.
 */
#include "world/MapDressing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/assets/AssetManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace MapDressing {

namespace {

// The look of each map's floor and walls; other maps take the first.
struct Theme {
    const char* sku;
    const char* folder;
};
constexpr Theme kThemes[] = {
    {"map-spaceship", "Hull"}, {"map-hauntedmansion", "Manor"}, {"map-hangout", "Plaza"},
    {"map-fishing", "Shore"},  {"menu-room", "Room"},
};

// How a picture is laid on its object.
enum class Fit { Tile, Frame, Whole };
struct Look {
    const char* path;  // under Textures/Map/, after the theme's folder when themed
    bool themed;
    Fit fit;
    int border;  // pixels, framed pictures
};

Look LookOf(Picture p) {
    switch (p) {
        case Picture::Floor:
            return {"Floor", true, Fit::Tile, 0};
        case Picture::Wall:
            return {"Wall", true, Fit::Frame, 4};
        case Picture::Block:
            return {"Block", false, Fit::Frame, 6};
        case Picture::Table:
            return {"Table", false, Fit::Frame, 8};
        case Picture::Door:
            return {"Door", false, Fit::Frame, 5};
        case Picture::Console:
            return {"Console", false, Fit::Whole, 0};
        case Picture::VentClosed:
            return {"VentClosed", false, Fit::Whole, 0};
        case Picture::VentOpen:
            return {"VentOpen", false, Fit::Whole, 0};
        case Picture::Button:
            return {"Button", false, Fit::Whole, 0};
        case Picture::Wardrobe:
            return {"Wardrobe", false, Fit::Whole, 0};
        case Picture::WardrobeTall:
            return {"WardrobeTall", false, Fit::Whole, 0};
    }
    // Only a value outside the enumerators gets here; it looks like a block.
    return {"Block", false, Fit::Frame, 6};
}

std::string PathOf(const std::string& sku, const Look& look) {
    std::string path = "Textures/Map/";
    if (look.themed) {
        // The first theme is the starting value, so moving another entry to the front changes the
        // look of every unlisted map.
        const char* folder = kThemes[0].folder;
        for (const Theme& t : kThemes)
            if (sku == t.sku) folder = t.folder;
        path += std::string(folder) + "/";
    }
    return path + look.path;
}

// The % operator keeps the sign of a, so a negative shift needs the extra step: for -3 and 32 it
// gives -3, then 29, which is a valid index.
int Mod(int a, int n) { return ((a % n) + n) % n; }

// For each of n target pixels, the source pixel of a side of s pixels.
std::vector<int> Axis(int n, int s, int border, int shift) {
    std::vector<int> out(static_cast<size_t>(n));
    // At least one middle pixel must remain, since Mod divides by that count: a side of 8 with
    // border 6 is cut to border 3 and middle 2.
    border = std::clamp(border, 0, (s - 1) / 2);
    const int middle = s - 2 * border;
    for (int t = 0; t < n; ++t) {
        // A target too short for both borders takes its first half from the start and the rest
        // from the end: n = 5, border 4, s = 32 gives 0, 1, 2, 30, 31. Otherwise the borders are
        // copied once and the middle wraps: with n = 100 and no shift, pixel 28 is again source
        // pixel 4.
        int from;
        if (border == 0)
            from = Mod(shift + t, s);
        else if (n < 2 * border)
            from = t < (n + 1) / 2 ? t : s - (n - t);
        else if (t < border)
            from = t;
        else if (t >= n - border)
            from = s - (n - t);
        else
            from = border + Mod(shift + t - border, middle);
        out[static_cast<size_t>(t)] = from;
    }
    return out;
}

int Pixels(float units) {
    // A length of 1.5 units becomes 48 pixels. The lower bound gives even a sliver one pixel, and
    // the upper one respects the largest texture side.
    return std::clamp(static_cast<int>(std::lround(units * kPixelsPerUnit)), 1, render::Texture::kMaxSide);
}

}  // namespace

render::Texture Lay(const render::Texture& picture, int border, int width, int height, int shiftX, int shiftRow) {
    render::Texture out(width, height);
    // A picture without pixels would make Axis divide by zero, so the new texture is returned as
    // constructed.
    if (picture.Width() <= 0 || picture.Height() <= 0) return out;
    const std::vector<int> cols = Axis(width, picture.Width(), border, shiftX);
    const std::vector<int> rows = Axis(height, picture.Height(), border, shiftRow);
    for (int row = 0; row < height; ++row) {
        const render::Pixel* from = picture.Row(rows[static_cast<size_t>(row)]);
        render::Pixel* to = out.Row(row);
        for (int x = 0; x < width; ++x) to[x] = from[cols[static_cast<size_t>(x)]];
    }
    return out;
}

std::shared_ptr<render::Sprite> Dress(const std::string& sku, Picture picture, engine::Vector2 corner,
                                      engine::Vector2 size) {
    AssetManager* assets = AssetManager::Instance();
    // Sizes must be above 0, as the width is a divisor below.
    if (!assets || size.x <= 0 || size.y <= 0) return nullptr;
    const Look look = LookOf(picture);
    const std::string path = PathOf(sku, look);
    auto texture = assets->GetAsset<render::Texture>(path);
    // Lay copies single pixels, which a compressed texture does not offer, so such a texture
    // yields no sprite.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0 ||
        texture->Compressed() != render::CompressedFormat::None)
        return nullptr;
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // The scale comes from the width alone: 64 pixels over 2 units give 32 pixels per unit, and
    // the height follows.
    if (look.fit == Fit::Whole) return render::Sprite::Create(texture, {0, 0, w, h}, {0.5f, 0.5f}, w / size.x, path);
    const int width = Pixels(size.x), height = Pixels(size.y);
    // Row 0 is the north edge; tiles line up with the world's origin.
    const int shiftX = look.fit == Fit::Tile ? static_cast<int>(std::lround(corner.x * kPixelsPerUnit)) : 0;
    // Rows run south while z grows north, hence the minus sign: a north edge at z = 3 gives -96,
    // and a picture 64 pixels high starts at its row 32.
    const int shiftRow =
        look.fit == Fit::Tile ? -static_cast<int>(std::lround((corner.y + size.y) * kPixelsPerUnit)) : 0;
    auto laid = std::make_shared<render::Texture>(Lay(*texture, look.border, width, height, shiftX, shiftRow));
    return render::Sprite::Create(laid, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f},
                                  kPixelsPerUnit, path);
}

}  // namespace MapDressing
