/*
 * Projects the vision circle to the screen and darkens what lies outside it. Centre and radius are
 * read from the LocalPlayerVision on the parent object; without a parent or that component nothing
 * is drawn.
 */
#include "world/RadialVisionRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Painter.h"
#include "world/LocalPlayerVision.h"

void RadialVisionRenderer::DrawWorld(const render::RenderContext&, render::Painter& painter,
                                     const render::CameraProjection& proj) {
    const engine::Transform* parent = GetTransform().Parent();
    const LocalPlayerVision* vision = parent ? parent->GetGameObject().GetComponent<LocalPlayerVision>() : nullptr;
    if (!vision) return;
    const float radius = vision->radialMaterial.GetFloat("_Radius", vision->radius);
    const render::Vector4 p = vision->radialMaterial.GetVector("_PlayerPosition");
    const engine::Vector3 centre{p.x, p.y, p.z};
    const engine::Vector3 c = proj.WorldToScreenPoint(centre);
    // Points one radius away along x and z give the two half axes, since a tilted view shows the
    // circle flattened: a centre at (100, 50) and ex at (160, 50) make rx 60.
    const engine::Vector3 ex = proj.WorldToScreenPoint(centre + engine::Vector3{radius, 0, 0});
    const engine::Vector3 ez = proj.WorldToScreenPoint(centre + engine::Vector3{0, 0, radius});
    const float rx = std::hypot(ex.x - c.x, ex.y - c.y), ry = std::hypot(ez.x - c.x, ez.y - c.y);
    const engine::Color s = Tinted(shade);
    painter.OverlayOutsideEllipse({c.x, c.y}, rx, ry, {s.r, s.g, s.b, s.a});
}
