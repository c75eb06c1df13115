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
        renderers_.push_back({r});
    }
    Apply();
}

void FadeableRenderer::SetAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f);
    Apply();
}

size_t FadeableRenderer::RendererCount() const {
    return static_cast<size_t>(
        std::count_if(renderers_.begin(), renderers_.end(), [](const Faded& f) { return bool(f.renderer); }));
}

// A block untouched since it took the same alpha would not change: it is skipped.
void FadeableRenderer::Apply() {
    const bool sameAlpha = alpha_ == writtenAlpha_;
    for (Faded& f : renderers_) {
        render::Renderer* r = f.renderer.Get();
        if (!r) continue;
        render::MaterialPropertyBlock& block = r->PropertyBlock();
        if (sameAlpha && f.written && block.Version() == f.blockVersion) continue;
        block.SetFloat("_Alpha", alpha_);
        f.blockVersion = block.Version();
        f.written = true;
    }
    writtenAlpha_ = alpha_;
}
