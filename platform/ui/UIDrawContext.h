#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderRegistry.h"
#include "platform/ui/WorldMatrix.h"

namespace ui {

class RectTransform;

// Maps UI world positions to screen pixels: identity for screen-space overlay canvases (UI
// world units are pixels), the camera's projection otherwise.
struct UIScreenMapper {
    bool overlay = true;
    render::CameraProjection projection;

    engine::Vector2 ToScreen(engine::Vector3 world) const;
    // The screen parallelogram of a rect transform's rect (or a sub-rect in local units).
    render::PaintQuad Quad(const RectTransform& rt) const;
    render::PaintQuad Quad(const RectTransform& rt, float x0, float y0, float width, float height) const;
    render::PaintQuad Quad(const WorldMatrix& m, float x0, float y0, float width, float height) const;
};

// What a graphic gets when drawn.
struct UIDrawContext {
    render::Painter& painter;
    const render::RenderContext& render;
    UIScreenMapper mapper;
    float alpha = 1;    // canvas groups' alpha
    WorldMatrix world;  // of the graphic being drawn

    // A sub-rect of the graphic's local space on the screen.
    render::PaintQuad Quad(float x0, float y0, float width, float height) const {
        return mapper.Quad(world, x0, y0, width, height);
    }
    engine::Vector2 ToScreen(engine::Vector3 local) const { return mapper.ToScreen(world.Point(local)); }
};

}  // namespace ui
