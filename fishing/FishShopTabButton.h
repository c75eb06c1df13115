/*
 * Holds one tab's type, its two pictures and the callback for clicks. The owner passes the current
 * selection to SetSprite, as the tab doesn't remember whether it is selected.
 */
#pragma once
// A tab of the fish shop's buy counter: rods or backpacks.
#include <functional>
#include <memory>

#include "core/data/DataFishingType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class FishShopTabButton : public engine::Component {
public:
    DataFishingType type = DataFishingType::Rod;
    std::shared_ptr<render::Sprite> unactiveSprite, activeSprite;
    engine::Ref<ui::Image> tabImage;
    engine::Ref<ui::Button> tabButton;
    std::function<void(DataFishingType)> onTabClicked;

    void SetSprite(DataFishingType selected);

protected:
    void OnCreate() override;
};
