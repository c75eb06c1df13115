/*
 * Gives an image a material of its own at initialization and then switches the outline by writing
 * to that material.
 */
#include "tasks/pieces/ImageHighligter.h"

#include "platform/engine/GameObject.h"
#include "tasks/pieces/UIOutline.h"

void ImageHighligter::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    imageReference = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    // With a separate material, the outline set here does not appear on other images.
    auto copy = std::make_shared<render::Material>();
    copy->SetName(HIGHLIGHT_MATERIAL);
    if (auto* image = imageReference.Get()) image->SetMaterial(copy);
}

// Does nothing before Initialize, as imageReference is still empty then.
void ImageHighligter::HighlightImage(bool highlight) {
    ui::Image* image = imageReference.Get();
    if (!image || !image->Material()) return;
    render::Material& m = *image->Material();
    UIOutline::SetBorder(m, highlight, borderThickness, highlighColor);
    m.SetFloat(UIOutline::kHighlight, highlight ? highlightValue : 0.0f);
}
