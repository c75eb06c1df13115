#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Renderer.h"

namespace render {

// A polyline through its positions (world space, or the object's local space), `widthMultiplier`
// world units wide, coloured from startColor to endColor along its points.
class LineRenderer : public Renderer {
public:
    std::vector<engine::Vector3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float widthMultiplier = 0.1f;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::White();

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositions(std::vector<engine::Vector3> p) { positions = std::move(p); }

    void DrawWorld(const RenderContext& ctx, Painter& painter, const CameraProjection& proj) override;
};

}  // namespace render
