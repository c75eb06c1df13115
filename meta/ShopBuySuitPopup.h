#pragma once
// Asks the player to confirm buying a suit.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuySuitPopup : public ShopBuyPopup<PopupBuySuitEvent> {};
