#include "characters/FadeableRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

void FadeableRenderer::MarkAsDirty() {
  renderers_.clear();
  for (render::Renderer* r : GetGameObject().GetComponentsInChildren<render::Renderer>(true)) renderers_.emplace_back(r);
  Apply();
}

void FadeableRenderer::SetAlpha(float alpha) {
  alpha_ = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f);
  Apply();
}

size_t FadeableRenderer::RendererCount() const {
  return static_cast<size_t>(std::count_if(renderers_.begin(), renderers_.end(), [](const auto& r) { return bool(r); }));
}

void FadeableRenderer::Apply() {
  for (const auto& ref : renderers_) {
    render::Renderer* r = ref.Get();
    if (!r) continue;
    render::MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    block.SetFloat("_Alpha", alpha_);
    r->SetPropertyBlock(block);
  }
}
