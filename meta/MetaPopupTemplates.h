#pragma once
// The templates of the shop's buy popups, the rewards popup and the quests popup, and their
// entries in a popup registry. No art exists: flat colours and text stand in.
#include "platform/engine/Engine.h"
#include "ui/PopupDataAsset.h"

struct MetaPopupTemplates {
    static constexpr const char* kBuyCosmeticPopup = "Prefabs/UI/Shop/Popups/ShopBuyCosmeticPopup";
    static constexpr const char* kBuyEmotePopup = "Prefabs/UI/Shop/Popups/ShopBuyEmotePopup";
    static constexpr const char* kBuyPetPopup = "Prefabs/UI/Shop/Popups/ShopBuyPetPopup";
    static constexpr const char* kBuyGemsPopup = "Prefabs/UI/Shop/Popups/ShopBuyGemsPopup";
    static constexpr const char* kBuyGoldPopup = "Prefabs/UI/Shop/Popups/ShopBuyGoldPopup";
    static constexpr const char* kBuyPackItemsPopup = "Prefabs/UI/Shop/Popups/ShopBuyPackItemsPopup";
    static constexpr const char* kBuyPackPopup = "Prefabs/UI/Shop/Popups/ShopBuyPackPopup";
    static constexpr const char* kBuySuitPopup = "Prefabs/UI/Shop/Popups/ShopBuySuitPopup";
    static constexpr const char* kShowRewardsPopup = "Prefabs/UI/Rewards/ShowRewardsPopup";
    static constexpr const char* kQuestsPopup = "Prefabs/UI/Fishing/Quests/QuestsPopup";

    // Registers the templates; one already registered is left as it is.
    static void Register(engine::Engine& e);
    // Adds the popup types of these templates to a registry (entries already there are kept).
    static void AddTo(PopupDataAsset& registry);
};
