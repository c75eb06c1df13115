#pragma once
// Asks the player to confirm buying an emote.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuyEmotePopup : public ShopBuyPopup<PopupBuyItemEvent> {};
