#pragma once
// Asks the player to confirm buying one pet, shown with its preview.
#include <memory>

#include "core/data/DataPet.h"
#include "meta/ShopBuyItemPopup.h"

class ShopBuyPetPopup : public ShopBuyItemPopup {
public:
    std::shared_ptr<const DataPet> dataPet;

protected:
    bool FillPreview() override;
};
