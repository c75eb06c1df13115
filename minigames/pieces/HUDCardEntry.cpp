/*
 * Finds the card's ColorBar image on initialisation so that SetColorCode can tint it; without such
 * a child the reference stays empty and SetColorCode does nothing.
 */
#include "minigames/pieces/HUDCardEntry.h"

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"

void HUDCardEntry::OnInitialize() {
    HUDConstrainedDraggable::OnInitialize();
    engine::Transform* bar = TransformExtensions::FindRecursive(&GetTransform(), "ColorBar");
    colorCodeImageComponent = engine::Ref<ui::Image>(bar ? bar->GetGameObject().GetComponent<ui::Image>() : nullptr);
}

void HUDCardEntry::SetColorCode(engine::Color colorCode) {
    if (ui::Image* bar = colorCodeImageComponent.Get()) bar->color = colorCode;
}
