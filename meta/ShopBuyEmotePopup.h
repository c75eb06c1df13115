#pragma once
// Asks the player to confirm buying one emote, shown with its preview.
#include <memory>

#include "core/data/DataEmoteDance.h"
#include "meta/ShopBuyItemPopup.h"

class ShopBuyEmotePopup : public ShopBuyItemPopup {
public:
    std::shared_ptr<const DataEmoteDance> dataEmote;

protected:
    bool FillPreview() override;
};
