#pragma once
// The sell tab's button: shows the total price and is off while nothing worth credits is chosen.
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIComponent.h"
#include "ui/effects/UIShineEffect.h"

enum class FishShopSellButtonFlags { Data, Count };

class FishShopSellButton : public UIComponentOf<FishShopSellButtonFlags> {
public:
    engine::Ref<ui::Text> sellItemsText;
    engine::Ref<ui::Button> button;
    engine::Ref<engine::GameObject> deactivated;
    engine::Ref<UIShineEffect> shine;
    int priceValue = 0;
    bool isInteractable = false;
    std::function<void()> onSell;

    void OnInit() override;
    void SetPriceValue(int value) { priceValue = value; }
    void SetIsInteractable(bool value) { isInteractable = value; }
    void Render();

protected:
    void OnUpdate() override;
};
