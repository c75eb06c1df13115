#include "characters/FadeableRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Meshes, skinned meshes, sprites and particles fade; lines, texts and images do not.
bool Fades(const render::Renderer& r) {
  return dynamic_cast<const render::MeshRenderer*>(&r) || dynamic_cast<const render::SkinnedMeshRenderer*>(&r) ||
         dynamic_cast<const render::SpriteRenderer*>(&r) || dynamic_cast<const render::ParticleSystem*>(&r);
}

}  // namespace

void FadeableRenderer::MarkAsDirty() {
  renderers_.clear();
  for (render::Renderer* r : GetGameObject().GetComponentsInChildren<render::Renderer>(true)) {
    if (!Fades(*r)) continue;
    // A nested fader keeps the renderers of its own object to itself.
    const auto* owner = r->GetGameObject().GetComponent<FadeableRenderer>();
    if (owner && owner != this) continue;
    renderers_.emplace_back(r);
  }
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
    r->PropertyBlock().SetFloat("_Alpha", alpha_);
  }
}
