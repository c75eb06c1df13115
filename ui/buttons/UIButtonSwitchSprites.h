/*
 * Declares a component that chooses among four sprites for one image. The pointer handlers only
 * mark flags; OnUpdate reads them and calls OnHighlight, OnPressed or OnSelected, which choose a
 * sprite and hand it to Show.
 */
#pragma once
// Swaps the sprite of an image by pointer state: hovered, pressed, selected or at rest.
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "ui/UIComponent.h"

// Count stays last so that it equals the number of flags, here 4; a new flag goes before it.
enum class UIButtonSwitchSpritesFlags { HoverEnter = 0, HoverExit = 1, Pressed = 2, Selected = 3, Count };

class UIButtonSwitchSprites : public UIComponentOf<UIButtonSwitchSpritesFlags>,
                              public ui::IPointerEnterHandler,
                              public ui::IPointerExitHandler,
                              public ui::IPointerDownHandler,
                              public ui::IPointerUpHandler {
public:
    using Flags = UIButtonSwitchSpritesFlags;

    std::shared_ptr<render::Sprite> baseSprite;
    // May be left null: Show then skips the change and the image keeps its sprite.
    std::shared_ptr<render::Sprite> hoveredSprite;
    std::shared_ptr<render::Sprite> pressedSprite;
    std::shared_ptr<render::Sprite> selectedSprite;
    engine::Ref<ui::Image> targetImage;
    // Change it through SetIsSelected; writing the field alone marks no flag, so the picture would
    // not follow until another event.
    bool isSelected = false;

    void SetIsSelected(bool value);

    void OnPointerEnter(ui::PointerEventData& e) override;
    void OnPointerExit(ui::PointerEventData& e) override;
    void OnPointerDown(ui::PointerEventData& e) override;
    void OnPointerUp(ui::PointerEventData& e) override;

protected:
    void OnUpdate() override;
    void OnHighlight(bool isHovered);
    void OnPressed();
    void OnSelected();

private:
    void Show(const std::shared_ptr<render::Sprite>& sprite);
};
