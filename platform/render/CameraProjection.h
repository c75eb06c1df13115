#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace render {

struct Ray {
    engine::Vector3 origin;
    engine::Vector3 direction;  // unit length
    engine::Vector3 GetPoint(float d) const { return origin + direction * d; }
};

// The camera maths on its own: a camera at a pose looking along its local +Z, projecting onto a
// pixel rectangle. Screen points are pixels with y up; their z is the distance along forward.
struct CameraProjection {
    engine::Vector3 position;
    engine::Quaternion rotation;
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    engine::Rect pixelRect{0, 0, 1920, 1080};

    float Aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1; }

    engine::Vector3 WorldToScreenPoint(engine::Vector3 world) const;
    engine::Vector3 WorldToViewportPoint(engine::Vector3 world) const;
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screen) const;
    engine::Vector3 ViewportToScreenPoint(engine::Vector3 viewport) const;
    Ray ScreenPointToRay(engine::Vector2 screen) const;
    // World units per pixel at a depth (ortho: the same at every depth).
    float UnitsPerPixel(float depth) const;
};

}  // namespace render
