/*
 * Turns shader property values into the numbers the renderers draw with. Shade reads the layered
 * properties of one renderer, such as the colours and outline width set by the equipment slots,
 * while Light reads the global shadow values. Both only compute from their arguments and keep no
 * state.
 */
#include "characters/CharacterShading.h"

#include <algorithm>
#include <memory>

#include "core/animation/ShadowData.h"
#include "platform/engine/Engine.h"

namespace {

// Hue turns per unit of "_Layer1Hue".
constexpr float kHueTurnsPerUnit = 0.1f;
// The alpha a full ghost loses.
constexpr float kGhostFade = 0.55f;
// Ring pixels per unit of "_Extrusion", and the ring's colour.
constexpr float kRingPixelsPerUnit = 40.0f;
constexpr engine::Color kRingColor{0.05f, 0.05f, 0.08f, 1};

}  // namespace

void CharacterShading::Install(engine::Engine& engine) {
    auto& installed = engine.Slot<render::InstalledShading>();
    // An installed model is left in place, so calling this again changes nothing.
    if (!installed.Model()) installed.Install(std::make_shared<CharacterShading>());
}

render::Shading CharacterShading::Shade(const render::LayeredProperties& p) const {
    render::Shading s;
    // A hue of 5 gives 0.5, half a turn of the colour wheel.
    s.hueTurns = p.GetFloat("_Layer1Hue") * kHueTurnsPerUnit;
    s.saturation = p.GetFloat("_Layer1Saturation");
    s.value = p.GetFloat("_Layer1Value") + p.GetFloat("_Layer1Brightness");
    s.contrast = 1.0f + p.GetFloat("_Layer1Contrast");
    s.channels = p.GetVector("_Layer1RGBDeviation", {1, 1, 1, 0});
    // At half ghost the alpha is 1 - 0.55 x 0.5 = 0.725; the clamp stops larger values from fading
    // it further.
    s.alphaScale = 1.0f - kGhostFade * std::clamp(p.GetFloat("_IsGhost"), 0.0f, 1.0f);
    s.ringPixels = p.GetFloat("_Extrusion") * kRingPixelsPerUnit;
    s.ringColor = kRingColor;
    return s;
}

render::PaintEffect CharacterShading::Light(const render::PropertyBag& globals) const {
    render::PaintEffect e;
    const engine::Color s = globals.GetColor(ShadowData::kShadowColor, engine::Color::Black());
    e.shadowColor = {s.r, s.g, s.b, s.a};
    // Both strengths are mixing amounts, so they are held between 0 and 1 whatever the globals
    // contain.
    e.celShadow = std::clamp(globals.GetFloat(ShadowData::kCelShadow), 0.0f, 1.0f);
    e.diffuseShadow = std::clamp(globals.GetFloat(ShadowData::kDiffuseShadow), 0.0f, 1.0f);
    return e;
}
