#pragma once

#include "platform/engine/Color.h"
#include "platform/render/Painter.h"
#include "platform/render/PropertyBag.h"

namespace render {

// How a material's shader properties change a drawn shape:
// - "_BorderThickness" (local units) with "_BorderColor" and "_BorderIntensity" (alpha, 1 when
//   unset), or "_OutlineWidth" with "_OutlineColor", give an outline;
// - "_HighlightValue" lightens toward white, "_HighlightColor" with "_HighlightIntensity" mixes
//   toward that colour;
// - "_CompletionValue" or "_FillAmount" show that share of the shape (along the fill the caller
//   chooses); "_FillAmount" with "_BorderColor" (and no border) instead fills the whole shape
//   with that colour by that share; with an "_ImageUV" fill-order texture (red: place along the
//   fill), "_CompletionValue" shows the texels whose place lies below twice its value (a spell
//   fill is whole at 0.5);
// - "_StaticIntensity" mixes in animated grey noise; "_Dissolve" eats the shape away;
// - "_Alpha" and "_Fade" scale alpha, "_TintColor" multiplies the colour.
struct MaterialLook {
    PaintEffect effect;
    engine::Color tint = engine::Color::White();
    float fill = -1;  // share shown; negative: whole

    // `pixelsPerUnit` turns local units into target pixels; `time` animates the noise.
    static MaterialLook From(const PropertyBag& p, float pixelsPerUnit, float time);
    engine::Color Apply(engine::Color c) const { return c * tint; }
};

}  // namespace render
