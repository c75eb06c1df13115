#pragma once

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace render {
class Camera;
}

namespace ui {

class RectTransform;

// Screen/rect conversions. A null camera means a screen-space overlay canvas (UI world = pixels).
class RectTransformUtility {
public:
    // The point of the rect's plane under a screen point; false when the plane is edge-on.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rt, engine::Vector2 screen,
                                                   const render::Camera* cam, engine::Vector3* world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, engine::Vector2 screen,
                                                   const render::Camera* cam, engine::Vector2* local);
    static bool RectangleContainsScreenPoint(const RectTransform& rt, engine::Vector2 screen,
                                             const render::Camera* cam = nullptr);
    static engine::Vector2 WorldToScreenPoint(const render::Camera* cam, engine::Vector3 world);
    // The bounds of `child` and its descendants' rects in `root`'s local space.
    static engine::Rect CalculateRelativeRectTransformBounds(const RectTransform& root, const RectTransform& child);
};

}  // namespace ui
