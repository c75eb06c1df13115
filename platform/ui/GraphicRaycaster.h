#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace ui {

// Put beside a Canvas: finds its raycast-target graphics under a screen point, topmost first.
class GraphicRaycaster : public engine::Component {
public:
    // Appends the hits at the point (topmost first).
    void Raycast(engine::Vector2 screen, std::vector<RaycastResult>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ui
