/*
 * Writes the component's shadow colour and intensities into the engine's shader globals, replacing
 * the values set before.
 */
#include "core/animation/ShadowData.h"

#include "platform/render/ShaderGlobals.h"

void ShadowData::UpdateLightValues() {
    render::PropertyBag& globals = render::ShaderGlobalsOf(GetEngine());
    globals.SetColor(kShadowColor, shadowColor0);
    globals.SetFloat(kDiffuseShadow, diffuseShadowIntensity);
    globals.SetFloat(kCelShadow, celShadowIntensity);
}
