/*
 * Raises buy requests as events and checks how the shop's confirmation popups present and answer
 * them. The usual path is a request built by a test, sent through the EventManager singleton by
 * Raise, then fetched as a popup from the test bed by its PopupType and read through its labels.
 * Raise wires both answers to two counters in the fixture, which add up over a whole test, so a
 * test that raises several requests resets them or takes the sum into account. A popup is reused
 * between requests of the same type, so several tests look at what one request leaves behind for
 * the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "meta/HUDShopPriceController.h"
#include "meta/HUDTimerController.h"
#include "meta/ShopBuyCosmeticPopup.h"
#include "meta/ShopBuyEmotePopup.h"
#include "meta/ShopBuyGemsPopup.h"
#include "meta/ShopBuyGoldPopup.h"
#include "meta/ShopBuyPackItemsPopup.h"
#include "meta/ShopBuyPackPopup.h"
#include "meta/ShopBuyPetPopup.h"
#include "meta/ShopBuySuitPopup.h"
#include "ui/Layout.h"
#include "tests/meta/MetaShopBed.h"

namespace {

using metatest::MetaShopBed;

class ShopBuyPopups : public MetaShopBed {
protected:
    // Adds packs 2, 3 and 4 to the bed's catalogue. Tests refer to them by these ids or skus, and
    // the number of rewards in each decides the card counts expected later.
    void EditCatalogue(nlohmann::json& shop) override {
        // Packs sold for real money: a hat, its colour variation and a pet; four items; two items.
        auto pack = [](int id, const char* sku, std::vector<std::pair<int, const char*>> items) {
            // Both in-game costs are zero, which is how these packs are marked as sold for real
            // money.
            nlohmann::json p = {{"id", id},
                                {"sku", sku},
                                {"name", sku},
                                {"cost_coins", 0},
                                {"cost_gems", 0},
                                {"can_purchase", true},
                                {"rewards", nlohmann::json::array()}};
            // The item id doubles as the id of the reward row, so ids must stay distinct within a
            // pack.
            for (auto [itemId, itemSku] : items)
                p["rewards"].push_back({{"id", itemId}, {"pack_id", id}, {"item_id", itemId}, {"item_sku", itemSku}});
            return p;
        };
        shop["packs"].push_back(
            pack(2, "pack_halloween", {{10, "hat_cowboy"}, {11, "hat_cowboy_v1"}, {57, "pet_dog"}}));
        shop["packs"].push_back(
            pack(3, "pack_space", {{13, "hat_beanie"}, {14, "hat_crown"}, {58, "pet_cat"}, {62, "emote_wave"}}));
        shop["packs"].push_back(pack(4, "pack_small", {{59, "pet_bat"}, {63, "emote_dance"}}));
    }
    // Works for any request type that has popupType, onPurchase and onCancel. The request is taken
    // by value because these three fields are overwritten here; a test that needs its own
    // callbacks has to trigger the event itself. The 30 frames give the popup time to open or hide
    // before it is inspected.
    template <class E>
    void Raise(E request, PopupType type) {
        request.popupType = type;
        request.onPurchase = [this] { ++purchases; };
        request.onCancel = [this] { ++cancels; };
        EventManager::Instance()->Trigger(request);
        Frames(30);
    }
    // A label that is not found gives "<missing>", so the comparison fails with readable text
    // instead of reading through a null pointer.
    std::string TextOf(engine::Component* popup, const char* name) {
        ui::Text* t = layout::FindText(popup->GetTransform(), name);
        return t ? t->GetText() : "<missing>";
    }
    // Collects the item names of visible cards in entry order. Hidden entries are skipped, because
    // cards may stay in the list after a smaller pack is shown.
    std::vector<std::string> Cards(ShopBuyPackItemsPopup* p) {
        std::vector<std::string> names;
        for (const auto& c : p->ItemsEntries())
            if (c && c->IsVisible()) names.push_back(c->ItemName());
        return names;
    }
    int purchases = 0;
    int cancels = 0;
};

// Price and expiry are left at their defaults, which is what the test of kept values relies on for
// its second request.
PopupBuyItemEvent Item(const char* sku) {
    PopupBuyItemEvent e;
    e.itemSku = sku;
    return e;
}

// One popup goes through the cases in turn, so each case after the first also shows that an
// answered or hidden popup can be raised again. The first answer uses up the request: after a
// purchase, neither a second purchase nor a cancel may count. Closing by the back key or by Hide
// is no answer, so both counters stay at zero.
TEST_F(ShopBuyPopups, EachAnswerRunsAtMostOneCallbackAndTheBackKeyNone) {
    struct Case {
        const char* name;
        std::function<void(ShopBuyCosmeticPopup&)> answer;
        int purchases;
        int cancels;
    };
    const Case cases[] = {
        {"buy", [](ShopBuyCosmeticPopup& p) { p.OnTriggerPurchase(); }, 1, 0},
        {"buy twice",
         [](ShopBuyCosmeticPopup& p) {
             p.OnTriggerPurchase();
             p.OnTriggerPurchase();
         },
         1, 0},
        {"buy then cancel",
         [](ShopBuyCosmeticPopup& p) {
             p.OnTriggerPurchase();
             p.OnTriggerCancelPurchase();
         },
         1, 0},
        {"cancel", [](ShopBuyCosmeticPopup& p) { p.OnTriggerCancelPurchase(); }, 0, 1},
        {"back key", [](ShopBuyCosmeticPopup&) { EventManager::Instance()->Trigger(InputBackEvent{}); }, 0, 0},
        {"closed from outside", [](ShopBuyCosmeticPopup& p) { p.Hide(true); }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters belong to the fixture and would otherwise carry the previous case's answer
        // into this one.
        purchases = cancels = 0;
        Raise(Item("hat_crown"), PopupType::CosmeticBuyConfirmation);
        auto* popup = Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->IsVisible());
        c.answer(*popup);
        // The answer may start a hide that takes some frames, so visibility is read after they
        // have passed.
        Frames(30);
        EXPECT_EQ(purchases, c.purchases);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(popup->IsVisible());
    }
}

// The purchase callback raises a new request for the same popup while the first is still being
// answered. A popup that hid itself or cleared its request after running the callback would close
// or lose the second one.
TEST_F(ShopBuyPopups, APurchaseThatOpensTheNextRequestLeavesItOpen) {
    int second = 0;
    PopupBuyItemEvent first = Item("hat_crown");
    // Type and callback are set by hand, since Raise would replace onPurchase with the counter.
    first.popupType = PopupType::CosmeticBuyConfirmation;
    first.onPurchase = [&] {
        PopupBuyItemEvent next = Item("hat_beanie");
        next.popupType = PopupType::CosmeticBuyConfirmation;
        next.onCancel = [&] { ++second; };
        EventManager::Instance()->Trigger(next);
    };
    EventManager::Instance()->Trigger(first);
    Frames(2);
    auto* popup = Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
    ASSERT_TRUE(popup);
    popup->OnTriggerPurchase();
    Frames(30);
    // After 30 frames any hide begun by the first purchase would have finished, so a visible popup
    // holding hat_beanie shows that the second request won.
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(popup->Request()->itemSku, "hat_beanie");
    // The second request has not been answered, so closing down the first must not have run its
    // cancel.
    EXPECT_EQ(second, 0);
}

// Cosmetic, emote and pet popups are checked through their common base ShopBuyItemPopup. Each case
// first shows a known item and then raises an unknown sku on the open popup, so the hiding is seen
// on a popup that was visible before.
TEST_F(ShopBuyPopups, ItemPopupsShowTheCatalogueItemAndHideForAnUnknownSku) {
    struct Case {
        PopupType type;
        const char* sku;
        const char* name;
        const char* preview;
    };
    const Case cases[] = {
        {PopupType::CosmeticBuyConfirmation, "hat_crown", "Crown", "Outfit"},
        {PopupType::EmoteBuyConfirmation, "emote_wave", "Wave", "Dance"},
        {PopupType::PetBuyConfirmation, "pet_dog", "Dog", "Pet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sku);
        Raise(Item(c.sku), c.type);
        auto* popup = Popup<ShopBuyItemPopup>(c.type);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->IsVisible());
        EXPECT_EQ(TextOf(popup, "ItemLabel"), c.name);
        EXPECT_EQ(popup->TypeOfPreview(), c.preview);
        Raise(Item("no-such-sku"), c.type);
        EXPECT_FALSE(popup->IsVisible()) << "an unknown sku hides the popup at once";
    }
    EXPECT_EQ(purchases + cancels, 0) << "hiding for an unknown sku answers nothing";
}

// A request without price or expiry does not clear the earlier values: the reused popup goes on
// showing 250 and its timer keeps an expiry. Anyone changing this must know that callers may leave
// these fields out.
TEST_F(ShopBuyPopups, PriceAndTimerKeepTheirValueWhenARequestCarriesNone) {
    PopupBuyItemEvent e = Item("hat_crown");
    // The first number ends up in the "Price" label with the currency sprite, the second in
    // "DiscountPrice" as a bare 400.
    e.priceData = ShopEntryPriceData(250, 400, CurrencyType::Gold);
    // A date far ahead keeps the offer from running out while the test runs.
    e.expires.date = "2099-01-01 00:00:00";
    Raise(e, PopupType::CosmeticBuyConfirmation);
    auto* popup = Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
    ASSERT_TRUE(popup && popup->priceController && popup->timerController);
    EXPECT_EQ(TextOf(popup, "Price"), "<sprite=\"IconCoin\" index=0>250");
    EXPECT_EQ(TextOf(popup, "DiscountPrice"), "400");
    ASSERT_TRUE(popup->timerController->ExpiresAt());
    popup->OnTriggerCancelPurchase();
    Frames(30);

    Raise(Item("hat_beanie"), PopupType::CosmeticBuyConfirmation);  // no price, no expiry
    EXPECT_EQ(TextOf(popup, "Price"), "<sprite=\"IconCoin\" index=0>250");
    EXPECT_TRUE(popup->timerController->ExpiresAt());
    metatest::Screenshot("shop_buy_cosmetic");
}

// The currency picks the prefix: a dollar sign, a sprite tag, or nothing for None. Whole amounts
// are written without decimals (250.0 gives "250") while fractions stay (2.5 gives "2.5"). A price
// of zero becomes "Free" and drops the sprite even though its currency is Gold.
TEST_F(ShopBuyPopups, PricesAreWrittenByCurrency) {
    struct Case {
        ShopEntryPriceData price;
        const char* text;
    };
    const Case cases[] = {
        {{1.99f, -1, CurrencyType::Dollar}, "$1.99"},
        {{250.0f, -1, CurrencyType::Gem}, "<sprite=\"IconCredit\" index=0>250"},
        {{2.5f, -1, CurrencyType::Gold}, "<sprite=\"IconCoin\" index=0>2.5"},
        {{7, -1, CurrencyType::None}, "7"},
        {{0, -1, CurrencyType::Gold}, "Free"},
    };
    for (const auto& c : cases) EXPECT_EQ(HUDShopPriceController::PriceText(c.price), c.text);
}

// Gems and gold are looked up by product sku, and the label shows the amount behind the currency's
// sprite.
TEST_F(ShopBuyPopups, CurrencyAndPackPopupsShowTheirOffer) {
    Raise(Item("credits-pack1"), PopupType::GemsBuyConfirmation);
    EXPECT_EQ(TextOf(Popup<ShopBuyGemsPopup>(PopupType::GemsBuyConfirmation), "QuantityLabel"),
              "<sprite=\"IconCredit\" index=0>100");
    Raise(Item("deal.coins-1000"), PopupType::GoldBuyConfirmation);
    EXPECT_EQ(TextOf(Popup<ShopBuyGoldPopup>(PopupType::GoldBuyConfirmation), "QuantityLabel"),
              "<sprite=\"IconCoin\" index=0>1000");
    // Unlike the item popups, which hide for an unknown sku, this one is expected to write a
    // quantity of 0. The popup is still open from the request before, so the 1000 must be replaced
    // rather than kept.
    Raise(Item("deal.missing"), PopupType::GoldBuyConfirmation);
    EXPECT_EQ(TextOf(Popup<ShopBuyGoldPopup>(PopupType::GoldBuyConfirmation), "QuantityLabel"),
              "<sprite=\"IconCoin\" index=0>0");
    metatest::Screenshot("shop_buy_gold");

    PopupBuyPackEvent pack;
    // The pack is named by sku here; the pack items test below uses the id instead.
    pack.packSku = "pack_space";
    Raise(pack, PopupType::PackBuyConfirmation);
    auto* packPopup = Popup<ShopBuyPackPopup>(PopupType::PackBuyConfirmation);
    ASSERT_TRUE(packPopup);
    EXPECT_EQ(TextOf(packPopup, "PackLabel"), "Space pack") << "the catalogue name's text, not the key";
    // The expected description is the key-like text built around the pack's sku, while the label
    // above is a readable name.
    EXPECT_EQ(TextOf(packPopup, "PackDescription"), "shop_pack_space_description");
}

// The same popup shows packs of 2, 4, 2 and again 4 cards. Growing, shrinking and growing again
// shows that cards hidden for a small pack become visible when a larger one needs them.
TEST_F(ShopBuyPopups, PackItemCardsSkipVariationsAndComeBackWhenReused) {
    auto show = [&](int id) {
        PopupBuyPackEvent pack;
        pack.packId = id;
        Raise(pack, PopupType::PackItemsBuyConfirmation);
        return Popup<ShopBuyPackItemsPopup>(PopupType::PackItemsBuyConfirmation);
    };
    auto* popup = show(2);
    ASSERT_TRUE(popup);
    // Pack 2 has three rewards, but hat_cowboy_v1 is a variation of hat_cowboy and gets no card,
    // so two names remain in catalogue order.
    EXPECT_EQ(Cards(popup), (std::vector<std::string>{"hat_cowboy", "pet_dog"}));
    EXPECT_EQ(TextOf(popup, "BundleLabel"), "Halloween pack") << "the catalogue name's text, not the key";
    popup->OnTriggerCancelPurchase();
    Frames(30);
    EXPECT_EQ(Cards(show(3)).size(), 4u);
    metatest::Screenshot("shop_buy_pack_items");
    popup->OnTriggerCancelPurchase();
    Frames(30);
    // Two of the four cards from pack 3 must be hidden now; a popup that left them visible would
    // give 4.
    EXPECT_EQ(Cards(show(4)).size(), 2u);
    popup->OnTriggerCancelPurchase();
    Frames(30);
    // Back to four: the two cards that were just hidden have to return.
    EXPECT_EQ(Cards(show(3)).size(), 4u);

    // A pack the catalogue lacks cancels.
    cancels = 0;
    // The cancels above went into the same counter, hence the reset. Pack 3 is still open at this
    // point, so the check for exactly one cancel also means that replacing its request adds none.
    show(99);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(popup->IsVisible());
}

// Both cases pass three rewards; what differs is how many the catalogue knows. With "no-such-item"
// dropped, two are left and the two-part holder is used, so the choice follows the known items and
// not the length of the list.
TEST_F(ShopBuyPopups, ASuitUsesTheHolderOfItsKnownItems) {
    auto reward = [](const char* sku) {
        ApiUserReward r;
        r.type = "item";
        r.itemSku = sku;
        return r;
    };
    struct Case {
        std::vector<ApiUserReward> rewards;
        bool three;
        bool two;
    };
    const Case cases[] = {
        {{reward("hat_crown"), reward("pet_dog"), reward("emote_wave")}, true, false},
        {{reward("hat_crown"), reward("no-such-item"), reward("emote_wave")}, false, true},
    };
    for (const auto& c : cases) {
        PopupBuySuitEvent suit;
        suit.suitSku = "deal.cosmetic-elf-bundle";
        suit.rarity = "Legendary";
        suit.rewards = c.rewards;
        Raise(suit, PopupType::PackSuitConfirmation);
        auto* popup = Popup<ShopBuySuitPopup>(PopupType::PackSuitConfirmation);
        ASSERT_TRUE(popup && popup->suit3Parts && popup->suit2Parts);
        // Checking both holders in each case catches a holder left visible by the case before,
        // since the popup is reused.
        EXPECT_EQ(popup->suit3Parts->IsVisible(), c.three);
        EXPECT_EQ(popup->suit2Parts->IsVisible(), c.two);
        if (c.three) {
            // The suit's own picture, drawn as it is, and the first piece's name in the player's language.
            ASSERT_TRUE(popup->suitImage && popup->suitImage->sprite);
            EXPECT_EQ(popup->suitImage->color, engine::Color::White());
            ui::Text* first = layout::FindText(popup->suit3Parts->GetTransform(), "ItemLabel");
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->GetText(), "Crown");
            metatest::Screenshot("shop_buy_suit");
        }
        // Closes the popup so that the next suit starts from a hidden one.
        popup->OnTriggerCancelPurchase();
        Frames(30);
    }
}

}  // namespace
