#pragma once
// Shows a price in dollars, coins or gems with an optional old price, or "Free".
#include <optional>
#include <string>

#include "meta/HUDShopPriceFlags.h"
#include "platform/engine/Ref.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "ui/tweens/ScaleAnimation.h"
#include "ui/ShopEntryPriceData.h"
#include "ui/UIComponent.h"

class HUDShopPriceController : public UIComponentOf<HUDShopPriceFlags> {
public:
    static constexpr const char* COIN_FORMAT = "<sprite=\"IconCoin\" index=0>{0}";
    static constexpr const char* GEM_FORMAT = "<sprite=\"IconCredit\" index=0>{0}";
    static constexpr const char* DOLLAR_FORMAT = "${0}";

    void OnInit() override;
    void Show(bool skipAnimation) override;
    void SetPriceData(std::optional<ShopEntryPriceData> data) { priceData = data; }
    // A float as the invariant general format with at most 7 significant digits.
    static std::string Number(float v);
    static std::string PriceText(const ShopEntryPriceData& data);

    std::optional<ShopEntryPriceData> priceData;
    bool hasDiscount = false;
    engine::Ref<ui::Text> priceText;
    engine::Ref<ui::Text> discountPriceText;
    // The pops of a discounted price: on "DiscountPrice" and on "Price".
    engine::Ref<ScaleAnimation> scaleAnimationPrice;
    engine::Ref<ScaleAnimation> scaleAnimationDiscountPrice;
    // Lines the two prices up (the descendant "Prices"; may be absent).
    engine::Ref<ui::HorizontalLayoutGroup> pricesHorizontalLayoutGroup;

protected:
    void OnUpdate() override;

private:
    void Render();
    void LayOutPrices();
};
