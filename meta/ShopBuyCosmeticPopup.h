#pragma once
// Asks the player to confirm buying a cosmetic.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuyCosmeticPopup : public ShopBuyPopup<PopupBuyItemEvent> {};
