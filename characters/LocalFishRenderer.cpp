/*
 * Finds one renderer and changes its look through a property block held here, so the material
 * itself stays as it is. Until Init has made that block, both setters return without effect.
 */
#include "characters/LocalFishRenderer.h"

#include "characters/ColorChangerFactory.h"
#include "core/data/DataFishingItem.h"
#include "platform/engine/GameObject.h"

void LocalFishRenderer::OnCreate() {
    if (initOnStart) Init();
}

void LocalFishRenderer::Init() {
    render::Renderer* r = GetGameObject().GetComponent<render::Renderer>();
    if (!r) {
        auto below = GetGameObject().GetComponentsInChildren<render::Renderer>(true);
        r = below.empty() ? nullptr : below.front();
    }
    bodyRenderer = r;
    matPropertyBlock.emplace();
}

void LocalFishRenderer::SetAlpha(float alpha) {
    render::Renderer* r = bodyRenderer.Get();
    if (!r || !matPropertyBlock) return;
    // Reading the renderer's present values into the block first keeps its colours, since
    // SetPropertyBlock replaces the whole set and not just _Alpha.
    r->GetPropertyBlock(*matPropertyBlock);
    matPropertyBlock->SetFloat("_Alpha", alpha);
    r->SetPropertyBlock(*matPropertyBlock);
}

void LocalFishRenderer::SetFishColor(const DataFishingItem* fishData) {
    render::Renderer* r = bodyRenderer.Get();
    if (!fishData || !r || !matPropertyBlock) return;
    auto* colors = ColorChangerFactory::Instance();
    if (!colors) return;
    colors->SetRendererColorCustomLayer(kSkinLayer, r, &*matPropertyBlock, &fishData->skinVariation);
    colors->SetRendererColor(r, &*matPropertyBlock, &fishData->skinSpotsVariation);
}
