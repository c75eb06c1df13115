#include "core/animation/ShadowData.h"

#include "platform/render/RenderSystem.h"

void ShadowData::UpdateLightValues() {
  render::PropertyBag& globals = render::RenderSystem::Install(GetEngine()).ShaderGlobals();
  globals.SetColor(kShadowColor, shadowColor0);
  globals.SetFloat(kDiffuseShadow, diffuseShadowIntensity);
  globals.SetFloat(kCelShadow, celShadowIntensity);
}
