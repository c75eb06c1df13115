/*
 * Looks up each counter's shop widget on first use and keeps it in widgetToShow. A failed search
 * returns false and is repeated on the next call.
 */
#include "fishing/InteractableShowFishShop.h"

#include "fishing/FishShopBuyComponent.h"
#include "fishing/FishShopSellComponent.h"

bool InteractableShowFishShopBuy::TryGetWidget() {
    if (!widgetToShow) widgetToShow = UIWidget::FindWidget<FishShopBuyComponent>();
    return static_cast<bool>(widgetToShow);
}

bool InteractableShowFishShopSell::TryGetWidget() {
    if (!widgetToShow) widgetToShow = UIWidget::FindWidget<FishShopSellComponent>();
    return static_cast<bool>(widgetToShow);
}
