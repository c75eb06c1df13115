/*
 * Checks the whole shop screen against the bed's catalogue: which sections appear, what their
 * cards say, and how a card leads to a purchase. The fixture adds a pet product, gives the first
 * timed deal a distant expiry, and then builds and shows the screen for each test. From there a
 * card is opened by a simulated click or by OnEntryPressed, which raises the confirmation popup,
 * and accepting that popup changes the user's coins and licences. Tests that open an offer sign in
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "meta/ShopBuyCosmeticPopup.h"
#include "meta/ShopDealSections.h"
#include "meta/ShopItemSections.h"
#include "meta/ShopScreen.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/support/WindowInputKit.h"
#include "platform/ui/EventSystem.h"
#include "tests/meta/MetaTestKit.h"

namespace {

using metatest::MetaShopBed;
using metatest::Recorder;

class ShopScreenTest : public MetaShopBed {
protected:
    // Runs as part of the bed's preparation, so the additions are in the catalogue when the
    // sections look for their offers.
    void EditCatalogue(nlohmann::json& shop) override {
        // A seasonal pet product, so that the "Pets" section has an offer.
        shop["iaps"].push_back({{"id", 9},
                                {"sku", "deal.pet-reindeer"},
                                {"name", "Reindeer"},
                                {"type", "item"},
                                {"apple_id", "reindeer"},
                                {"google_id", "reindeer"},
                                {"cost_dollars", 4.99},
                                {"undiscounted_cost_dollars", 6.99},
                                {"can_purchase", true},
                                {"rewards", {{{"type", "item"}, {"itemId", 57}, {"itemSku", "pet_dog"}}}}});
        // The expiry is set far ahead so that the deal counts as running whenever the test is run.
        shop["timed_deals"][0]["expires"] = {
            {"date", "2099-01-01 00:00:00"}, {"timezone_type", "3"}, {"timezone", "UTC"}};
    }
    // The base SetUp has to come first, as the engine and the canvas used below come from the bed.
    void SetUp() override {
        MetaShopBed::SetUp();
        e.Build([&] { screen = e.Instantiate<ShopScreen>(ShopScreen::kTemplate, &canvas->GetTransform()); });
        // The screen sits under the popups.
        screen->GetTransform().SetSiblingIndex(0);
        // The frames after it let the sections fill in their cards before a test reads them.
        screen->Show(true);
        Frames(30);
    }
    ShopScreen* screen = nullptr;
};

// A section's visibility follows from its offers. The added reindeer product gives "Pets" one
// card, and the timed deal gives its section one; the Christmas section finds none of its skus and
// hides.
TEST_F(ShopScreenTest, SectionsWithOffersShowAndEmptyOnesHide) {
    auto* pets = dynamic_cast<ShopSectionIAPItems*>(screen->Section(ShopScreen::PETS_SECTION));
    auto* christmas = screen->Section(ShopScreen::CHRISTMAS_COSMETICS_SECTION);
    auto* deals = dynamic_cast<ShopSectionTimedDeals*>(screen->Section(ShopScreen::TIMED_DEALS_SECTION));
    ASSERT_TRUE(pets && christmas && deals);
    EXPECT_TRUE(pets->IsVisible());
    EXPECT_FALSE(christmas->IsVisible()) << "none of its seasonal skus is in the catalogue";
    EXPECT_TRUE(deals->IsVisible());
    ASSERT_EQ(pets->Entries().size(), 1u);
    EXPECT_EQ(pets->Entries()[0]->GetGameObject().Name(), "IAP_ITEM<0>") << "named with the offer position";
    // The card shows cost_dollars, 4.99, and not the undiscounted 6.99.
    EXPECT_EQ(pets->Entries()[0]->priceController->priceText->GetText(), "$4.99");
    ASSERT_EQ(deals->Entries().size(), 1u);
    ShopSectionEntry* deal = deals->Entries()[0].Get();
    EXPECT_EQ(deal->GetGameObject().Name(), "TimedDeal<0>");
    // The card takes the name of the item being sold, the hat with sku hat_crown.
    EXPECT_EQ(deal->entryNameText->GetText(), "Crown");
    EXPECT_EQ(deal->priceController->priceText->GetText(), "<sprite=\"IconCoin\" index=0>200");
    EXPECT_TRUE(deal->usesExpireTime);
    metatest::Screenshot("shop_screen");
}

// Goes through real pointer input instead of calling the section, so it also covers what lies
// above the card and whether a very short click is noticed.
TEST_F(ShopScreenTest, AOneFrameClickOnACardOpensItsOffer) {
    SignIn();
    Frames(5);
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    auto* deals = dynamic_cast<ShopSectionTimedDeals*>(screen->Section(ShopScreen::TIMED_DEALS_SECTION));
    ASSERT_TRUE(deals && !deals->Entries().empty());
    // The bed's reward panels lie over the whole screen; here the shop is the top screen.
    screen->GetTransform().SetAsLastSibling();
    Frames(2);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre: (100, 50) and
    // (300, 250) would give (200, 150).
    auto c = deals->Entries()[0]->GetRectTransform()->GetWorldCorners();
    const engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    // Lists the objects under the pointer for the failure message, so that a click caught by
    // something else can be recognised.
    std::string hits;
    for (const auto& hit : ui::EventSystem::Current()->RaycastAll(centre)) hits += hit.gameObject->Name() + " ";
    SCOPED_TRACE("under the pointer: " + hits);
    kit.Click(centre);
    Frames(30);
    auto* popup = Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsVisible()) << "a press and release within one frame opens the card's offer";
}

// The expected title is display text found through the section's name, and the label must be the
// object called "SectionLabel".
TEST_F(ShopScreenTest, EachSectionTitleShowsTheTranslationOfItsName) {
    auto* pets = screen->Section(ShopScreen::PETS_SECTION);
    ASSERT_NE(pets, nullptr);
    ASSERT_NE(pets->nameLabel.Get(), nullptr) << "the title is the section's \"SectionLabel\"";
    EXPECT_EQ(pets->nameLabel->GetGameObject().Name(), "SectionLabel");
    EXPECT_EQ(pets->nameLabel->GetText(), "Pets");
}

// Follows a coin purchase from card to reward. Balance and ownership are read before the purchase
// so that the later checks measure a change.
TEST_F(ShopScreenTest, BuyingATimedDealWithCoinsDeductsAndUnlocks) {
    SignIn();
    Frames(5);
    const int32_t coins = UserService::Instance()->GetUser()->coins;
    // Item id 14 is the hat_crown of this catalogue; owning it means having a licence with that
    // id.
    auto owns = [] {
        for (const auto& l : UserService::Instance()->GetUser()->licenses)
            if (l.item_id == 14) return true;
        return false;
    };
    ASSERT_FALSE(owns());
    auto* deals = dynamic_cast<ShopSectionTimedDeals*>(screen->Section(ShopScreen::TIMED_DEALS_SECTION));
    ASSERT_TRUE(deals && !deals->Entries().empty());
    // The recorder must exist before the purchase, or the reward event could pass unrecorded.
    Recorder<ShowRewardsEvent> shown;
    deals->OnEntryPressed(0);
    Frames(30);
    auto* popup = Popup<ShopBuyCosmeticPopup>(PopupType::CosmeticBuyConfirmation);
    ASSERT_TRUE(popup && popup->IsVisible());
    ASSERT_TRUE(popup->ShopItem());
    EXPECT_EQ(popup->ShopItem()->sku, "hat_crown");
    popup->OnTriggerPurchase();
    // The purchase is answered some time after the call, so the test pumps until a reward event
    // names hat_crown. Coins and licences are read after that.
    ASSERT_TRUE(Pump([&] {
        for (const auto& s : shown.seen)
            for (const auto& r : s.rewardsToShow)
                if (r.itemSku == "hat_crown") return true;
        return false;
    }));
    // 200 is the coin price on the deal's card.
    EXPECT_EQ(UserService::Instance()->GetUser()->coins, coins - 200);
    EXPECT_TRUE(owns());
}

}  // namespace
