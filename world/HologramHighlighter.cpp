#include "world/HologramHighlighter.h"

#include "platform/render/SpriteRenderer.h"

void HologramHighlighter::Init() {
    initialised_ = true;
    block_ = std::make_unique<render::MaterialPropertyBlock>();
    if (auto* r = hologramRenderer.Get()) {
        hologramInitColor = r->color;
        highlightColor.a = hologramInitColor.a;
    }
}

void HologramHighlighter::OnTriggerBorderHighlight(bool on) {
    auto* r = hologramRenderer.Get();
    if (!r || !block_) return;
    r->GetPropertyBlock(*block_);
    block_->SetColor(kBorderColor, on ? hihglithgBorderColor : borderColor);
    r->SetPropertyBlock(*block_);
}

void HologramHighlighter::OnTriggerFillHighlight(bool on) {
    if (auto* r = hologramRenderer.Get()) r->color = on ? highlightColor : hologramInitColor;
}
