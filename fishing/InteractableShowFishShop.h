#pragma once
// The fish shop's counters on the fishing map: using one opens its tab.
#include "world/MenuInteractableShowWidget.h"

class InteractableShowFishShopBuy : public MenuInteractableShowWidget {
public:
    bool TryGetWidget() override;
};

class InteractableShowFishShopSell : public MenuInteractableShowWidget {
public:
    bool TryGetWidget() override;
};
