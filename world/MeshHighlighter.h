/*
 * Holds the look of a highlighted mesh together with the renderers it applies to. The setters
 * change fields only; the look reaches the renderers at the next OnHighlight, while
 * OnClearHighlight writes the default constants and leaves the stored look alone.
 */
#pragma once
// Outline and highlight values written into every renderer of a character body. No animation.
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace render {
class Renderer;
}

class MeshHighlighter : public engine::Component {
public:
    // A cleared mesh keeps this thin outline, against the 0.0025 that a highlight starts with.
    static constexpr float DEFAULT_OUTLINE_THICKNESS = 0.001f;
    static constexpr float DEFAULT_HIGHLIGHT_INTENSITY = 0;
    static engine::Color DefaultOutlineColor() { return engine::Color::Black(); }
    static engine::Color DefaultHighlightColor() { return engine::Color::Black(); }
    static constexpr const char* kOutlineWidth = "_OutlineWidth";
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kHighlightIntensity = "_HighlightIntensity";
    static constexpr const char* kHighlightColor = "_HighlightColor";

    // When false, someone else has to call Init; highlights asked for before that are dropped, not
    // queued.
    bool initOnStart = false;
    float outlineThickness = 0.0025f;
    engine::Color outlineColor = engine::Color::Black();
    engine::Color highlightColor = engine::Color::White();
    float highlightIntensity = 0.25f;
    std::vector<engine::Ref<render::Renderer>> mRenderers;

    void Init();
    bool HasInitialized() const { return hasInitialized_; }
    void OnHighlight();
    void OnHighlightOutline();
    void OnClearHighlight();
    void SetHighlightColor(engine::Color c) { highlightColor = c; }
    void SetOutlineColor(engine::Color c) { outlineColor = c; }
    // Writes nothing itself: renderers left out of the new list keep their last values, and added
    // ones get theirs at the next highlight or clear.
    void SetRenderers(std::vector<engine::Ref<render::Renderer>> renderers) { mRenderers = std::move(renderers); }
    void SetBorderThickness(float v) { outlineThickness = v; }
    void SetHighlightValue(float v) { highlightIntensity = v; }

protected:
    void OnStart() override;

private:
    void Write(float width, engine::Color outline, float intensity, engine::Color highlight);
    bool hasInitialized_ = false;
    // Created by Init and reused as scratch space for the renderers in Write.
    std::unique_ptr<render::MaterialPropertyBlock> block_;
};

// Hands the colours to the highlighter, then highlights or clears (nothing without one).
void ShowMeshHighlight(MeshHighlighter* highlighter, bool on, engine::Color highlight, engine::Color outline);
