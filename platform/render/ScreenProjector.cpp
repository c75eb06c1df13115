/*
 * Maps world points, and a transform's local points, to screen pixels. The constructor folds an
 * orthographic camera into three rows and an offset, while a perspective point is worked out step
 * by step because it divides by depth. Through joins the camera's map to a world matrix, and the
 * resulting LocalScreenMap takes the short affine route where it can. A perspective LocalScreenMap
 * reads the projector and the matrix through pointers, so both must outlive it.
 */
#include "platform/render/ScreenProjector.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/render/RenderRegistry.h"

namespace render {

using engine::Vector3;

ScreenProjector::ScreenProjector(const CameraProjection& proj)
    : proj_(proj),
      inverse_(engine::Quaternion::Inverse(proj.rotation)),
      forward_(proj.rotation * Vector3::Forward()),
      aspect_(proj.Aspect()),
      tanHalfFov_(std::tan(proj.fieldOfView * 0.5f * engine::Mathf::Deg2Rad)),
      affine_(proj.orthographic) {
    // The rows and offset stay unset for perspective; Point and Through test affine_ before
    // reading them.
    if (!affine_) return;
    const engine::Rect& pr = proj_.pixelRect;
    const float halfH = proj_.orthographicSize;
    const float halfW = halfH * aspect_;
    // A camera of no height puts everything at the viewport's centre.
    const bool flat = std::fabs(halfH) < 1e-12f;
    const float kx = flat ? 0.0f : pr.width * 0.5f / halfW;
    // Pixels per world unit: a viewport 720 high with an orthographicSize of 5 gives 360 / 5 = 72.
    const float ky = flat ? 0.0f : pr.height * 0.5f / halfH;
    // The inverse rotation's columns: it is linear in the vector it turns.
    const Vector3 a = inverse_ * Vector3::Right(), b = inverse_ * Vector3::Up(), c = inverse_ * Vector3::Forward();
    // Each row gathers one component of the three columns, so its dot product with a vector is
    // that component of the turned vector, already in pixels.
    rowX_ = Vector3{a.x, b.x, c.x} * kx;
    rowY_ = Vector3{a.y, b.y, c.y} * ky;
    // Left unscaled, so the z of a screen point is depth in world units.
    rowZ_ = {a.z, b.z, c.z};
    offset_ = {pr.x + pr.width * 0.5f, pr.y + pr.height * 0.5f, 0};
}

const ScreenProjector& ScreenProjector::For(const RenderContext& ctx, const CameraProjection& proj,
                                            std::optional<ScreenProjector>& spare) {
    // Compares addresses, not values: an equal copy gets its own projector. That one lives in
    // `spare`, which must outlast the reference, and a later emplace there replaces it.
    if (ctx.projector && &ctx.projector->Projection() == &proj) return *ctx.projector;
    return spare.emplace(proj);
}

Vector3 ScreenProjector::Point(Vector3 world) const {
    const Vector3 d = world - proj_.position;
    if (affine_)
        return {offset_.x + Vector3::Dot(rowX_, d), offset_.y + Vector3::Dot(rowY_, d), Vector3::Dot(rowZ_, d)};
    // The steps of CameraProjection::WorldToScreenPoint, as they are there.
    const Vector3 v = inverse_ * d;
    const float halfH = tanHalfFov_ * v.z;
    const float halfW = halfH * aspect_;
    const engine::Rect& pr = proj_.pixelRect;
    // A point in the camera's own plane has no height to divide by and goes to the viewport's
    // centre. One behind the camera comes out mirrored with a negative z, so check z before using
    // x and y.
    const Vector3 vp = std::fabs(halfH) < 1e-12f ? Vector3{0.5f, 0.5f, v.z}
                                                 : Vector3{v.x / halfW * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, v.z};
    return {pr.x + vp.x * pr.width, pr.y + vp.y * pr.height, vp.z};
}

LocalScreenMap ScreenProjector::Through(const engine::WorldMatrix& world) const {
    LocalScreenMap m;
    m.projector_ = this;
    m.world_ = &world;
    m.affine_ = affine_;
    if (!affine_) return m;
    const auto turn = [&](Vector3 v) {
        return Vector3{Vector3::Dot(rowX_, v), Vector3::Dot(rowY_, v), Vector3::Dot(rowZ_, v)};
    };
    // Only the origin takes the camera's position and the offset; the columns are directions and
    // are just turned and scaled.
    m.origin_ = offset_ + turn(world.t - proj_.position);
    m.ax_ = turn(world.c0);
    m.ay_ = turn(world.c1);
    m.az_ = turn(world.c2);
    return m;
}

Vector3 LocalScreenMap::Point(Vector3 local) const {
    if (affine_) return origin_ + ax_ * local.x + ay_ * local.y + az_ * local.z;
    return projector_->Point(world_->Point(local));
}

PaintQuad LocalScreenMap::Quad(float x0, float y0, float width, float height) const {
    const Vector3 o = Point({x0, y0, 0});
    if (affine_) return {{o.x, o.y}, {ax_.x * width, ax_.y * width}, {ay_.x * height, ay_.y * height}};
    const Vector3 r = Point({x0 + width, y0, 0});
    const Vector3 u = Point({x0, y0 + height, 0});
    // The fourth corner is not projected; it follows from the two edges as r + u - o.
    return {{o.x, o.y}, {r.x - o.x, r.y - o.y}, {u.x - o.x, u.y - o.y}};
}

void LocalScreenMap::Box(const Bounds& local, float& x0, float& y0, float& x1, float& y1) const {
    if (affine_) {
        // The centre's image and the half extents through the absolute linear part.
        const Vector3 c = Point(local.center);
        // Absolute values keep opposite axes from cancelling: with half extents of 1 and x parts
        // 3, -4 and 0, hx is 7, not 1. They also accept negative sizes.
        const Vector3 e{std::fabs(local.size.x) * 0.5f, std::fabs(local.size.y) * 0.5f, std::fabs(local.size.z) * 0.5f};
        const float hx = std::fabs(ax_.x) * e.x + std::fabs(ay_.x) * e.y + std::fabs(az_.x) * e.z;
        const float hy = std::fabs(ax_.y) * e.x + std::fabs(ay_.y) * e.y + std::fabs(az_.y) * e.z;
        x0 = c.x - hx;
        y0 = c.y - hy;
        x1 = c.x + hx;
        y1 = c.y + hy;
        // An overflow or NaN in the sums falls through to the corner by corner box.
        if (std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) return;
    }
    CornerBox(local, x0, y0, x1, y1);
}

void LocalScreenMap::CornerBox(const Bounds& local, float& x0, float& y0, float& x1, float& y1) const {
    // Starts inside out so the first corner sets it. std::min and std::max keep their first
    // argument against a NaN, so such a coordinate is passed over.
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides: 5 is +x, -y, +z.
        const Vector3 corner =
            local.center + Vector3{(i & 1 ? 0.5f : -0.5f) * local.size.x, (i & 2 ? 0.5f : -0.5f) * local.size.y,
                                   (i & 4 ? 0.5f : -0.5f) * local.size.z};
        const Vector3 s = Point(corner);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
}

}  // namespace render
