/*
 * Holds a corner and a size and derives the other edges on demand, so changing x or y moves the
 * whole rectangle. Nothing corrects a negative width or height; such a rectangle contains no
 * point.
 */
#pragma once
// An axis-aligned rectangle: x, y is the minimum corner (Y up).
#include "platform/engine/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Max edges inclusive.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Strict comparisons, so rectangles that only share an edge do not overlap: (0, 0, 2, 2) and
    // (2, 0, 2, 2) fail at 2 < 2, though both contain the point (2, 1).
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
