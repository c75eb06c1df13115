/*
 * Writes outline and highlight values into the property blocks of a set of renderers. Init has to
 * run first, from OnStart or from a caller, because Write does nothing until the block exists.
 */
#include "world/MeshHighlighter.h"

#include "platform/render/Renderer.h"

void MeshHighlighter::OnStart() {
    if (initOnStart) Init();
}

void MeshHighlighter::Init() {
    if (hasInitialized_) return;
    // Set ahead of the clear below, which would otherwise be turned away by Write.
    hasInitialized_ = true;
    block_ = std::make_unique<render::MaterialPropertyBlock>();
    OnClearHighlight();
}

void MeshHighlighter::OnHighlight() { Write(outlineThickness, outlineColor, highlightIntensity, highlightColor); }

void MeshHighlighter::OnHighlightOutline() { Write(outlineThickness, outlineColor, 0, DefaultHighlightColor()); }

void MeshHighlighter::OnClearHighlight() {
    Write(DEFAULT_OUTLINE_THICKNESS, DefaultOutlineColor(), DEFAULT_HIGHLIGHT_INTENSITY, DefaultHighlightColor());
}

void MeshHighlighter::Write(float width, engine::Color outline, float intensity, engine::Color highlight) {
    if (!hasInitialized_ || !block_) return;
    for (auto& ref : mRenderers) {
        render::Renderer* r = ref.Get();
        if (!r) continue;
        // Starts from the renderer's own block rather than from what block_ holds after the
        // previous renderer, then changes just four values.
        r->GetPropertyBlock(*block_);
        block_->SetFloat(kOutlineWidth, width);
        block_->SetColor(kOutlineColor, outline);
        block_->SetFloat(kHighlightIntensity, intensity);
        block_->SetColor(kHighlightColor, highlight);
        r->SetPropertyBlock(*block_);
    }
}

void ShowMeshHighlight(MeshHighlighter* highlighter, bool on, engine::Color highlight, engine::Color outline) {
    if (!highlighter) return;
    // The colours are stored even when clearing, so a later OnHighlight uses them.
    highlighter->SetHighlightColor(highlight);
    highlighter->SetOutlineColor(outline);
    if (on)
        highlighter->OnHighlight();
    else
        highlighter->OnClearHighlight();
}
