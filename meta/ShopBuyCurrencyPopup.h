#pragma once
// Base of the gold and gems buy popups: the offer's picture and amount.
#include <string>

#include "meta/ShopBuyPopup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"

class ShopBuyCurrencyPopup : public ShopBuyPopup<PopupBuyItemEvent> {
public:
    void OnInit() override;

    engine::Ref<ui::Image> itemImage;
    engine::Ref<ui::Text> quantityText;
    std::string itemSku;

protected:
    void SetBuyPopup(const PopupBuyItemEvent& e) override { itemSku = e.itemSku; }
    void Render() override;
    // The amount label's format ({0}: the amount) and the amount of the offer (0 without one).
    virtual const char* AmountFormat() const = 0;
    virtual int32_t Amount() const = 0;
    // The picture's path ({0}: the game-data pack's internal name).
    virtual const char* PictureFormat() const = 0;
};
