#pragma once
// The character shader's values as the renderers draw them: colour layer 1 ("_Layer1Hue" turns the hue by a
// tenth of a turn per unit, "_Layer1Saturation" adds, "_Layer1Value" and "_Layer1Brightness" add to the value,
// "_Layer1Contrast" scales around grey from 1, "_Layer1RGBDeviation" multiplies the channels), the ghost look
// (alpha falling with "_IsGhost" to 45% at 1 and above; the ghost rise tweens it past 1) and the outline, a dark
// ring of "_Extrusion" x 40 pixels around a stand-in. A stand-in's fill takes the world's shadow values:
// "_CelShadow" mixes its lower third toward "_ShadowColor0", "_DiffuseShadow" darkens it more toward its bottom.
#include "platform/render/ShadingModel.h"

namespace engine {
class Engine;
}

class CharacterShading : public render::ShadingModel {
public:
    // Makes this the engine's shading model, unless one is installed.
    static void Install(engine::Engine& engine);

    render::Shading Shade(const render::LayeredProperties& values) const override;
    render::PaintEffect Light(const render::PropertyBag& globals) const override;
};
