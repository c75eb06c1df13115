/*
 * Checks the shop's strip of sections under a custom configuration: offers, order, the button bar,
 * colour overrides, previews and the layout of discounted prices. The fixture extends the
 * catalogue, hands ShopService a configuration and then builds the screen, so sections and buttons
 * take their order and colours from it. Tests read the cards through Section and Entries, and the
 * buttons through the scroll controller kept in bar. Purchases stop at the request or its popup.
 * The last test covers the colour parser by itself and needs no shop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "characters/PetPreview.h"
#include "meta/HUDSectionsScrollController.h"
#include "meta/ShopBuyPetPopup.h"
#include "meta/HtmlColor.h"
#include "meta/ShopItemSections.h"
#include "meta/ShopScreen.h"
#include "meta/ShopSectionPackEntry.h"
#include "meta/ShopSectionSuitEntry.h"
#include "ui/Layout.h"
#include "meta/HUDShopPriceController.h"
#include "platform/ui/LayoutGroup.h"
#include "online/ShopService.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/meta/MetaTestKit.h"

namespace {

using metatest::MetaShopBed;
using metatest::Recorder;

// The stand-in catalogue with a suit, a real-money box and a seasonal pet, and a configuration
// that orders four sections and recolours the pet's card.
class ShopStripTest : public MetaShopBed {
protected:
    // Adds one offer for each of the sections under test. The fifth argument of iap is the price
    // before the discount, and 0 stands for a product without one.
    void EditCatalogue(nlohmann::json& shop) override {
        auto iap = [](int id, const char* sku, const char* name, float cost, float before, nlohmann::json rewards) {
            return nlohmann::json{{"id", id},
                                  {"sku", sku},
                                  {"name", name},
                                  {"type", "item"},
                                  {"apple_id", sku},
                                  {"google_id", sku},
                                  {"cost_dollars", cost},
                                  {"undiscounted_cost_dollars", before},
                                  {"can_purchase", true},
                                  {"rewards", rewards}};
        };
        // Two item rewards, so that the suit's card has to choose its picture group for two.
        shop["iaps"].push_back(iap(20, "deal.cosmetic-reindeer-bundle", "Reindeer", 9.99f, 14.99f,
                                   {{{"type", "item"}, {"itemId", 14}, {"itemSku", "hat_crown"}},
                                    {{"type", "item"}, {"itemId", 25}, {"itemSku", "torso_hoodie"}}}));
        // This product rewards a pack instead of an item. Pack 1, pack_starter, is not added here,
        // so it must already be in the bed's catalogue.
        shop["iaps"].push_back(iap(21, "deal.chest-christmas-2020", "Christmas box", 4.99f, 0,
                                   {{{"type", "pack"}, {"packId", 1}, {"packSku", "pack_starter"}}}));
        shop["iaps"].push_back(iap(22, "deal.pet-reindeer", "Reindeer", 4.99f, 6.99f,
                                   {{{"type", "item"}, {"itemId", 57}, {"itemSku", "pet_dog"}}}));
        // Seasonal cosmetics enough to make the strip wider than the view.
        int id = 30;
        // These four get ids 30 to 33 and reward the same hat. They have no old price, which makes
        // them the undiscounted example in the price test.
        for (const char* sku : {"deal.cosmetic-bag-giftsbag", "deal.cosmetic-hat-candycane",
                                "deal.cosmetic-hat-christmastree", "deal.cosmetic-hat-reindeerantlers"})
            shop["iaps"].push_back(
                iap(id++, sku, sku, 1.99f, 0, {{{"type", "item"}, {"itemId", 14}, {"itemSku", "hat_crown"}}}));
        shop["timed_deals"][0]["expires"] = {
            {"date", "2099-01-01 00:00:00"}, {"timezone_type", "3"}, {"timezone", "UTC"}};
    }
    // The configuration must be set before the screen is instantiated, because the tests expect
    // the strip to be built from it.
    void SetUp() override {
        MetaShopBed::SetUp();
        ShopConfiguration config;
        // "Pets" is left out although it has an offer; the order test depends on this to see the
        // section appended.
        config.section_order = std::vector<std::string>{"timed_deals", "Suits", "Box", "Christmas cosmetics"};
        ShopVisualOverride recolour;
        recolour.section = "Pets";
        // The override is matched by the rewarded item's sku, pet_dog, not by the product's sku,
        // deal.pet-reindeer.
        recolour.sku = "pet_dog";
        // The first colour goes to the card's background and the second to its name, one as a hex
        // code and one as a word, so both notations pass through the parser.
        recolour.overrides = VisualOverrideData{"#336699", "red", false};
        config.visual_overrides = std::vector<ShopVisualOverride>{recolour};
        ShopService::Instance()->SetShopConfiguration(config);
        e.Build([&] { screen = e.Instantiate<ShopScreen>(ShopScreen::kTemplate, &canvas->GetTransform()); });
        ASSERT_TRUE(screen);
        screen->GetTransform().SetSiblingIndex(0);
        screen->Show(true);
        Frames(150);  // the buttons pop in half a second apart
        bar = screen->buttonsScrollController.Get();
        ASSERT_TRUE(bar);
    }
    // Reads the names in child order, which is the order of the buttons in the row, and leaves out
    // inactive children.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> names;
        engine::Transform& row = bar->buttonsContainer->GetTransform();
        for (int i = 0; i < row.ChildCount(); ++i)
            if (row.GetChild(i)->GetGameObject().ActiveSelf()) names.push_back(row.GetChild(i)->GetGameObject().Name());
        return names;
    }
    ShopScreen* screen = nullptr;
    HUDSectionsScrollController* bar = nullptr;
};

// First reads the cards, then presses them and checks the requests they raise.
TEST_F(ShopStripTest, SuitsAndBoxSectionsShowTheirOffers) {
    auto* suits = dynamic_cast<ShopSectionIAPSuits*>(screen->Section(ShopScreen::SUITS_SECTION));
    auto* box = dynamic_cast<ShopSectionIAPPacks*>(screen->Section(ShopScreen::CHEST_SECTION));
    ASSERT_TRUE(suits && box);
    EXPECT_TRUE(suits->IsVisible());
    EXPECT_TRUE(box->IsVisible());
    ASSERT_EQ(suits->Entries().size(), 1u);
    auto* suit = dynamic_cast<ShopSectionSuitEntry*>(suits->Entries()[0].Get());
    ASSERT_TRUE(suit);
    EXPECT_EQ(suit->GetGameObject().Name(), "IAP_ITEM<0>");
    // The suit's label is the product name with a coloured second line added to it.
    EXPECT_EQ(suit->entryNameText->GetText(), "Reindeer\n<color=#FBD24B><uppercase>Pack</uppercase></color>");
    EXPECT_EQ(suit->rarity, "Legendary");
    // Reward order is kept from the catalogue.
    EXPECT_EQ(suit->rewardsSku, (std::vector<std::string>{"hat_crown", "torso_hoodie"}));
    engine::GameObject* two = layout::FindObject(suit->GetTransform(), "SuitImages2");
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->ActiveSelf()) << "the picture group of two rewards";
    EXPECT_EQ(suit->priceController->priceText->GetText(), "$9.99");
    EXPECT_EQ(suit->priceController->discountPriceText->GetText(), "$14.99");

    ASSERT_EQ(box->Entries().size(), 1u);
    auto* pack = dynamic_cast<ShopSectionPackEntry*>(box->Entries()[0].Get());
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->GetGameObject().Name(), "Pack<0>");
    // The card carries the sku of the rewarded pack, not that of the product,
    // deal.chest-christmas-2020.
    EXPECT_EQ(pack->sku, "pack_starter");
    EXPECT_EQ(pack->entryNameText->GetText(), "Starter pack");
    EXPECT_FALSE(pack->isFree);

    // Both recorders are created before the presses so that they catch the events raised by them.
    Recorder<PopupBuySuitEvent> suitAsked;
    Recorder<PopupBuyPackEvent> packAsked;
    suits->OnEntryPressed(0);
    box->OnEntryPressed(0);
    ASSERT_EQ(suitAsked.seen.size(), 1u);
    // A suit and a box ask for different popups: the suit sends its product sku, rarity and
    // rewards, while the box sends the id and sku of its pack.
    EXPECT_EQ(suitAsked.seen[0].popupType, PopupType::PackSuitConfirmation);
    EXPECT_EQ(suitAsked.seen[0].suitSku, "deal.cosmetic-reindeer-bundle");
    EXPECT_EQ(suitAsked.seen[0].rarity, "Legendary");
    EXPECT_EQ(suitAsked.seen[0].rewards.size(), 2u);
    ASSERT_EQ(packAsked.seen.size(), 1u);
    EXPECT_EQ(packAsked.seen[0].popupType, PopupType::PackItemsBuyConfirmation);
    EXPECT_EQ(packAsked.seen[0].packId, 1);
    EXPECT_EQ(packAsked.seen[0].packSku, "pack_starter") << "the catalogue's pack of the reward's id";
    metatest::Screenshot("shop_sections");
}

// Four names come from the configuration and "Pets" is added behind them, five in all. Strip,
// service and button row must agree on this order.
TEST_F(ShopStripTest, SectionsAndButtonsFollowTheConfiguredOrder) {
    EXPECT_EQ(screen->StripOrder(),
              (std::vector<std::string>{"timed_deals", "Suits", "Box", "Christmas cosmetics", "Pets"}));
    // The service's own list is checked as well, so the appended name has to be written back there
    // and not just used by the screen.
    const auto* order = ShopService::Instance()->GetSectionsOrder();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->back(), "Pets") << "a section missing from the order is appended";
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"Button<timed_deals>", "Button<Suits>", "Button<Box>",
                                                        "Button<Christmas cosmetics>", "Button<Pets>"}))
        << "the buttons in the configured order, the appended section last";
}

TEST_F(ShopStripTest, AButtonCentresItsSectionAndTheSectionUnderTheViewIsHighlighted) {
    ui::ScrollRect* scroll = bar->scroll.Get();
    ASSERT_TRUE(scroll);
    // Gives the name of the section whose button is marked as selected, or an empty string when
    // none is.
    auto selected = [&] {
        std::string name;
        for (const auto& [n, data] : bar->SectionNameToSectionData)
            if (data.sectionButton && data.sectionButton->isSelected) name = n;
        return name;
    };
    struct Case {
        const char* section;
    };
    // The order jumps from a middle section to the last and then to the first, so the strip moves
    // both ways and comes near both ends, where centring may have to be clamped.
    for (const char* section : {"Box", "Pets", "timed_deals"}) {
        SCOPED_TRACE(section);
        auto it = std::find_if(bar->SectionNameToSectionData.begin(), bar->SectionNameToSectionData.end(),
                               [&](const auto& e) { return e.first == section; });
        ASSERT_NE(it, bar->SectionNameToSectionData.end());
        // Runs the button's click handler directly, without pointer input.
        it->second.sectionButton->sectionButton->onClick.Invoke();
        Frames(30);
        // Centring: (x + w/2 - V/2) / (C - V), clamped to [0, 1].
        ui::RectTransform* content = scroll->content.Get();
        ui::RectTransform* rect = it->second.sectionRectTransform.Get();
        // Left edge of the section, measured from the content's left edge. With a content rect
        // starting at -1000 and a section at local position -800 whose rect starts at -200, x is
        // -800 - 200 + 1000 = 0. This holds for a section placed directly under the content.
        const float x = rect->GetTransform().LocalPosition().x + rect->GetRect().x - content->GetRect().x;
        const float w = rect->GetRect().width, v = scroll->viewport->GetRect().width, c = content->GetRect().width;
        ASSERT_GT(c - v, 0.0f) << "the strip is wider than the view";
        // With a content of 2000 and a view of 800, a section 400 wide at x = 900 gives (900 + 200
        // - 400) / 1200, about 0.58. At x = 0 the result is about -0.17 and becomes 0; at x = 1600
        // it is about 1.17 and becomes 1. The check above keeps the divisor positive.
        const float target = std::clamp((x + w / 2 - v / 2) / (c - v), 0.0f, 1.0f);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), target, 0.01f);
        EXPECT_EQ(bar->GetCurrentSection(), section);
        EXPECT_EQ(selected(), section);
    }
}

// The configured "#336699" splits into 0x33, 0x66 and 0x99, that is 51, 102 and 153 out of 255, or
// 0.2, 0.4 and 0.6. The name's "red" becomes full red with an alpha of 1.
TEST_F(ShopStripTest, AConfiguredOverrideRecoloursItsCard) {
    auto* pets = screen->Section(ShopScreen::PETS_SECTION);
    ASSERT_TRUE(pets && !pets->Entries().empty());
    ShopSectionEntry* card = pets->Entries()[0].Get();
    ASSERT_TRUE(card->visualOverrideData);
    const engine::Color back = card->entryBackground->color;
    EXPECT_NEAR(back.r, 0x33 / 255.0f, 1e-3);
    EXPECT_NEAR(back.g, 0x66 / 255.0f, 1e-3);
    EXPECT_NEAR(back.b, 0x99 / 255.0f, 1e-3);
    EXPECT_EQ(card->entryNameText->color, (engine::Color{1, 0, 0, 1}));
    auto* suits = screen->Section(ShopScreen::SUITS_SECTION);
    EXPECT_FALSE(suits->Entries()[0]->visualOverrideData) << "suits take no overrides";
}

// Follows the pet card to its popup and looks at the preview object itself, not just at the
// labels.
TEST_F(ShopStripTest, ACardOpensItsBuyPopupWithALivePreview) {
    // Has to happen before the card is pressed, since the popup creates its preview from these
    // templates.
    CharacterTemplates::Register(e);  // the preview templates, as the client registers them
    auto* pets = dynamic_cast<ShopSectionIAPItems*>(screen->Section(ShopScreen::PETS_SECTION));
    ASSERT_TRUE(pets);
    pets->OnEntryPressed(0);
    Frames(40);
    auto* popup = Popup<ShopBuyPetPopup>(PopupType::PetBuyConfirmation);
    ASSERT_TRUE(popup && popup->IsVisible());
    // The popup holds the preview through a more general type, so the cast also proves that the
    // pet variant was chosen.
    auto* preview = dynamic_cast<PetPreview*>(popup->rewardPreview.Get());
    ASSERT_TRUE(preview) << "the popup shows the pet itself";
    EXPECT_TRUE(preview->IsVisible());
    EXPECT_TRUE(preview->targetTexture) << "rendered into its own texture";
    EXPECT_TRUE(preview->itemPreviewGO) << "the pet is on the stage";
    EXPECT_TRUE(preview->GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(popup->dataPet);
    EXPECT_EQ(popup->dataPet->sku, "pet_dog");
    metatest::Screenshot("shop_buy_pet_preview");
    popup->OnTriggerCancelPurchase();
    Frames(20);
    EXPECT_FALSE(preview->IsVisible()) << "the preview hides with the popup";
}

// The price row of a card, as its parts stand in the row.
struct PriceRowParts {
    ui::RectTransform* old = nullptr;
    ui::RectTransform* price = nullptr;
    ui::HorizontalLayoutGroup* row = nullptr;
    // Edges in the row's coordinates: for a part at x = 40 whose rect runs from -25 to 25, Left is
    // 15 and Right is 65. The two parts can be compared as long as they share the row as parent.
    float Left(ui::RectTransform* t) const { return t->LocalPosition().x + t->GetRect().XMin(); }
    float Right(ui::RectTransform* t) const { return t->LocalPosition().x + t->GetRect().XMax(); }
};
// Returns null members for whatever is not found, and the caller asserts on them. The search for
// the labels starts at "Prices", not at the card, so it stays within the price row.
PriceRowParts PartsOf(ShopSectionEntry& card) {
    PriceRowParts p;
    engine::GameObject* prices =
        card.priceController ? layout::FindObject(card.priceController->GetTransform(), "Prices") : nullptr;
    if (!prices) return p;
    p.row = prices->GetComponent<ui::HorizontalLayoutGroup>();
    // The lookup has to reach inactive objects too: the seasonal card's old price is switched off,
    // yet the test expects to find it.
    if (auto* g = layout::FindObject(prices->GetTransform(), "DiscountPrice"))
        p.old = dynamic_cast<ui::RectTransform*>(&g->GetTransform());
    if (auto* g = layout::FindObject(prices->GetTransform(), "Price"))
        p.price = dynamic_cast<ui::RectTransform*>(&g->GetTransform());
    return p;
}

// First checks the settled layout of three cards, two discounted and one not, and then opens a
// second screen to watch the prices while they animate.
TEST_F(ShopStripTest, ADiscountedCardPopsItsPricesAndLinesThemUpInTheRow) {
    auto* suits = screen->Section(ShopScreen::SUITS_SECTION);
    auto* deals = screen->Section(ShopScreen::TIMED_DEALS_SECTION);
    auto* seasonal = screen->Section(ShopScreen::CHRISTMAS_COSMETICS_SECTION);
    ASSERT_TRUE(suits && deals && seasonal);
    ASSERT_FALSE(suits->Entries().empty() || deals->Entries().empty() || seasonal->Entries().empty());
    struct Case {
        ShopSectionEntry* card;
        const char* price;
        const char* old;  // empty: no old price
    };
    const Case cases[] = {
        {suits->Entries()[0].Get(), "$9.99", "$14.99"},
        {deals->Entries()[0].Get(), "<sprite=\"IconCoin\" index=0>200", "400"},
        {seasonal->Entries()[0].Get(), "$1.99", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        PriceRowParts p = PartsOf(*c.card);
        ASSERT_TRUE(p.row && p.old && p.price) << "the card's price container holds the row";
        EXPECT_EQ(c.card->priceController->pricesHorizontalLayoutGroup.Get(), p.row);
        EXPECT_FALSE(p.row->Enabled()) << "laid out once, then off";
        EXPECT_EQ(c.card->priceController->priceText->GetText(), c.price);
        // An empty string begins with its terminating zero, so this is false for the card without
        // an old price.
        const bool discounted = *c.old != 0;
        EXPECT_EQ(p.old->GetGameObject().ActiveSelf(), discounted);
        const float rowWidth = dynamic_cast<ui::RectTransform&>(p.row->GetTransform()).GetRect().width;
        if (discounted) {
            EXPECT_EQ(c.card->priceController->discountPriceText->GetText(), c.old);
            // Old price first, then the price, side by side and centred in the row together.
            EXPECT_LE(p.Right(p.old), p.Left(p.price) + 0.5f);
            // The two outer edges add up to zero when the pair is centred on the row's origin. An
            // old price from -60 to -5 and a price from 5 to 60 give -60 + 60 = 0, and -5 lies
            // left of 5 as the line above requires.
            EXPECT_NEAR(p.Left(p.old) + p.Right(p.price), 0.0f, 1.0f);
        } else {
            EXPECT_NEAR(p.Left(p.price) + p.Right(p.price), 0.0f, 1.0f) << "the price alone sits in the middle";
        }
        // The width taken up, from the leftmost visible part to the right end of the price, must
        // fit in the row.
        EXPECT_LT(p.Right(p.price) - p.Left(discounted ? p.old : p.price), rowWidth);
    }

    metatest::Screenshot("shop_discounted_prices");

    // A shop opened anew: as its cards come in, the discounted prices pop and the others do not.
    screen->GetGameObject().SetActive(false);
    // The first screen is switched off and a new one built, because its cards have already settled
    // and the pop can no longer be seen there.
    ShopScreen* again = nullptr;
    e.Build([&] { again = e.Instantiate<ShopScreen>(ShopScreen::kTemplate, &canvas->GetTransform()); });
    ASSERT_TRUE(again);
    again->Show(true);
    auto first = [&](const char* section) { return again->Section(section)->Entries()[0].Get(); };
    // Each value holds the largest scale seen so far. The pop is brief, so a single look at the
    // end would miss it.
    float suitScale = 0, dealScale = 0, plainScale = 0;
    // Advances one frame at a time to sample the scale throughout the animation.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // A missing or inactive part counts as 0, so it cannot pass for a price at its normal size
        // of 1.
        auto scale = [](ShopSectionEntry* card, const char* part) {
            auto* g = layout::FindObject(card->GetTransform(), part);
            return g && g->ActiveInHierarchy() ? g->GetTransform().LocalScale().x : 0.0f;
        };
        // The new screen may not have its cards yet, and first would then index an empty list.
        if (again->Section(ShopScreen::SUITS_SECTION)->Entries().empty()) continue;
        ShopSectionEntry* suit = first(ShopScreen::SUITS_SECTION);
        ShopSectionEntry* deal = first(ShopScreen::TIMED_DEALS_SECTION);
        ShopSectionEntry* plain = first(ShopScreen::CHRISTMAS_COSMETICS_SECTION);
        // The smaller of the two scales counts, so both prices must be enlarged in the same frame.
        // Scales of 1.2 and 1.0 give 1.0 and do not pass; 1.15 and 1.1 give 1.1 and do.
        suitScale = std::max({suitScale, std::min(scale(suit, "Price"), scale(suit, "DiscountPrice"))});
        dealScale = std::max({dealScale, std::min(scale(deal, "Price"), scale(deal, "DiscountPrice"))});
        plainScale = std::max(plainScale, scale(plain, "Price"));
    }
    EXPECT_GT(suitScale, 1.01f) << "both prices of the suit pop";
    EXPECT_GT(dealScale, 1.01f) << "both prices of the deal pop";
    // Since this is a maximum over the frames, exactly 1 means that the price was shown and was
    // not enlarged in any sampled frame.
    EXPECT_FLOAT_EQ(plainScale, 1.0f) << "a price without an old one does not";
    // After the 150 frames the popped prices must be back at their normal scale.
    for (const char* section : {ShopScreen::SUITS_SECTION, ShopScreen::TIMED_DEALS_SECTION})
        EXPECT_FLOAT_EQ(layout::FindObject(first(section)->GetTransform(), "Price")->GetTransform().LocalScale().x,
                        1.0f)
            << section << " settles";
}

// Short codes repeat each digit, so "#f008" reads as ff, 00, 00, 88 with the last pair as alpha;
// without an alpha part the colour is opaque. Names ignore case, as "Red" shows, and must match as
// a whole, so "reddish" fails. Five digits, a digit outside the hex range and an empty text give
// no colour.
TEST(HtmlColor, ReadsCodesAndBasicNames) {
    struct Case {
        const char* text;
        std::optional<engine::Color> colour;
    };
    const Case cases[] = {
        {"#FFF", engine::Color{1, 1, 1, 1}},
        {"#f008", engine::Color{1, 0, 0, 0x88 / 255.0f}},
        {"#336699", engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
        {"#33669980", engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0x80 / 255.0f}},
        {"Red", engine::Color{1, 0, 0, 1}},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
        {"reddish", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto got = ParseHtmlColor(c.text);
        ASSERT_EQ(got.has_value(), c.colour.has_value());
        // For the invalid texts an empty result is the expected one, and there are no channels to
        // compare.
        if (!got) continue;
        EXPECT_NEAR(got->r, c.colour->r, 1e-3);
        EXPECT_NEAR(got->g, c.colour->g, 1e-3);
        EXPECT_NEAR(got->b, c.colour->b, 1e-3);
        EXPECT_NEAR(got->a, c.colour->a, 1e-3);
    }
}

}  // namespace
