#include "platform/render/MeshRenderer.h"

#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Painter.h"

namespace render {

void MeshRenderer::DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) {
    std::optional<ScreenProjector> spare;
    const ScreenProjector& view = ScreenProjector::For(ctx, proj, spare);
    if (const auto* filter = GetGameObject().GetComponent<MeshFilter>();
        filter && filter->mesh && !filter->mesh->triangles.empty()) {
        DrawTriangles(*filter->mesh, painter, view);
        return;
    }
    // Also reached when the filter has no mesh or its mesh has no triangles.
    float x0, y0, x1, y1;
    ScreenBox(view, GetTransform(), {{}, size}, x0, y0, x1, y1);
    DrawStandIn(painter, x0, y0, x1, y1, color, shape == Shape::Box, ctx.globals);
}

void MeshRenderer::DrawTriangles(const Mesh& mesh, Painter& painter, const ScreenProjector& view) {
    // One shaded colour serves the whole mesh; faces are not lit separately.
    const engine::Color c = Shaded(color);
    const PaintColor paint{c.r, c.g, c.b, c.a};
    const auto& v = mesh.vertices;
    const auto& t = mesh.triangles;
    const LocalScreenMap map = view.Through(GetTransform().LocalToWorld());
    // Each vertex is projected once, however many triangles share it.
    std::vector<PaintPoint>& screen = screenPoints_;
    // The buffer is a member, so its memory is reused by later draws; each entry is overwritten
    // below.
    screen.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const engine::Vector3 s = map.Point(v[i]);
        screen[i] = {s.x, s.y};
    }
    const int32_t count = static_cast<int32_t>(v.size());
    // Triangles are painted in list order, and one or two leftover indices are ignored: 7 indices
    // make 2 triangles.
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const int32_t a = t[k], b = t[k + 1], d = t[k + 2];
        if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) continue;  // bad indices are skipped
        painter.FillTriangle(screen[size_t(a)], screen[size_t(b)], screen[size_t(d)], paint);
    }
}

// Built from `size` even when a filter's triangles are drawn, so `size` should cover the mesh.
Bounds MeshRenderer::WorldBounds() const { return TransformBounds(GetTransform(), {{}, size}); }

}  // namespace render
