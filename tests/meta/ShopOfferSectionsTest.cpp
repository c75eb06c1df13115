/*
 * Drives the shop's offer sections in a running engine bed and checks the whole path from offer to
 * card to popup request. Tests reach a section in one of two ways: MakeScreen builds the complete
 * shop screen, which ShopScreenProbe can then fill with built-in offers, or PlaceSection puts a
 * lone section on the canvas and the test hands it offers through SetItems. On the second route
 * the order is SetItems, MarkDirty with the Data flag, some frames, and then a look at Entries().
 * Presses go through OnEntryPressed, and a Recorder created beforehand collects the events they
 * raise. The purchase test goes one step further, calling OnPurchaseItem and comparing balances
 * with the backend's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "core/assets/AssetManager.h"
#include "core/localization/LocalizationService.h"
#include "meta/HUDSectionsScrollController.h"
#include "ui/Layout.h"
#include "meta/ShopDealSections.h"
#include "meta/ShopItemSections.h"
#include "meta/ShopScreen.h"
#include "meta/ShopSectionCoinsEntry.h"
#include "meta/ShopSectionCosmeticEntry.h"
#include "meta/ShopSectionCreditsEntry.h"
#include "meta/ShopSectionEmoteEntry.h"
#include "meta/ShopSectionPackEntry.h"
#include "meta/ShopSectionPetEntry.h"
#include "meta/ShopSectionSuitEntry.h"
#include "online/ShopService.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/meta/MetaShopBed.h"
#include "tests/support/FrameRegions.h"
#include "tests/meta/MetaTestKit.h"

// Runs the screen's built-in fillers.
struct ShopScreenProbe {
    // Daily deals have no filler in this list, and the first test relies on that when it expects
    // no section under their name.
    static void Fill(ShopScreen& s) {
        s.SetThanksgivingSection();
        s.SetChestSection();
        s.SetGemsSection();
        s.SetGoldSection();
        s.SetUserDeals();
    }
    // The pack filler by itself, for the case where another section already stands under the box's
    // name.
    static void Chest(ShopScreen& s) { s.SetChestSection(); }
};

namespace {

using metatest::MetaShopBed;
using metatest::Recorder;

// Price and amount texts put one of these sprite tags before the number, so a price of 50 gems
// reads as the gem tag followed by "50". The gem tag names IconCredit: gems and credits are the
// same currency here, as the credits-pack skus of the gem offers also show.
const char* const kCoin = "<sprite=\"IconCoin\" index=0>";
const char* const kGem = "<sprite=\"IconCredit\" index=0>";

// Follows the card's price controller without checking any pointer, so the card and its controller
// must exist before this is called.
std::string PriceText(ShopSectionEntry* entry) { return entry->priceController->priceText->GetText(); }
// The old price has a text object of its own that is switched on and off, so its active flag is
// read here and not its text.
bool ShowsOldPrice(ShopSectionEntry* entry) {
    return entry->priceController->discountPriceText->GetGameObject().ActiveSelf();
}

// Adds to the bed the ways to get a section on screen and to reach its cards. The engine handle e,
// the canvas and the frame stepping are inherited.
class ShopOfferSectionsTest : public MetaShopBed {
protected:
    // A section object of the shop's template holding a section of class T, shown.
    template <class T>
    T* PlaceSection(const std::string& name, float x = 0) {
        // The component is added and named within one Build, so the section already has its name
        // when Show runs below.
        T* section = nullptr;
        e.Build([&] {
            engine::GameObject* g = e.Instantiate(ShopSection::kTemplate, &canvas->GetTransform());
            section = g->AddComponent<T>();
            section->SetSectionName(name);
        });
        section->GetTransform().SetSiblingIndex(0);
        // x moves sections apart so that several can stand side by side in one picture, for
        // instance at -700, -230, 230 and 700.
        section->GetRectTransform()->SetAnchoredPosition({x, 0});
        section->Show(true);
        return section;
    }
    // Returns the screen without showing it. Callers call Show themselves because what happens
    // between that and the first frames decides who fills the box: the first test fills at once,
    // the second lets 30 frames pass.
    ShopScreen* MakeScreen() {
        ShopScreen* s = nullptr;
        e.Build([&] { s = e.Instantiate<ShopScreen>(ShopScreen::kTemplate, &canvas->GetTransform()); });
        s->GetTransform().SetSiblingIndex(0);
        return s;
    }
    // Brings a section of the strip into the view and takes its picture.
    void ShootSection(ShopScreen* screen, const std::string& name, const std::string& shot) {
        screen->buttonsScrollController->GoToSection(name);
        // Gives the strip 60 frames to travel to the section, since a picture taken straight after
        // GoToSection could catch it on the way.
        Frames(60);
        metatest::Screenshot(shot);
    }
    // Gives null both for an index past the end and for a card of another class, so one
    // ASSERT_TRUE on the result checks the count and the card type together.
    template <class T>
    static T* Card(ShopSection* section, size_t i) {
        return i < section->Entries().size() ? dynamic_cast<T*>(section->Entries()[i].Get()) : nullptr;
    }
};

// Follows the built-in offers from filler to card and then to popup: names, prices and amounts are
// compared row by row, after which one card of each filled kind is pressed.
TEST_F(ShopOfferSectionsTest, TheFillersGiveGemGoldAndPackSectionsTheirBuiltInOffers) {
    ShopScreen* screen = MakeScreen();
    screen->Show(true);
    // Before the first render pass the box is still free for the pack filler.
    ShopScreenProbe::Fill(*screen);
    Frames(90);

    // The casts are part of the check. Here the box's name must lead to a ShopSectionPacks,
    // whereas after a render pass the next test expects a ShopSectionIAPPacks under the same name.
    auto* gems = dynamic_cast<ShopSectionGems*>(screen->Section(ShopScreen::GEMS_SECTION));
    auto* gold = dynamic_cast<ShopSectionGold*>(screen->Section(ShopScreen::GOLD_SECTION));
    auto* box = dynamic_cast<ShopSectionPacks*>(screen->Section(ShopScreen::CHEST_SECTION));
    auto* userDeals = dynamic_cast<ShopSectionUserDeals*>(screen->Section(ShopScreen::USER_DEALS_SECTION));
    ASSERT_TRUE(gems && gold && box && userDeals);
    EXPECT_TRUE(userDeals->Entries().empty()) << "the user deals filler gives an empty list";
    // There is no section here at all, unlike the user deals, whose section exists although its
    // list is empty.
    EXPECT_FALSE(screen->Section(ShopScreen::DAILY_DEALS_SECTION));

    struct Row {
        ShopSection* section;
        size_t i;
        // The pack rows leave amount empty, which makes the loop skip the comparison of the card's
        // name text.
        std::string object, price, amount;
        bool oldPrice;
    };
    // Price comes before amount in each row: GoldPack<0> costs 50 gems and gives 200 coins, while
    // GemPack<0> costs $1.99 and gives 250 gems. The number in the object name is the card's
    // index.
    const std::vector<Row> rows = {
        {gems, 0, "GemPack<0>", "$1.99", std::string(kGem) + "250", false},
        {gems, 1, "GemPack<1>", "$2.99", std::string(kGem) + "400", false},
        {gems, 2, "GemPack<2>", "$3.99", std::string(kGem) + "600", false},
        {gold, 0, "GoldPack<0>", std::string(kGem) + "50", std::string(kCoin) + "200", false},
        {gold, 1, "GoldPack<1>", std::string(kGem) + "200", std::string(kCoin) + "550", false},
        {gold, 2, "GoldPack<2>", std::string(kGem) + "300", std::string(kCoin) + "1250", false},
        {gold, 3, "GoldPack<3>", std::string(kGem) + "500", std::string(kCoin) + "2000", false},
        {box, 0, "Pack<0>", TranslateOrKey("Free"), "", false},
        {box, 1, "Pack<1>", TranslateOrKey("Free"), "", false},
        {box, 2, "Pack<2>", std::string(kCoin) + "1000", "", false},
        {box, 3, "Pack<3>", std::string(kCoin) + "2000", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.object);
        // Has to stop the test instead of merely reporting, because the next line indexes
        // Entries() with r.i.
        ASSERT_LT(r.i, r.section->Entries().size());
        ShopSectionEntry* card = r.section->Entries()[r.i].Get();
        EXPECT_EQ(card->GetGameObject().Name(), r.object);
        EXPECT_EQ(PriceText(card), r.price);
        EXPECT_EQ(ShowsOldPrice(card), r.oldPrice) << "no crossed-out price, whatever the undiscounted cost";
        if (!r.amount.empty()) EXPECT_EQ(card->entryNameText->GetText(), r.amount);
    }
    EXPECT_TRUE(Card<ShopSectionCreditsEntry>(gems, 0));
    EXPECT_TRUE(Card<ShopSectionCoinsEntry>(gold, 0));
    ASSERT_TRUE(Card<ShopSectionPackEntry>(box, 0));
    // The flag has to agree with the price texts above: pack 0 reads as free, pack 2 costs 1000
    // coins.
    EXPECT_TRUE(Card<ShopSectionPackEntry>(box, 0)->isFree);
    EXPECT_FALSE(Card<ShopSectionPackEntry>(box, 2)->isFree);
    EXPECT_TRUE(Card<ShopSectionPackEntry>(box, 2)->packContainer->GetGameObject().ActiveSelf())
        << "pack-shop2 has a game-data record";

    ShootSection(screen, ShopScreen::GEMS_SECTION, "shop_gems_section");
    ShootSection(screen, ShopScreen::GOLD_SECTION, "shop_gold_section");
    ShootSection(screen, ShopScreen::CHEST_SECTION, "shop_packs_section");

    // Gem and gold cards ask for a popup with the item event, pack cards with the pack event.
    // Three presses therefore give two item events, in the order of the presses, and one pack
    // event.
    Recorder<PopupBuyItemEvent> items;
    Recorder<PopupBuyPackEvent> packs;
    gems->OnEntryPressed(1);
    gold->OnEntryPressed(0);
    box->OnEntryPressed(3);
    ASSERT_EQ(items.seen.size(), 2u);
    EXPECT_EQ(items.seen[0].popupType, PopupType::GemsBuyConfirmation);
    // Skus and card indexes are offset differently. Gem and gold skus count from 1, so card 1 is
    // credits-pack2 and card 0 is coins-pack1, but pack skus count from 0, so card 3 is
    // pack-shop3.
    EXPECT_EQ(items.seen[0].itemSku, "credits-pack2");
    ASSERT_TRUE(items.seen[0].priceData);
    EXPECT_FLOAT_EQ(items.seen[0].priceData->price, 2.99f);
    // A discount price of -1 means that there is no old price, in line with the rows above that
    // show none.
    EXPECT_FLOAT_EQ(items.seen[0].priceData->discountPrice, -1);
    EXPECT_EQ(items.seen[0].priceData->currencyType, CurrencyType::Dollar);
    EXPECT_EQ(items.seen[1].popupType, PopupType::GoldBuyConfirmation);
    EXPECT_EQ(items.seen[1].itemSku, "coins-pack1");
    ASSERT_TRUE(items.seen[1].priceData);
    EXPECT_EQ(items.seen[1].priceData->currencyType, CurrencyType::Gem);
    ASSERT_EQ(packs.seen.size(), 1u);
    EXPECT_EQ(packs.seen[0].popupType, PopupType::PackBuyConfirmation);
    EXPECT_EQ(packs.seen[0].packSku, "pack-shop3");
}

// The counterpart of the test above: with the box already occupied, the pack filler must change
// nothing.
TEST_F(ShopOfferSectionsTest, ThePackFillerLeavesTheBoxOfTheRenderPassAlone) {
    ShopScreen* screen = MakeScreen();
    screen->Show(true);
    // These frames make the difference. The render pass runs in them and puts its own section
    // under the box's name before the filler gets its turn.
    Frames(30);
    ShopSection* box = screen->Section(ShopScreen::CHEST_SECTION);
    ASSERT_TRUE(dynamic_cast<ShopSectionIAPPacks*>(box));
    const size_t cards = box->Entries().size();
    ShopScreenProbe::Chest(*screen);
    Frames(5);
    // The same pointer shows that the section was not replaced, and the unchanged count shows that
    // no cards were added to it or taken away.
    EXPECT_EQ(screen->Section(ShopScreen::CHEST_SECTION), box);
    EXPECT_EQ(box->Entries().size(), cards);
}

TEST_F(ShopOfferSectionsTest, TheSeasonalBundleTakesASuitSlotAndItsOffersItemCards) {
    ShopScreen* screen = MakeScreen();
    screen->Show(true);
    Frames(5);
    ShopScreenProbe::Fill(*screen);
    auto* seasonal = dynamic_cast<ShopSectionThanksgiving*>(screen->Section(ShopScreen::THANKSGIVING_SECTION));
    ASSERT_TRUE(seasonal);
    seasonal->Show(true);
    Frames(90);
    // The stand-in sells the bundle and two of the seasonal cosmetics.
    ASSERT_EQ(seasonal->Entries().size(), 3u);
    auto* bundle = Card<ShopSectionSuitEntry>(seasonal, 0);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetGameObject().Name(), "IAP_ITEM<0>");
    EXPECT_EQ(bundle->sku, "deal.cosmetic-thanksgiving-bundle");
    // Three rewards make this a three-piece suit, which is why the object named SuitImages3 has to
    // be the active one below.
    EXPECT_EQ(bundle->rewardsSku, (std::vector<std::string>{"hat_cowboy", "torso_hoodie", "pants_jeans"}));
    engine::GameObject* three = layout::FindObject(bundle->GetTransform(), "SuitImages3");
    ASSERT_TRUE(three);
    EXPECT_TRUE(three->ActiveSelf());
    // The suit's own picture, and a picture of each of its three pieces; no other piece shows.
    ASSERT_TRUE(bundle->entryImage && bundle->entryImage->sprite);
    // The picture is found by sku: the last part of the asset path is the bundle's sku, so a
    // changed sku also needs a picture under the new name.
    EXPECT_EQ(bundle->entryImage->sprite, AssetManager::Instance()->GetAsset<render::Sprite>(
                                              "Textures/Shop/Suits/deal.cosmetic-thanksgiving-bundle"));
    EXPECT_EQ(bundle->entryImage->color, engine::Color::White()) << "drawn as it is";
    // Filled in the order of the child objects, not in that of rewardsSku. For this bundle both
    // orders run hat, torso, pants.
    std::vector<std::string> shown;
    for (engine::Transform* piece : three->GetTransform().Children())
        if (piece->GetGameObject().ActiveSelf()) {
            shown.push_back(piece->GetGameObject().Name());
            auto* image = piece->GetGameObject().GetComponent<ui::Image>();
            EXPECT_TRUE(image && image->sprite) << piece->GetGameObject().Name();
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"Hat", "Torso", "Pants"}));
    EXPECT_EQ(PriceText(bundle), "$4.99");
    auto* hat = Card<ShopSectionCosmeticEntry>(seasonal, 1);
    ASSERT_TRUE(hat);
    // Suit and item cards share one numbering, so the first item after the bundle is number 1 and
    // not 0.
    EXPECT_EQ(hat->GetGameObject().Name(), "IAP_ITEM<1>");
    EXPECT_EQ(hat->sku, "hat_beanie");
    EXPECT_EQ(PriceText(hat), "$1.99");

    ShootSection(screen, ShopScreen::THANKSGIVING_SECTION, "shop_thanksgiving_section");
    // One section raises two kinds of event, depending on the card pressed: the suit event for the
    // bundle and the item event for the hat. Each recorder must therefore end up with exactly one.
    Recorder<PopupBuySuitEvent> suits;
    Recorder<PopupBuyItemEvent> items;
    seasonal->OnEntryPressed(0);
    seasonal->OnEntryPressed(1);
    ASSERT_EQ(suits.seen.size(), 1u);
    EXPECT_EQ(suits.seen[0].popupType, PopupType::PackSuitConfirmation);
    EXPECT_EQ(suits.seen[0].suitSku, "") << "the bundle's popup gets no suit sku";
    EXPECT_EQ(suits.seen[0].rarity, "") << "nor a rarity";
    // The event carries the pieces themselves, one reward for each of the three.
    EXPECT_EQ(suits.seen[0].rewards.size(), 3u);
    ASSERT_EQ(items.seen.size(), 1u);
    EXPECT_EQ(items.seen[0].popupType, PopupType::CosmeticBuyConfirmation);
    EXPECT_EQ(items.seen[0].itemSku, "hat_beanie");
}

// Offers of item deals and coin deals that cost nothing: each member prices them its own way.
TEST_F(ShopOfferSectionsTest, FreeDealsArePricedAsEachSectionSays) {
    auto* timed = PlaceSection<ShopSectionTimedDeals>("timed_deals", -700);
    auto* daily = PlaceSection<ShopSectionDailyDeals>("daily_deals", -230);
    auto* user = PlaceSection<ShopSectionUserDeals>("user_deals", 230);
    auto* gold = PlaceSection<ShopSectionGold>("gold_packs", 700);
    ApiUserReward hat;
    hat.type = "item";
    hat.itemId = 14;
    hat.itemSku = "hat_crown";
    // No cost is set on any of the three offers. The timed and the daily section receive the very
    // same deal object, so a difference between their cards can come from the section class alone.
    auto timedDeal = std::make_shared<ApiShopTimedDeal>();
    timedDeal->id = 1;
    timedDeal->can_purchase = true;
    timedDeal->rewards = {hat};
    auto userDeal = std::make_shared<ApiShopUserDeal>();
    userDeal->id = 1;
    userDeal->can_purchase = true;
    userDeal->rewards = {hat};
    auto coinDeal = std::make_shared<ApiShopDeal>();
    coinDeal->sku = "coins-free";
    coinDeal->can_purchase = true;
    ApiUserReward coins;
    coins.type = "coins";
    coins.quantity = 100;
    coinDeal->rewards = {coins};
    timed->SetItems({timedDeal});
    daily->SetItems({timedDeal});
    user->SetItems({userDeal});
    gold->SetItems({coinDeal});
    // Marked after the items are in place; the 60 frames that follow leave time for the cards to
    // be built before Entries() is read.
    for (ShopSection* s : std::vector<ShopSection*>{timed, daily, user, gold}) s->MarkDirty(ShopSectionFlags::Data);
    Frames(60);

    // Looked up through the localization like the card's own text, so the comparison doesn't
    // depend on the wording of one language.
    const std::string free = TranslateOrKey("Free");
    // A card never given a price hides its price display.
    struct Row {
        ShopSection* section;
        // Tells whether the card's price controller holds price data at all. Without it there is
        // no price text to compare.
        bool priced;
        std::string price;
        // Separate from priced because the card and the popup can disagree. No value means that
        // the event carries no price data, while None means that it carries data without a
        // currency. The gold section shows why both are needed: its card is unpriced, yet its
        // popup request has price data.
        std::optional<CurrencyType> popupCurrency;
    };
    const std::vector<Row> rows = {
        {timed, true, free, CurrencyType::None},
        {daily, false, "", std::nullopt},
        {user, false, "", std::nullopt},
        {gold, false, "", CurrencyType::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.section->sectionName);
        ASSERT_EQ(r.section->Entries().size(), 1u);
        ShopSectionEntry* card = r.section->Entries()[0].Get();
        ASSERT_TRUE(card->priceController);
        EXPECT_EQ(card->priceController->priceData.has_value(), r.priced);
        if (r.priced) EXPECT_EQ(PriceText(card), r.price);
        // A new recorder for each row, so the expected count of one covers this section's press
        // and not the earlier ones.
        Recorder<PopupBuyItemEvent> asked;
        r.section->OnEntryPressed(0);
        ASSERT_EQ(asked.seen.size(), 1u);
        EXPECT_EQ(asked.seen[0].priceData.has_value(), r.popupCurrency.has_value());
        // The check above only reports a mismatch and lets the test go on, so priceData is tested
        // again here before it is dereferenced.
        if (r.popupCurrency && asked.seen[0].priceData) {
            EXPECT_EQ(asked.seen[0].priceData->currencyType, *r.popupCurrency);
            // Zero or less is read as free, so the exact number is left open.
            EXPECT_LE(asked.seen[0].priceData->price, 0) << "shown as free";
        }
    }
}

TEST_F(ShopOfferSectionsTest, CardsOfEachKindTakeTheirClassOutlineAndLook) {
    // The section's name doesn't restrict what it sells: cosmetics, pets and an emote all get
    // cards in it.
    auto* items = PlaceSection<ShopSectionIAPItems>("Pets");
    // Builds an offer with a single item reward. Sku and id are separate arguments so that they
    // can contradict each other: offer 4 has an unknown sku but id 57, the same as pet_dog, and
    // offer 6 uses an unknown sku with id 9999.
    auto offer = [](int id, const char* itemSku, int itemId, bool canPurchase) {
        auto o = std::make_shared<ApiShopIap>();
        o->id = id;
        o->sku = std::string("iap.") + itemSku;
        o->cost_dollars = 1.99f;
        o->can_purchase = canPurchase;
        ApiUserReward r;
        r.type = "item";
        r.itemId = itemId;
        r.itemSku = itemSku;
        o->rewards = {r};
        return o;
    };
    // A cosmetic, a pet, an emote, an item found by id only, a sold one, and one of no item.
    items->SetItems({offer(1, "hat_crown", 14, true), offer(2, "pet_dog", 57, true), offer(3, "emote_wave", 62, true),
                     offer(4, "no-such-sku", 57, true), offer(5, "hat_beanie", 13, false),
                     offer(6, "nothing", 9999, true)});
    items->MarkDirty(ShopSectionFlags::Data);
    // Two frames are enough for the cards to exist and few enough to watch their entrance from the
    // start.
    Frames(2);
    // The skipped offer was the last one, so the others keep their places: entry 3 is the item
    // found by id and entry 4 the sold one.
    ASSERT_EQ(items->Entries().size(), 5u) << "the offer of no item is skipped";

    // First appearance: the cards slide in from 35 units to the right, fading in 0.22 s apart.
    ShopSectionEntry* first = items->Entries()[0].Get();
    ShopSectionEntry* last = items->Entries()[4].Get();
    auto* lastMove = last->movementAnimation.Get();
    ASSERT_TRUE(lastMove && last->fadeAnimation);
    const float restX = lastMove->to.x;
    EXPECT_FLOAT_EQ(lastMove->from.x, restX + 35);
    // The delay grows with the card's index, which for the fifth card, index 4, makes 0.88 s.
    EXPECT_FLOAT_EQ(lastMove->initialDelay, 4 * 0.22f);
    e.StepFrames(6, 0.05f);  // 0.3 s: the first card is in, the last has not started
    EXPECT_FLOAT_EQ(first->GetCanvasGroup()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(last->GetCanvasGroup()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(last->GetRectTransform()->AnchoredPosition().x, restX + 35);
    // Another 2 s, 2.3 s in total, which is well past the last card's 0.88 s delay and its slide.
    e.StepFrames(40, 0.05f);
    EXPECT_FLOAT_EQ(last->GetCanvasGroup()->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(last->GetRectTransform()->AnchoredPosition().x, restX);

    struct Row {
        size_t i;
        const char* kind;
        bool isCosmetic, isPet, isEmote;
        float thickness;  // the outline material's own unless the card sets one
    };
    // The emote card sets its own thickness of 3, and the other three rows show the material's 2.
    // Row 3 has to be a pet card although its sku is unknown, because its id 57 is enough to
    // choose the class.
    for (const Row& r : std::vector<Row>{{0, "cosmetic", true, false, false, 2},
                                         {1, "pet", false, true, false, 2},
                                         {2, "emote", false, false, true, 3},
                                         {3, "item by id", false, true, false, 2}}) {
        SCOPED_TRACE(r.kind);
        ShopSectionEntry* card = items->Entries()[r.i].Get();
        EXPECT_EQ(dynamic_cast<ShopSectionCosmeticEntry*>(card) != nullptr, r.isCosmetic);
        EXPECT_EQ(dynamic_cast<ShopSectionPetEntry*>(card) != nullptr, r.isPet);
        EXPECT_EQ(dynamic_cast<ShopSectionEmoteEntry*>(card) != nullptr, r.isEmote);
        auto* item = dynamic_cast<ShopSectionItemEntry*>(card);
        // Guards the dereference below: the card must be an item card and have its own copy of the
        // outline material.
        ASSERT_TRUE(item && item->outlineMaterialClone);
        const render::Material& m = *item->outlineMaterialClone;
        EXPECT_EQ(m.Name(), "Materials/UISpriteOutline");
        // The second arguments of these lookups differ from the expected values, black against
        // white and -1 against 0, so a property that merely fell back on them would fail.
        EXPECT_EQ(m.GetColor("_BorderColor", engine::Color::Black()), engine::Color::White());
        EXPECT_EQ(m.GetFloat("_HighlightValue", -1), 0.0f);
        // The two keywords are separate switches, so one being on doesn't prove that the other is
        // off.
        EXPECT_TRUE(m.IsKeywordEnabled("_USEBREATHINGLIGHT_OFF"));
        EXPECT_FALSE(m.IsKeywordEnabled("_USEBREATHINGLIGHT_ON"));
        EXPECT_EQ(m.GetFloat("_BorderThickness"), r.thickness);
        // Ties the checks above to the screen: the picture has to draw with this very copy, or the
        // values would describe a material that nobody sees.
        EXPECT_EQ(card->entryImage->Material(), item->outlineMaterialClone);
        EXPECT_TRUE(card->itemContainer->GetGameObject().ActiveSelf());
        EXPECT_TRUE(card->button->interactable);
    }
    // On screen each card's picture has its white outline: white pixels at the picture that go
    // when the thickness is 0.
    for (size_t i : {size_t{0}, size_t{1}, size_t{2}}) {
        SCOPED_TRACE(i);
        ShopSectionEntry* card = items->Entries()[i].Get();
        auto* item = dynamic_cast<ShopSectionItemEntry*>(card);
        // Corners 0 and 2 lie opposite each other. The region reaches 6 units beyond the picture
        // on each side to take in the outline around it.
        const auto corners = card->entryImage->GetRectTransform()->GetWorldCorners();
        const testsupport::ScreenRegion region{static_cast<int>(corners[0].x) - 6, static_cast<int>(corners[0].y) - 6,
                                               static_cast<int>(corners[2].x) + 6, static_cast<int>(corners[2].y) + 6};
        // Kept so that it can be put back afterwards, since the emote card's value differs from
        // the others' and the final screenshot should show the outlines.
        const float thickness = item->outlineMaterialClone->GetFloat("_BorderThickness");
        // Takes a new frame on each call, so the result reflects the thickness set just before it.
        auto white = [&] { return testsupport::ShareOf(testsupport::Frame(e), region, {255, 255, 255, 255}, 2); };
        const float outlined = white();
        item->outlineMaterialClone->SetFloat("_BorderThickness", 0);
        const float plain = white();
        item->outlineMaterialClone->SetFloat("_BorderThickness", thickness);
        // White inside the picture counts in both measurements, so the difference is what matters:
        // the outline must add more than 2 percent of the region.
        EXPECT_GT(outlined, plain + 0.02f) << "outlined " << outlined << ", plain " << plain;
    }
    // Channel values out of 255 turned into fractions, so 107, 73 and 49 become about 0.42, 0.29
    // and 0.19.
    const engine::Color emoteBrown{107.0f / 255, 73.0f / 255, 49.0f / 255, 1};
    EXPECT_EQ(items->Entries()[2]->entryImage->color, emoteBrown);

    // The item found by id shows, but a press looks the item up by sku only.
    Recorder<PopupBuyItemEvent> asked;
    items->OnEntryPressed(3);
    EXPECT_TRUE(asked.seen.empty());

    // A sold offer: dimmed, inert, marked, without price.
    ShopSectionEntry* sold = items->Entries()[4].Get();
    EXPECT_FLOAT_EQ(sold->itemContainer->GetGameObject().GetComponent<ui::CanvasGroup>()->GetAlpha(), 0.8f);
    EXPECT_FALSE(sold->button->interactable);
    EXPECT_TRUE(sold->purchasedContainer->ActiveSelf());
    EXPECT_FALSE(sold->priceController->IsVisible());
    metatest::Screenshot("shop_item_cards");
}

TEST_F(ShopOfferSectionsTest, CoinAndGemCardsTintTheirTextureAndSkipsWithoutRecordLeaveTheLayoutOff) {
    auto* gems = PlaceSection<ShopSectionGems>("gem_packs", -400);
    auto* gold = PlaceSection<ShopSectionGold>("gold_packs", 400);
    auto gemOffer = std::make_shared<ApiShopIap>();
    gemOffer->sku = "credits-pack1";
    gemOffer->cost_dollars = 1.99f;
    gemOffer->can_purchase = true;
    ApiUserReward g;
    g.type = "gems";
    g.quantity = 250;
    gemOffer->rewards = {g};
    // A copy that differs from the first offer in its sku alone, so whatever the two cards show
    // differently comes from looking up the sku.
    auto unknown = std::make_shared<ApiShopIap>(*gemOffer);
    unknown->sku = "credits-unknown";
    auto coinDeal = std::make_shared<ApiShopDeal>();
    coinDeal->sku = "coins-pack1";
    coinDeal->cost_gems = 50;
    coinDeal->can_purchase = true;
    ApiUserReward c;
    c.type = "coins";
    c.quantity = 200;
    coinDeal->rewards = {c};
    gems->SetItems({gemOffer, unknown});
    gold->SetItems({coinDeal});
    gems->MarkDirty(ShopSectionFlags::Data);
    gold->MarkDirty(ShopSectionFlags::Data);
    Frames(30);
    // An unknown pack sku still gets its card, unlike the offer of no item in the test above,
    // which is skipped.
    ASSERT_EQ(gems->Entries().size(), 2u);
    ASSERT_EQ(gold->Entries().size(), 1u);
    ShopSectionEntry* gem = gems->Entries()[0].Get();
    ShopSectionEntry* coin = gold->Entries()[0].Get();
    EXPECT_EQ(gem->entryBackgroundTexture->color, (engine::Color{147.0f / 255, 82.0f / 255, 177.0f / 255, 0.45f}));
    EXPECT_EQ(coin->entryBackgroundTexture->color, (engine::Color{242.0f / 255, 207.0f / 255, 65.0f / 255, 0.3f}));
    EXPECT_TRUE(gem->currencyContainer->GetGameObject().ActiveSelf());
    EXPECT_FALSE(gems->Entries()[1]->currencyContainer->GetGameObject().ActiveSelf())
        << "a sku without a game-data pack leaves the currency layout undrawn";
    EXPECT_EQ(PriceText(gems->Entries()[1].Get()), "$1.99") << "the base part still draws";
}

// Bought against the stand-in backend: the deal members store the new user and show the rewards.
TEST_F(ShopOfferSectionsTest, CoinDealsUserDealsAndPacksAreBoughtFromTheBackend) {
    // Comes first because the balance checks below read the current user without testing for null.
    SignIn();
    auto* gold = PlaceSection<ShopSectionGold>("gold_packs", -620);
    auto* user = PlaceSection<ShopSectionUserDeals>("user_deals", 0);
    auto* packs = PlaceSection<ShopSectionPacks>("Box", 620);
    ShopService* shop = ShopService::Instance();
    // The purchases below press entry 0, so an empty list has to stop the test here.
    ASSERT_TRUE(shop->GetDeals() && !shop->GetDeals()->empty());
    gold->SetItems(*shop->GetDeals());
    ASSERT_TRUE(shop->GetPacks() && !shop->GetPacks()->empty());
    packs->SetItems(*shop->GetPacks());
    // The stand-in's user deal: a cowboy hat variation for 5 gems.
    auto deal = std::make_shared<ApiShopUserDeal>();
    // Built by hand instead of being fetched, so id, price and item have to agree with the
    // backend's own deal, or the 5 gems and the item id checked later would not match.
    deal->id = 1;
    deal->cost_gems = 5;
    deal->can_purchase = true;
    ApiUserReward hat;
    hat.type = "item";
    hat.itemId = 12;
    hat.itemSku = "hat_cowboy_v2";
    deal->rewards = {hat};
    user->SetItems({deal});
    for (ShopSection* s : std::vector<ShopSection*>{gold, user, packs}) s->MarkDirty(ShopSectionFlags::Data);
    Frames(60);
    metatest::Screenshot("shop_user_deals_section");

    // Looks the user up on every call, because a purchase stores a new user record and a pointer
    // kept from before could be out of date.
    auto balance = [] {
        return std::pair{UserService::Instance()->GetUser()->coins, UserService::Instance()->GetUser()->gems};
    };
    auto [coins0, gems0] = balance();
    Recorder<ShowRewardsEvent> shown;
    // Presses the first card and then confirms. The press has to come first, since it chooses the
    // offer that OnPurchaseItem buys. Success is recognized by one more rewards event than before,
    // so the result is false if none arrives while Pump waits.
    auto buy = [&](ShopSection* section) {
        const size_t before = shown.seen.size();
        section->OnEntryPressed(0);
        Frames(2);
        section->OnPurchaseItem();
        return Pump([&] { return shown.seen.size() > before; });
    };
    // The stand-in's coin deal: 1000 coins for 10 gems.
    ASSERT_TRUE(buy(gold));
    EXPECT_EQ(shown.seen.back().rewardsToShow.front().type, "coins");
    EXPECT_EQ(balance(), (std::pair{coins0 + 1000, gems0 - 10}));
    ASSERT_TRUE(buy(user));
    // Both purchases count against the starting balance: 10 gems for the coin deal and 5 for this
    // one make 15, while the coins stay where the first purchase left them.
    EXPECT_EQ(balance(), (std::pair{coins0 + 1000, gems0 - 15}));
    bool owns = false;
    for (const auto& l : UserService::Instance()->GetUser()->licenses) owns = owns || l.item_id == 12;
    EXPECT_TRUE(owns) << "the user deal's hat is unlocked";
    // The pack is bought, but the packs section only clears its pending offer: no rewards popup,
    // the user record is left to the next user update.
    const size_t rewardsBefore = shown.seen.size();
    packs->OnEntryPressed(0);
    packs->OnPurchaseItem();
    // No rewards event announces the end of this purchase, so the wait used in buy would never be
    // satisfied. Settle takes its place.
    ASSERT_TRUE(Settle());
    Frames(5);
    EXPECT_EQ(shown.seen.size(), rewardsBefore);
    EXPECT_EQ(balance().first, coins0 + 1000);
    std::optional<ApiUser> stored;
    // Asks the backend directly, as the local record still shows the balance from before the pack.
    // The error handler does nothing, so a failed request shows up as a failed wait on the next
    // check.
    Api().GetUser(
        metatest::kUserKey, [&](const ApiGetUserResponse& r) { stored = r.user; }, [](const ApiError&) {});
    ASSERT_TRUE(Pump([&] { return stored.has_value(); }));
    // The coin deal added 1000 and the pack took 500: starting from 2000 coins, the backend would
    // hold 2500.
    EXPECT_EQ(stored->coins, coins0 + 1000 - 500) << "the backend took the pack's price";
}

TEST_F(ShopOfferSectionsTest, ADailyDealsSectionShowsCountdownCards) {
    auto* daily = PlaceSection<ShopSectionDailyDeals>("daily_deals");
    ApiUserReward pet;
    pet.type = "item";
    pet.itemId = 58;
    pet.itemSku = "pet_cat";
    auto deal = std::make_shared<ApiShopTimedDeal>();
    deal->cost_gems = 15;
    // Higher than the 15 gems asked now, which gives the card an old price to show.
    deal->undiscounted_cost_gems = 25;
    deal->can_purchase = true;
    // Far enough ahead that the deal doesn't run out while the test is in use.
    deal->expires = ApiDate{"2099-01-01 00:00:00", "3", "UTC"};
    deal->rewards = {pet};
    daily->SetItems({deal});
    daily->MarkDirty(ShopSectionFlags::Data);
    Frames(60);
    ASSERT_EQ(daily->Entries().size(), 1u);
    ShopSectionEntry* card = daily->Entries()[0].Get();
    // Daily deals name their cards like timed deals, whose offer type they also take.
    EXPECT_EQ(card->GetGameObject().Name(), "TimedDeal<0>");
    EXPECT_TRUE(dynamic_cast<ShopSectionPetEntry*>(card));
    EXPECT_TRUE(card->usesExpireTime);
    ASSERT_TRUE(card->timerController);
    EXPECT_TRUE(card->timerController->IsVisible()) << "an expiry decades ahead still counts down";
    EXPECT_EQ(PriceText(card), std::string(kGem) + "15");
    // The old price is a bare number, whereas the current price carries the gem tag.
    EXPECT_EQ(card->priceController->discountPriceText->GetText(), "25");
    metatest::Screenshot("shop_daily_deals_section");
}

}  // namespace
