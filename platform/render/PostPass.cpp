/*
 * Hands the painter to the pass's own function or, without one, overlays a single colour; a
 * disabled pass or missing material draws nothing.
 */
#include "platform/render/PostPass.h"

namespace render {

void PostPass::Run(Painter& painter) const {
    if (!enabled || !material) return;
    if (apply) {
        apply(painter, *material);
        return;
    }
    engine::Color c = material->GetColor("_Color", engine::Color::Clear());
    float a = c.a * material->GetFloat("_Alpha", 1.0f);
    painter.Overlay({c.r, c.g, c.b, a});
}

}  // namespace render
