#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "meta/MetaPopupTemplates.h"
#include "meta/QuestsPopup.h"
#include "meta/ShopBuyCosmeticPopup.h"
#include "meta/ShopBuyEmotePopup.h"
#include "meta/ShopBuyGemsPopup.h"
#include "meta/ShopBuyGoldPopup.h"
#include "meta/ShopBuyPackItemsPopup.h"
#include "meta/ShopBuyPackPopup.h"
#include "meta/ShopBuyPetPopup.h"
#include "meta/ShopBuySuitPopup.h"
#include "meta/ShowRewardsPopup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIPopupsManager.h"

namespace {

struct Menu {
    engine::Engine e;
    UIPopupsManager* manager = nullptr;
    int purchases = 0;
    int cancels = 0;

    Menu() {
        MetaPopupTemplates::Register(e);
        e.Build([&] {
            auto* g = e.CreateObject("Popups");
            g->AddComponent<ui::RectTransform>();
            manager = g->AddComponent<UIPopupsManager>();
            MetaPopupTemplates::AddTo(manager->popupData);
        });
        e.Step(0.02f);
    }
    template <class E>
    void Raise(E request, PopupType type) {
        request.popupType = type;
        request.onPurchase = [this] { ++purchases; };
        request.onCancel = [this] { ++cancels; };
        EventManager::Instance()->Trigger(request);
        e.Step(0.02f);
    }
    template <class P>
    P* Popup(PopupType type) {
        auto it = manager->popupsList.find(type);
        return it == manager->popupsList.end() ? nullptr : dynamic_cast<P*>(it->second.Get());
    }
};

TEST(ShopBuyPopups, EachRequestOpensItsOwnPopupWithTheRequest) {
    Menu m;
    PopupBuyItemEvent item;
    item.itemSku = "cosmetic-hat-pilgrim";
    m.Raise(item, PopupType::CosmeticBuyConfirmation);
    m.Raise(item, PopupType::EmoteBuyConfirmation);
    m.Raise(item, PopupType::PetBuyConfirmation);
    m.Raise(item, PopupType::GemsBuyConfirmation);
    m.Raise(item, PopupType::GoldBuyConfirmation);
    PopupBuyPackEvent pack;
    pack.packId = 4;
    pack.packSku = "chest-gold";
    m.Raise(pack, PopupType::PackItemsBuyConfirmation);
    m.Raise(pack, PopupType::PackBuyConfirmation);
    PopupBuySuitEvent suit;
    suit.suitSku = "deal.cosmetic-elf-bundle";
    m.Raise(suit, PopupType::PackSuitConfirmation);

    auto* cosmetic = m.Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
    ASSERT_TRUE(cosmetic && cosmetic->Request());
    EXPECT_EQ(cosmetic->Request()->itemSku, "cosmetic-hat-pilgrim");
    EXPECT_TRUE(cosmetic->IsVisible());
    EXPECT_TRUE(m.Popup<ShopBuyEmotePopup>(PopupType::EmoteBuyConfirmation));
    EXPECT_TRUE(m.Popup<ShopBuyPetPopup>(PopupType::PetBuyConfirmation));
    EXPECT_TRUE(m.Popup<ShopBuyGemsPopup>(PopupType::GemsBuyConfirmation));
    EXPECT_TRUE(m.Popup<ShopBuyGoldPopup>(PopupType::GoldBuyConfirmation));
    EXPECT_TRUE(m.Popup<ShopBuyPackItemsPopup>(PopupType::PackItemsBuyConfirmation));
    auto* packPopup = m.Popup<ShopBuyPackPopup>(PopupType::PackBuyConfirmation);
    ASSERT_TRUE(packPopup && packPopup->Request());
    EXPECT_EQ(packPopup->Request()->packId, 4);
    auto* suitPopup = m.Popup<ShopBuySuitPopup>(PopupType::PackSuitConfirmation);
    ASSERT_TRUE(suitPopup && suitPopup->Request());
    EXPECT_EQ(suitPopup->Request()->suitSku, "deal.cosmetic-elf-bundle");
    EXPECT_EQ(m.purchases + m.cancels, 0);
}

TEST(ShopBuyPopups, EveryAnswerRunsExactlyOneCallback) {
    struct Case {
        const char* name;
        std::function<void(ShopBuyCosmeticPopup&)> answer;
        int purchases;
        int cancels;
    };
    const Case cases[] = {
        {"buy", [](ShopBuyCosmeticPopup& p) { p.OnConfirmButton(); }, 1, 0},
        {"buy twice", [](ShopBuyCosmeticPopup& p) { p.OnConfirmButton(); p.OnConfirmButton(); }, 1, 0},
        {"buy then cancel", [](ShopBuyCosmeticPopup& p) { p.OnConfirmButton(); p.OnCancelButton(); }, 1, 0},
        {"cancel", [](ShopBuyCosmeticPopup& p) { p.OnCancelButton(); }, 0, 1},
        {"back key", [](ShopBuyCosmeticPopup&) { EventManager::Instance()->Trigger(InputBackEvent{}); }, 0, 1},
        {"closed from outside", [](ShopBuyCosmeticPopup& p) { p.Hide(true); }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m;
        m.Raise(PopupBuyItemEvent{}, PopupType::CosmeticBuyConfirmation);
        auto* popup = m.Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
        ASSERT_TRUE(popup);
        c.answer(*popup);
        m.e.StepFrames(30);
        EXPECT_EQ(m.purchases, c.purchases);
        EXPECT_EQ(m.cancels, c.cancels);
        EXPECT_FALSE(popup->IsVisible());
    }
}

TEST(ShopBuyPopups, APurchaseThatOpensTheNextRequestLeavesItOpen) {
    Menu m;
    int second = 0;
    PopupBuyItemEvent first;
    first.popupType = PopupType::CosmeticBuyConfirmation;
    first.onPurchase = [&] {
        PopupBuyItemEvent next;
        next.popupType = PopupType::CosmeticBuyConfirmation;
        next.itemSku = "second";
        next.onCancel = [&] { ++second; };
        EventManager::Instance()->Trigger(next);
    };
    EventManager::Instance()->Trigger(first);
    m.e.Step(0.02f);
    auto* popup = m.Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
    ASSERT_TRUE(popup);
    popup->OnConfirmButton();
    m.e.StepFrames(30);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->Request()->itemSku, "second");
    EXPECT_EQ(second, 0);
}

ApiUserReward Reward(const char* type, int32_t quantity) {
    ApiUserReward r;
    r.type = type;
    r.quantity = quantity;
    return r;
}

TEST(ShowRewardsPopup, RevealsTheRewardsInListOrderThenCloses) {
    Menu m;
    ShowRewardsEvent e;
    e.popupType = PopupType::ShowRewards;
    e.rewardsToShow = {Reward("gems", 100), Reward("item", 1), Reward("coins", 50)};
    EventManager::Instance()->Trigger(e);
    m.e.Step(0.02f);
    auto* popup = m.Popup<ShowRewardsPopup>(PopupType::ShowRewards);
    ASSERT_TRUE(popup);
    std::vector<std::string> shown;
    while (popup->IsVisible() && popup->CurrentReward()) {
        shown.push_back(popup->CurrentReward()->type);
        popup->Next();
        m.e.StepFrames(30);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"gems", "item", "coins"}));
    EXPECT_FALSE(popup->IsVisible());

    // A new request starts over; one without rewards leaves the popup closed.
    e.rewardsToShow = {Reward("pack", 1)};
    EventManager::Instance()->Trigger(e);
    m.e.Step(0.02f);
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->CurrentReward()->type, "pack");
    e.rewardsToShow.clear();
    EventManager::Instance()->Trigger(e);
    m.e.StepFrames(30);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(popup->CurrentReward(), nullptr);
}

TEST(QuestsPopup, OpensForTheFishingQuestsRequest) {
    Menu m;
    PopupQuestsEvent e;
    e.popupType = PopupType::FishingQuests;
    EventManager::Instance()->Trigger(e);
    m.e.Step(0.02f);
    auto* popup = m.Popup<QuestsPopup>(PopupType::FishingQuests);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsVisible());
}

}  // namespace
