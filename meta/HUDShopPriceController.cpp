/*
 * Turns price data into texts, with a replayed pop for discounts, and hides itself when there is
 * no data. SetPriceData only stores the data; Show or a MarkDirty makes the next update render it.
 * Rendering sets the texts first and defers lining them up, since their widths have just changed.
 */
#include "meta/HUDShopPriceController.h"

#include <cstdio>

#include "core/TimeManager.h"
#include "core/localization/LocalizationService.h"
#include "ui/Layout.h"
#include "platform/engine/GameObject.h"

void HUDShopPriceController::OnInit() {
    UIComponentOf<HUDShopPriceFlags>::OnInit();
    priceText = layout::FindText(GetTransform(), "Price");
    discountPriceText = layout::FindText(GetTransform(), "DiscountPrice");
    if (engine::GameObject* old = layout::FindObject(GetTransform(), "DiscountPrice"))
        scaleAnimationPrice = old->GetComponent<ScaleAnimation>();
    if (engine::GameObject* price = layout::FindObject(GetTransform(), "Price"))
        scaleAnimationDiscountPrice = price->GetComponent<ScaleAnimation>();
    if (engine::GameObject* prices = layout::FindObject(GetTransform(), "Prices"))
        pricesHorizontalLayoutGroup = prices->GetComponent<ui::HorizontalLayoutGroup>();
}

void HUDShopPriceController::Show(bool skipAnimation) {
    UIComponentOf<HUDShopPriceFlags>::Show(skipAnimation);
    MarkDirty();
}

std::string HUDShopPriceController::Number(float v) {
    char buf[32];
    // Seven digits hide float noise: 4.99f prints as 4.99. From 10000000 up the output turns to
    // exponent form, so 12345678 gives 1.234568e+07.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

namespace {
std::string Format(const char* format, const std::string& number) {
    std::string s = format;
    const auto at = s.find("{0}");
    // The placeholder {0} is three characters long; "${0}" with 4.99 gives $4.99, and a format
    // without it comes back unchanged.
    return at == std::string::npos ? s : s.replace(at, 3, number);
}
}  // namespace

std::string HUDShopPriceController::PriceText(const ShopEntryPriceData& data) {
    // Zero and negative prices read as free whatever the currency.
    if (data.price <= 0) return TranslateOrKey("Free");
    const std::string n = Number(data.price);
    switch (data.currencyType) {
        case CurrencyType::Gem:
            return Format(GEM_FORMAT, n);
        case CurrencyType::Gold:
            return Format(COIN_FORMAT, n);
        case CurrencyType::Dollar:
            return Format(DOLLAR_FORMAT, n);
        case CurrencyType::None:
            break;
    }
    return n;
}

void HUDShopPriceController::OnUpdate() {
    if (!IsDirty()) return;
    Render();
    MarkClean();
}

void HUDShopPriceController::Render() {
    if (!priceData) {
        if (IsVisible()) Hide(true);
        return;
    }
    hasDiscount = priceData->discountPrice > 0;
    if (ui::Text* old = discountPriceText.Get()) {
        old->GetGameObject().SetActive(hasDiscount);
        if (hasDiscount) {
            const std::string n = Number(priceData->discountPrice);
            // Gem and gold old prices are bare numbers; the icon goes with the current price
            // alone.
            old->SetText(priceData->currencyType == CurrencyType::Dollar ? Format(DOLLAR_FORMAT, n) : n);
        }
    }
    if (ui::Text* t = priceText.Get()) {
        t->GetGameObject().SetActive(true);
        t->SetText(PriceText(*priceData));
    }
    if (hasDiscount)
        for (ScaleAnimation* pop : {scaleAnimationPrice.Get(), scaleAnimationDiscountPrice.Get()})
            if (pop) pop->StartTween(false);
    if (pricesHorizontalLayoutGroup && TimeManager::Instance()) {
        engine::Ref<HUDShopPriceController> self(this);
        TimeManager::Instance()->Defer([self] {
            // The reference is checked again because the view may be gone by the time the deferred
            // call runs.
            if (HUDShopPriceController* p = self.Get()) p->LayOutPrices();
        });
    }
}

// The texts changed width: line them up once, then leave them where they are.
void HUDShopPriceController::LayOutPrices() {
    ui::HorizontalLayoutGroup* row = pricesHorizontalLayoutGroup.Get();
    if (!row) return;
    // The row is enabled for this pass alone. Widths are set before heights, because a text's
    // height can depend on its width.
    row->SetEnabled(true);
    row->CalculateLayoutInputHorizontal();
    row->SetLayoutHorizontal();
    row->CalculateLayoutInputVertical();
    row->SetLayoutVertical();
    row->SetEnabled(false);
}
