#pragma once

#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/ui/Graphic.h"

namespace ui {

// A polyline on a canvas through points in the rect's local space (or, with relativeSize, in
// 0..1 of the rect), lineThickness UI units wide. With lineList the points pair up as separate
// segments.
class UILineRenderer : public Graphic {
public:
    std::vector<engine::Vector2> points;
    float lineThickness = 2;
    bool relativeSize = false;
    bool lineList = false;

    void SetPoints(std::vector<engine::Vector2> p) { points = std::move(p); }
    bool IsRaycastLocationValid(engine::Vector2 localPoint) const override;
    void Draw(UIDrawContext& ctx) override;

private:
    engine::Vector2 Local(engine::Vector2 p) const;
};

}  // namespace ui
