#pragma once
// Asks the player to confirm buying a suit of two or three items, shown as cards.
#include <memory>
#include <string>
#include <vector>

#include "meta/ShopBuyPopup.h"
#include "online/records/ApiShopItem.h"
#include "platform/ui/Image.h"
#include "ui/PopupRequests.h"
#include "ui/UIComponent.h"

class ShopBuySuitPopup : public ShopBuyPopup<PopupBuySuitEvent> {
public:
    void OnInit() override;

    engine::Ref<ui::Image> backgroundImage;
    engine::Ref<UIComponent> suit3Parts;
    engine::Ref<UIComponent> suit2Parts;
    engine::Ref<ui::Image> suitImage;
    std::string suitSku;
    std::string suitRairty;

protected:
    void SetBuyPopup(const PopupBuySuitEvent& e) override;
    void Render() override;

private:
    std::vector<std::shared_ptr<ApiShopItem>> apiShopItems;
};
