#pragma once
// Test equipment shared by the screen checks: boxes in screen pixels (y up) and object paths.
#include <algorithm>
#include <array>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector3.h"

namespace testsupport {

struct PixelBox {
    float x0, y0, x1, y1;
    bool Empty(float least = 1) const { return x1 - x0 < least || y1 - y0 < least; }
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    PixelBox Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    bool Meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The box around four corners (a rect transform's world corners, on a screen canvas).
inline PixelBox CornersBox(const std::array<engine::Vector3, 4>& c) {
    PixelBox b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const auto& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// "Root/Parent/Object".
inline std::string ObjectPath(const engine::GameObject& g) {
    std::string path = g.Name();
    for (engine::Transform* t = g.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

}  // namespace testsupport
