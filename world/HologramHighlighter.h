#pragma once
// Highlight of a holographic console: instant colour swaps on its hologram sprite.
#include "platform/engine/Ref.h"
#include "world/Highlighter.h"

namespace render {
class SpriteRenderer;
}

class HologramHighlighter : public Highlighter {
public:
    engine::Ref<render::SpriteRenderer> hologramRenderer;
    engine::Color hologramInitColor = engine::Color::White();
    engine::Color borderColor = engine::Color::White();
    engine::Color hihglithgBorderColor = engine::Color::White();

    void Init() override;
    void OnTriggerBorderHighlight(bool on) override;
    void OnTriggerFillHighlight(bool on) override;
};
