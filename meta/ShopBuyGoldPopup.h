#pragma once
// Asks the player to confirm buying a coins offer.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuyGoldPopup : public ShopBuyPopup<PopupBuyItemEvent> {};
