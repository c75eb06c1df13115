/*
 * Converts between screen points, world points and the local space of a rect. A screen point
 * becomes a ray that is cut with the rect's plane; the local conversion builds on that world hit,
 * and the containment test builds on the local one, so a failure in the first step passes up as
 * false. The bounds calculation is separate and walks a rect's subtree, gathering corners in
 * another rect's space.
 */
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

using engine::Vector2;
using engine::Vector3;

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rt, Vector2 screen,
                                                              const render::Camera* cam, Vector3* world) {
    // With no camera the ray runs straight along +z, so x and y carry over unchanged. For an
    // unrotated rect at z 0, screen (200, 50) gives denom 1 and t 100000, and the hit is (200, 50,
    // 0).
    render::Ray ray = cam ? cam->ScreenPointToRay(screen) : render::Ray{{screen.x, screen.y, -100000.0f}, {0, 0, 1}};
    Vector3 normal = rt.Rotation() * Vector3::Forward();
    float denom = Vector3::Dot(ray.direction, normal);
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rt.Position() - ray.origin, normal) / denom;
    if (world) *world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vector2 screen,
                                                              const render::Camera* cam, Vector2* local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rt, screen, cam, &world)) return false;
    Vector3 l = rt.InverseTransformPoint(world);
    if (local) *local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen,
                                                        const render::Camera* cam) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, cam, &local) && rt.GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const render::Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

engine::Rect RectTransformUtility::CalculateRelativeRectTransformBounds(const RectTransform& root,
                                                                        const RectTransform& child) {
    // The extremes start inverted so that the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    bool any = false;
    std::vector<const RectTransform*> stack{&child};
    while (!stack.empty()) {
        const RectTransform* rt = stack.back();
        stack.pop_back();
        for (const Vector3& w : rt->GetWorldCorners()) {
            Vector3 l = root.InverseTransformPoint(w);
            x0 = std::min(x0, l.x);
            y0 = std::min(y0, l.y);
            x1 = std::max(x1, l.x);
            y1 = std::max(y1, l.y);
            any = true;
        }
        // An inactive child is skipped together with everything below it, and so is a child
        // without a rect transform. The starting rect itself is counted without an active check.
        for (engine::Transform* c : rt->Children())
            if (auto* crt = dynamic_cast<const RectTransform*>(c); crt && crt->GetGameObject().ActiveSelf())
                stack.push_back(crt);
    }
    if (!any) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace ui
