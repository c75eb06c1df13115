/*
 * Caches a prop's components and starting anchored position so that it can be put back later; with
 * no rectangle found, a return does nothing.
 */
#include "minigames/pieces/HUDTheaterItem.h"

#include "platform/engine/GameObject.h"

void HUDTheaterItem::Init() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    image = engine::Ref<ui::CanvasGroup>(GetGameObject().GetComponent<ui::CanvasGroup>());
    if (auto* rt = rectTransform.Get()) initialAnchoredPosition = rt->AnchoredPosition();
}

void HUDTheaterItem::ReturnToInitialPosition() {
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(initialAnchoredPosition);
}
