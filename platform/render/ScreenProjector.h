#pragma once

#include <optional>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/WorldMatrix.h"
#include "platform/render/Bounds.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Painter.h"

namespace render {

struct RenderContext;
class ScreenProjector;

// One transform's local points on the screen (ScreenProjector::Through). Orthographic: one affine
// map, screen = origin + ax * x + ay * y + az * z; perspective: each point through the world
// matrix and the camera.
class LocalScreenMap {
public:
    engine::Vector3 Point(engine::Vector3 local) const;
    // The parallelogram of a quad of the local XY plane (min corner and size), spanned by its
    // bottom-left, bottom-right and top-left corners.
    PaintQuad Quad(float x0, float y0, float width, float height) const;
    // The screen rectangle around the eight corners of a local box.
    void Box(const Bounds& local, float& x0, float& y0, float& x1, float& y1) const;

private:
    friend class ScreenProjector;
    void CornerBox(const Bounds& local, float& x0, float& y0, float& x1, float& y1) const;

    const ScreenProjector* projector_ = nullptr;
    const engine::WorldMatrix* world_ = nullptr;
    bool affine_ = false;
    engine::Vector3 origin_, ax_, ay_, az_;
};

// A camera's world-to-screen map with what stays the same for the camera worked out once:
// CameraProjection::WorldToScreenPoint to float rounding. An orthographic map is affine,
// screen = offset + rows . (world - position); a perspective one takes the same steps per point
// as CameraProjection with the inverse rotation and the field of view's tangent kept.
class ScreenProjector {
public:
    explicit ScreenProjector(const CameraProjection& proj);

    // The projector the frame made for `proj` (the context's, when it was made from this very
    // projection), else one made in `spare`.
    static const ScreenProjector& For(const RenderContext& ctx, const CameraProjection& proj,
                                      std::optional<ScreenProjector>& spare);

    const CameraProjection& Projection() const { return proj_; }
    bool Affine() const { return affine_; }

    engine::Vector3 Point(engine::Vector3 world) const;
    float UnitsPerPixel(float depth) const { return proj_.UnitsPerPixel(depth); }
    // How far ahead of the camera a point lies, along its forward.
    float Depth(engine::Vector3 world) const { return engine::Vector3::Dot(world - proj_.position, forward_); }

    // The local-to-screen map of a world matrix (kept by reference when perspective).
    LocalScreenMap Through(const engine::WorldMatrix& world) const;

private:
    CameraProjection proj_;
    engine::Quaternion inverse_;
    engine::Vector3 forward_;
    float aspect_ = 1;
    float tanHalfFov_ = 0;
    bool affine_ = true;
    // Orthographic: screen = offset_ + (rowX_, rowY_, rowZ_) . (world - position).
    engine::Vector3 offset_, rowX_, rowY_, rowZ_;
};

}  // namespace render
