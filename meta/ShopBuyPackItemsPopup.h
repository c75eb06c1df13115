#pragma once
// Asks the player to confirm buying the items of a pack.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuyPackItemsPopup : public ShopBuyPopup<PopupBuyPackEvent> {};
