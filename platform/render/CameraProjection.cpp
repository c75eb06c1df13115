/*
 * Converts between world, viewport and pixel coordinates. World points are taken into camera space
 * by the inverse pose, then divided by the view's half extents at their depth; ScreenToWorldPoint
 * undoes those steps, and ScreenPointToRay builds on it.
 */
#include "platform/render/CameraProjection.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace render {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

engine::Vector3 CameraProjection::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = Quaternion::Inverse(rotation) * (world - position);
    // Behind a perspective camera v.z and so halfH are negative, which mirrors x and y; the
    // returned z keeps the sign.
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * v.z;
    float halfW = halfH * Aspect();
    // A perspective point level with the camera has no extent to divide by, so it maps to the
    // centre.
    if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, v.z};
    return {v.x / halfW * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, v.z};
}

engine::Vector3 CameraProjection::ViewportToScreenPoint(Vector3 vp) const {
    return {pixelRect.x + vp.x * pixelRect.width, pixelRect.y + vp.y * pixelRect.height, vp.z};
}

engine::Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

engine::Vector3 CameraProjection::ScreenToWorldPoint(Vector3 screen) const {
    // Pixels become -1 to 1 across the rectangle: with x at 0 and width 1920, pixel 1440 gives
    // 0.5.
    float nx = pixelRect.width > 0 ? (screen.x - pixelRect.x) / pixelRect.width * 2 - 1 : 0;
    float ny = pixelRect.height > 0 ? (screen.y - pixelRect.y) / pixelRect.height * 2 - 1 : 0;
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * screen.z;
    Vector3 local{nx * halfH * Aspect(), ny * halfH, screen.z};
    return position + rotation * local;
}

Ray CameraProjection::ScreenPointToRay(Vector2 screen) const {
    Vector3 forward = rotation * Vector3::Forward();
    if (orthographic) {
        return {ScreenToWorldPoint({screen.x, screen.y, 0}), forward.Normalized()};
    }
    // Any positive depth gives the same ray, since only the direction is kept.
    Vector3 far = ScreenToWorldPoint({screen.x, screen.y, 1});
    return {position, (far - position).Normalized()};
}

float CameraProjection::UnitsPerPixel(float depth) const {
    float halfH = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * depth;
    // Orthographic size 5 over 1080 pixels gives 10 / 1080, about 0.0093.
    return pixelRect.height > 0 ? halfH * 2 / pixelRect.height : 0;
}

}  // namespace render
