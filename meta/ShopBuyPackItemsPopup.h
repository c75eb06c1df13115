/*
 * Keeps the resolved pack beside the cards that draw it. SetBuyPopup rebuilds apiShopItems for
 * each request, while itemsEntries is reused and can be longer, so an index in one need not match
 * the other.
 */
#pragma once
// Asks the player to confirm buying a pack for real money, listing the pack's items as cards.
#include <memory>
#include <vector>

#include "meta/ShopBuyPopup.h"
#include "meta/ShopRewardItem.h"
#include "online/records/ApiShopItem.h"
#include "online/records/ApiShopPack.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupRequests.h"

class ShopBuyPackItemsPopup : public ShopBuyPopup<PopupBuyPackEvent> {
public:
    static constexpr const char* kRewardItemEntry = "Prefabs/UI/Shop/Entries/RewardItemEntry";

    void OnInit() override;
    const std::vector<engine::Ref<ShopRewardItem>>& ItemsEntries() const { return itemsEntries; }

    // A value set before OnInit is kept; when null, new cards go directly under the popup.
    engine::Ref<ui::RectTransform> entriesParent;
    engine::Ref<ui::Image> packImage;
    engine::Ref<ui::Text> packNameText;

protected:
    void SetBuyPopup(const PopupBuyPackEvent& e) override;
    void Render() override;

private:
    void RenderItems();

    std::shared_ptr<ApiShopPack> apiShopPack;
    std::vector<engine::Ref<ShopRewardItem>> itemsEntries;
    std::vector<std::shared_ptr<ApiShopItem>> apiShopItems;
};
