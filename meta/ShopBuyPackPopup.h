#pragma once
// Asks the player to confirm buying a pack.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuyPackPopup : public ShopBuyPopup<PopupBuyPackEvent> {};
