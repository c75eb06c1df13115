#pragma once
// Draws the local player's radial vision layer: the world outside the vision circle darkened.
// The circle is centred on "_PlayerPosition" with radius "_Radius" (world units) of the vision's
// overlay material, which already carries the radius blended over half a second.
#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"

class RadialVisionRenderer : public render::Renderer {
public:
    // The shade laid outside the circle.
    engine::Color shade{0.02f, 0.02f, 0.05f, 0.72f};

    void DrawWorld(const render::RenderContext& ctx, render::Painter& painter,
                   const render::CameraProjection& proj) override;
};
