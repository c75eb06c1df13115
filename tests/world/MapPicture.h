/*
 * Paints the MapFootprint components found under a root object into an image and saves it as PNG,
 * with world x running right and world z running up. Write sizes the image to fit the whole map,
 * while WriteView uses a fixed size centred on one point and darkens what the fan does not reach.
 * Both hand their bottom-left world corner and scale to DrawFootprints, which takes the paint
 * order from LayerOf and the colour from ColourOf. The picture is finished on the painter before
 * the file is written.
 */
#pragma once
// Test equipment: a top-down picture of a built map, one colour per kind of object, +z up.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Painter.h"
#include "world/LocalMapRoom.h"
#include "world/MapFootprint.h"

namespace mappicture {

// Picks the colour from the footprint's kind alone, except for rooms, which also look at the
// LocalMapRoom on the same object.
inline render::PaintColor ColourOf(const MapFootprint& f) {
    switch (f.kind) {
        case MapLayoutKind::Wall:
            return {0.15f, 0.15f, 0.2f, 1};
        case MapLayoutKind::Obstacle:
            return {0.55f, 0.4f, 0.25f, 1};
        case MapLayoutKind::Room: {
            auto* room = f.GetGameObject().GetComponent<LocalMapRoom>();
            // A room footprint without a LocalMapRoom still gets a neutral floor colour, so the
            // component is optional here.
            if (!room) return {0.85f, 0.85f, 0.82f, 1};
            if (room->roomType == GameRoomType::Spawn) return {0.75f, 0.9f, 0.75f, 1};
            if (room->roomType == GameRoomType::Meeting) return {0.75f, 0.8f, 0.95f, 1};
            return {0.95f, 0.85f, 0.7f, 1};
        }
        case MapLayoutKind::EmergencyButton:
            return {0.9f, 0.1f, 0.1f, 1};
        case MapLayoutKind::Door:
            return {0.95f, 0.55f, 0.1f, 1};
        case MapLayoutKind::Vent:
            return {0.1f, 0.6f, 0.2f, 1};
        case MapLayoutKind::Sabotage:
            return {0.6f, 0, 0.6f, 1};
        case MapLayoutKind::Console:
            return {0.95f, 0.85f, 0.1f, 1};
        case MapLayoutKind::CameraNetwork:
            return {0.1f, 0.3f, 0.9f, 1};
        case MapLayoutKind::CamerasRoom:
            return {0.2f, 0.8f, 0.9f, 1};
        case MapLayoutKind::Vitals:
            return {0.9f, 0.3f, 0.6f, 1};
        case MapLayoutKind::Admin:
            return {0.5f, 0.9f, 0.3f, 1};
        case MapLayoutKind::Teleporter:
            return {0.6f, 0.2f, 0.95f, 1};
        case MapLayoutKind::SoundZone:
            // The low alpha lets the room floor, painted one layer earlier, show through the zone.
            return {0.2f, 0.6f, 0.9f, 0.18f};
        case MapLayoutKind::Lake:
            return {0.2f, 0.45f, 0.85f, 1};
        case MapLayoutKind::InteractableDoor:
            return {0.75f, 0.6f, 0.35f, 1};
        case MapLayoutKind::LobbySettings:
            return {0.35f, 0.42f, 0.62f, 1};
        case MapLayoutKind::LobbyWardrobe:
            return {0.54f, 0.37f, 0.82f, 1};
        case MapLayoutKind::FishShopBuy:
            return {0.3f, 0.55f, 0.8f, 1};
        case MapLayoutKind::FishShopSell:
            return {0.85f, 0.6f, 0.25f, 1};
    }
    // Reached only by a kind without a case above. Leaving out a default lets a compiler that
    // warns about unhandled enum values point at a newly added kind.
    return {1, 1, 1, 1};
}

// Draw order: floors, zones, water, then solid objects, then usable spots on top.
inline int LayerOf(MapLayoutKind k) {
    switch (k) {
        case MapLayoutKind::Room:
            return 0;
        case MapLayoutKind::SoundZone:
            return 1;
        case MapLayoutKind::Lake:
            return 2;
        // Shares layer 2 with Lake, so where the two overlap the order of the footprint list
        // decides which ends up on top.
        case MapLayoutKind::InteractableDoor:
            return 2;
        case MapLayoutKind::Wall:
        case MapLayoutKind::Obstacle:
            return 3;
        case MapLayoutKind::Door:
            return 4;
        // A kind not named above lands here too, and DrawFootprints then paints it as an ellipse.
        default:
            return 5;
    }
}

// Draws every footprint under root; (x0, z0) is the world point at the image's bottom-left.
inline void DrawFootprints(render::Painter& painter, const engine::GameObject& root, float x0, float z0,
                           float pixelsPerUnit) {
    auto all = root.GetComponentsInChildren<MapFootprint>(true);
    // One pass over the whole list per layer, so later layers cover earlier ones. The upper bound
    // has to match the highest value LayerOf returns, or the layers above it would not be drawn.
    for (int layer = 0; layer <= 5; ++layer)
        for (auto* f : all) {
            if (LayerOf(f->kind) != layer) continue;
            const auto p = f->GetTransform().Position();
            // The footprint is centred on its position. With p.x = 3, size.x = 2, x0 = -2 and 10
            // pixels per unit, ax is 40 and bx is 60.
            const float ax = (p.x - f->size.x / 2 - x0) * pixelsPerUnit,
                        bx = (p.x + f->size.x / 2 - x0) * pixelsPerUnit;
            // size is a 2D extent on the floor, so its y is the length along world z.
            const float az = (p.z - f->size.y / 2 - z0) * pixelsPerUnit,
                        bz = (p.z + f->size.y / 2 - z0) * pixelsPerUnit;
            // The top layer becomes ellipses that touch the sides of the same rectangle: edges 40
            // and 60 give centre 50 and radius 10. This sets usable spots apart from the
            // rectangular floors and walls.
            if (layer == 5)
                painter.FillEllipse({(ax + bx) / 2, (az + bz) / 2}, (bx - ax) / 2, (bz - az) / 2, ColourOf(*f));
            else
                painter.FillRect(ax, az, bx, bz, ColourOf(*f));
        }
}

inline bool Write(const engine::GameObject& root, const std::string& path, float pixelsPerUnit, std::string* error) {
    // The same query as in DrawFootprints, so the bounds cover each footprint that gets drawn.
    auto all = root.GetComponentsInChildren<MapFootprint>(true);
    // Starting from the opposite extremes makes the first footprint set all four edges.
    float x0 = FLT_MAX, z0 = FLT_MAX, x1 = -FLT_MAX, z1 = -FLT_MAX;
    for (auto* f : all) {
        const auto p = f->GetTransform().Position();
        x0 = std::min(x0, p.x - f->size.x / 2);
        x1 = std::max(x1, p.x + f->size.x / 2);
        z0 = std::min(z0, p.z - f->size.y / 2);
        z1 = std::max(z1, p.z + f->size.y / 2);
    }
    // Without footprints the edges still hold their FLT_MAX start values, so this must come before
    // the image size is computed from them. Nothing is written to error in this case.
    if (all.empty()) return false;
    const float margin = 2;
    x0 -= margin, z0 -= margin, x1 += margin, z1 += margin;
    // A map 20 units wide grows to 24 with the margin, which at 8 pixels per unit gives 192
    // pixels. The casts drop a fraction of a pixel, which comes off the empty margin.
    render::Texture image(static_cast<int>((x1 - x0) * pixelsPerUnit), static_cast<int>((z1 - z0) * pixelsPerUnit));
    render::Painter painter(image);
    painter.Clear({0.3f, 0.32f, 0.3f, 1});
    DrawFootprints(painter, root, x0, z0, pixelsPerUnit);
    painter.Finish();
    return render::ImageFile::WritePng(image, path, error);
}

// The view of a player: the map around centre, darkened outside the field-of-view fan (the
// fan's world points in sweep order), with the player as a disc.
inline bool WriteView(const engine::GameObject& root, engine::Vector3 centre, const std::vector<engine::Vector3>& fan,
                      int width, int height, float pixelsPerUnit, const std::string& path, std::string* error) {
    render::Texture image(width, height);
    render::Painter painter(image);
    painter.Clear({0.3f, 0.32f, 0.3f, 1});
    // Half the image in world units is taken off the centre: 400 pixels at 20 per unit span 20
    // units, so x0 is centre.x - 10. This keeps the player in the middle of the image.
    const float x0 = centre.x - width / 2.0f / pixelsPerUnit, z0 = centre.z - height / 2.0f / pixelsPerUnit;
    DrawFootprints(painter, root, x0, z0, pixelsPerUnit);
    // The fan by angle: the visible distance at any bearing from the two nearest fan points.
    struct Polar {
        // Bearing in radians from -pi to pi, with 0 along +z and growing toward +x; x and z are
        // relative to the player.
        float angle, x, z;
    };
    std::vector<Polar> polar;
    for (const auto& p : fan)
        polar.push_back({std::atan2(p.x - centre.x, p.z - centre.z), p.x - centre.x, p.z - centre.z});
    // The binary search in visible needs ascending angles, and a fan in sweep order may start at
    // any bearing.
    std::sort(polar.begin(), polar.end(), [](const Polar& a, const Polar& b) { return a.angle < b.angle; });
    auto visible = [&](float dx, float dz) {
        // Two points are needed to form a segment; with fewer, the whole map is darkened.
        if (polar.size() < 2) return false;
        const float a = std::atan2(dx, dz);
        auto hi = std::lower_bound(polar.begin(), polar.end(), a, [](const Polar& p, float v) { return p.angle < v; });
        // The bearings wrap around: past the last point, or before the first, the segment runs
        // from the last fan point to the first.
        const Polar& b = hi == polar.end() ? polar.front() : *hi;
        const Polar& c = hi == polar.begin() ? polar.back() : *(hi - 1);
        // Inside when on the player's side of the segment between the two fan points.
        const float cross = (b.x - c.x) * (dz - c.z) - (b.z - c.z) * (dx - c.x);
        // The same cross product taken at the player, who is the origin here. For c = (-1, 2) and
        // b = (1, 2) it is -4; the point (0, 1) gives -2 and is visible, while (0, 3) gives 2 and
        // is dark.
        const float origin = (b.x - c.x) * (0 - c.z) - (b.z - c.z) * (0 - c.x);
        return (cross >= 0) == (origin >= 0);
    };
    // The map has to be complete before its pixels are edited directly below.
    painter.Finish();
    auto& pixels = image.Pixels();
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const float dx = (col + 0.5f) / pixelsPerUnit + x0 - centre.x;
            // Row 0 is the top of the image while z grows upward, so the row is flipped; the half
            // samples the pixel's middle. In a 100-pixel-high image row 0 lies 49.5 pixels above
            // the player.
            const float dz = (height - row - 0.5f) / pixelsPerUnit + z0 - centre.z;
            if (visible(dx, dz)) continue;
            auto& px = pixels[static_cast<size_t>(row) * width + col];
            // Dividing blue by less leaves a cool tint: a grey of 200, 200, 200 becomes 40, 40,
            // 50.
            px.r = static_cast<uint8_t>(px.r / 5);
            px.g = static_cast<uint8_t>(px.g / 5);
            px.b = static_cast<uint8_t>(px.b / 4);
        }
    // Painted after the darkening so the player's disc keeps its full colour, which is why the
    // painter is finished a second time.
    painter.FillEllipse({width / 2.0f, height / 2.0f}, 0.45f * pixelsPerUnit, 0.45f * pixelsPerUnit,
                        {0.95f, 0.2f, 0.2f, 1});
    painter.Finish();
    return render::ImageFile::WritePng(image, path, error);
}

}  // namespace mappicture
