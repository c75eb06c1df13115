#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace render {

// Stand-in for a 3D mesh: a coloured shape of `size` local units, drawn as the screen outline of
// its box (Box) or the ellipse inside it (Sphere, Capsule, Cylinder), with the stand-in shading
// of Renderer. With a MeshFilter holding triangles on the same object, those are drawn instead,
// filled in the shaded colour.
class MeshRenderer : public Renderer {
public:
    enum class Shape { Box, Sphere, Capsule, Cylinder };
    Shape shape = Shape::Box;
    engine::Vector3 size{1, 1, 1};
    engine::Color color = engine::Color::White();

    // The box of `size` around the object, carried into the world.
    Bounds WorldBounds() const override;
    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;

private:
    void DrawTriangles(const Mesh& mesh, Painter& painter, const ScreenProjector& view);

    std::vector<PaintPoint> screenPoints_;  // the vertices on the screen, kept for the capacity
};

}  // namespace render
