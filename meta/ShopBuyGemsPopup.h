#pragma once
// Asks the player to confirm buying a gems offer.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuyGemsPopup : public ShopBuyPopup<PopupBuyItemEvent> {};
