#pragma once
// Asks the player to confirm buying a pet.
#include "meta/ShopBuyPopup.h"
#include "ui/PopupRequests.h"

class ShopBuyPetPopup : public ShopBuyPopup<PopupBuyItemEvent> {};
