/*
 * Opens the fish shop's buy and sell tabs through the counters of the fishing map and checks their
 * cards, prices, selection and confirmation popups. Each test fills the local records with Update,
 * opens a tab with UseCounter, reads the shown cards with Cards and clicks their buttons.
 * Confirming a purchase or sale raises an event, which the fixture records in bought or sold; the
 * credits change only when new fishing data arrive. The price and selection key rules are also
 * checked directly, without opening a tab.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishShopBuyComponent.h"
#include "fishing/FishShopCredits.h"
#include "fishing/FishShopItemBuyEntry.h"
#include "fishing/FishShopItemSellEntry.h"
#include "fishing/FishShopSellButton.h"
#include "fishing/FishShopSellComponent.h"
#include "fishing/FishShopTabButton.h"
#include "fishing/FishingBuyConfirmationPopup.h"
#include "fishing/FishingSellConfirmationPopup.h"
#include "fishing/InteractableShowFishShop.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Toggle.h"
#include "tests/fishing/collection/FishingCollectionFixture.h"
#include "ui/tooltips/TooltipMessage.h"
#include "world/MenuInteractableObject.h"
#include "world/WorldMapTemplates.h"

namespace {

using collectiontest::Active;
using collectiontest::Item;
using collectiontest::TextOf;
using Stack = LocalPlayerFishingInventoryItem;

// Fills in the buying side of an item and returns the same object, so it can wrap Item in a
// catalogue list. The buy tab finds its items by sku, so an item needs one of the tab's skus to
// get a card. Rods leave the fish limit at 0.
std::shared_ptr<DataFishingItem> Shop(std::shared_ptr<DataFishingItem> item, const char* sku, int credits, int level,
                                      int fishLimit = 0) {
    item->sku = sku;
    item->canBuy = true;
    item->buyCredits = credits;
    item->buyRequiredLevel = level;
    item->backpackFishLimit = fishLimit;
    return item;
}
// Marks an item as sellable at a base price, which is what a fish in the middle of its weight
// range brings. A fish not passed through here, such as the eel, shows up as deactivated.
std::shared_ptr<DataFishingItem> Sells(std::shared_ptr<DataFishingItem> item, int credits) {
    item->canSell = true;
    item->sellCredits = credits;
    return item;
}

// Holds the scene, the two tabs and the recorded requests. The catalogue goes to the Angler's
// constructor because the scene is built there, with the game data already needed.
struct FishShop : ::testing::Test {
    collectiontest::Angler a{{
        // Named by localization key, as the packaged data names its items.
        Shop(Item(1, DataFishingType::Rod, DataRarity::Common, "rod_wooden"), "rod-tap-wooden", 0, 1),
        Shop(Item(2, DataFishingType::Rod, DataRarity::Uncommon, "Bamboo Rod"), "rod-bamboo", 100, 3),
        Shop(Item(3, DataFishingType::Rod, DataRarity::Rare, "Fine Rod"), "rod-fine-wood", 400, 8),
        Shop(Item(37, DataFishingType::Backpack, DataRarity::Common, "Box"), "backpack-box-xs", 0, 1, 6),
        Shop(Item(38, DataFishingType::Backpack, DataRarity::Rare, "Chest"), "backpack-chest-xs", 150, 2, 10),
        Sells(Item(4, DataFishingType::Fish, DataRarity::Common, "Perch", 2, 6), 10),
        Sells(Item(13, DataFishingType::Fish, DataRarity::Epic, "Pike", 5, 30), 40),
        Item(14, DataFishingType::Fish, DataRarity::Rare, "Eel", 1, 9),
    }};
    FishShopBuyComponent* buy = nullptr;
    FishShopSellComponent* sell = nullptr;
    // Each purchase request is kept as a map from item id to quantity.
    std::vector<std::map<uint8_t, int32_t>> bought;
    std::vector<std::vector<Stack>> sold;
    // The subscription ids, needed to take the handlers off again in TearDown.
    int buySub = 0, sellSub = 0;

    void SetUp() override {
        // The templates are registered before UseCounter instantiates the fishing map.
        WorldMapTemplates::Register(a.s.e);
        buy = a.s.Find<FishShopBuyComponent>();
        sell = a.s.Find<FishShopSellComponent>();
        ASSERT_NE(buy, nullptr);
        ASSERT_NE(sell, nullptr);
        buySub = EventManager::Instance()->Subscribe<GamePlayerFishBuyItem>(
            [this](const GamePlayerFishBuyItem& e) { bought.push_back(e.itemToBuy); });
        // The event carries a pointer to the items, so the list is copied while the event is
        // handled; the tab's own selection is empty after a confirmed sale.
        sellSub = EventManager::Instance()->Subscribe<GamePlayerSellFishingItems>(
            [this](const GamePlayerSellFishingItems& e) { sold.push_back(*e.itemsToSell); });
    }
    void TearDown() override {
        // The handlers capture this fixture and the event manager is shared between tests, so a
        // handler left behind would write into a destroyed object.
        EventManager::Instance()->Unsubscribe<GamePlayerFishBuyItem>(buySub);
        EventManager::Instance()->Unsubscribe<GamePlayerSellFishingItems>(sellSub);
    }

    // Uses the fishing map's counter that opens this tab.
    template <class Opener>
    void UseCounter() {
        // The map is instantiated only when no counter of this kind is found, so a second opening
        // in the same test uses the counter that is already there.
        auto* map = a.s.e.FindObjectOfType<Opener>(true);
        if (!map) {
            a.s.e.Instantiate("Prefabs/Maps/map-fishing");
            a.s.Frames(2);
            map = a.s.e.FindObjectOfType<Opener>(true);
        }
        // A failed assertion leaves only this helper and the calling test goes on, which is why
        // the tests check the tab itself after opening it.
        ASSERT_NE(map, nullptr) << "the fishing map carries the counter";
        ASSERT_NE(map->interactableObject.Get(), nullptr);
        // Runs the counter's trigger handlers directly, so the player does not have to walk up to
        // it.
        for (auto& use : map->interactableObject->OnTrigger) use();
        a.s.Frames(20);
    }

    template <class Card>
    std::vector<Card*> Cards(FishShopBaseComponent* tab) {
        // Children are read in order, so the result is the on-screen order that the tests index
        // into. Hidden cards and cards without fishing data are skipped, because a tab may keep
        // them under the same parent.
        std::vector<Card*> out;
        engine::Transform* parent = tab->entriesParent.Get();
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (auto* card = parent->GetChild(i)->GetGameObject().template GetComponent<Card>();
                card && card->GetGameObject().ActiveSelf() && card->HasFishingData())
                out.push_back(card);
        return out;
    }
};

TEST_F(FishShop, TheSellPriceFollowsTheWeightWithinTheKindsRange) {
    auto perch = Sells(Item(4, DataFishingType::Fish, DataRarity::Common, "Perch", 2, 6), 10);
    struct Case {
        float weight;
        int price;
    };
    // The price is the base times 0.5 at the lightest weight up to 1.5 at the heaviest, cut to a
    // whole number. For 3 lb in a range of 2 to 6 that is 10 x (0.5 + 1 / 4) = 7.5, so 7.
    const Case cases[] = {{2.0f, 5}, {6.0f, 15}, {4.0f, 10}, {3.0f, 7}};
    for (const Case& c : cases) EXPECT_EQ(FishShopItemSellEntry::UnitPrice(*perch, c.weight), c.price) << c.weight;
    // With equal minimum and maximum weights the share of the range counts as zero, which leaves
    // the lowest price, half of 10.
    auto flat = Sells(Item(5, DataFishingType::Fish, DataRarity::Common, "Flat", 3, 3), 10);
    EXPECT_EQ(FishShopItemSellEntry::UnitPrice(*flat, 3.0f), 5) << "no range: no division by zero";
    // The key joins the item id and the weight rounded to one decimal, so fish whose weights look
    // the same on screen are sold as one entry.
    EXPECT_EQ(FishShopSellComponent::SelectionKey(4, 3.04f), "4:3.0");
    EXPECT_EQ(FishShopSellComponent::SelectionKey(4, 3.01f), FishShopSellComponent::SelectionKey(4, 3.04f));
}

TEST_F(FishShop, TheBuyCounterListsTheTabsSkusAndConfirmsAgainstTheCredits) {
    // Rod 1 and basket 37 are owned. With 90 credits at level 2, the Bamboo Rod is out of reach on
    // both counts: it costs 100 and asks for level 3.
    a.Update({{1, 1, 0}, {37, 1, 0}}, 90, 2);
    UseCounter<InteractableShowFishShopBuy>();
    ASSERT_TRUE(buy->IsVisible());
    auto rods = Cards<FishShopItemBuyEntry>(buy);
    ASSERT_EQ(rods.size(), 3u) << "the sku the game data lacks is left out";
    // The first name comes from the key rod_wooden through the translations; the other two have no
    // translation and are shown as written.
    const char* names[] = {"Wooden rod", "Bamboo Rod", "Fine Rod"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(TextOf(rods[i]->GetTransform(), "ItemNameLabel"), names[i]);
    // A price of 0 is shown as a word instead of an amount.
    EXPECT_EQ(TextOf(rods[0]->GetTransform(), "CostLabel"), TranslateOrKey("free"));
    EXPECT_EQ(TextOf(rods[1]->GetTransform(), "CostLabel"), "<sprite=\"icon_fishcoin\" index=0> 100");
    EXPECT_TRUE(Active(rods[0]->GetTransform(), "EntryPurchased")) << "rod 1 is in the inventory";
    EXPECT_FALSE(Active(rods[1]->GetTransform(), "EntryPurchased"));
    EXPECT_TRUE(Active(rods[1]->GetTransform(), "EntryRequiredLevel")) << "level 2 is below 3";
    EXPECT_EQ(TextOf(buy->GetTransform(), "CreditsAmount"), "<sprite=\"icon_fishcoin\" index=0> 90");

    // 90 credits for a 100 credit rod: the confirm overlay shows; confirming anyway is refused.
    rods[1]->buyButton->onClick.Invoke();
    // The popup needs some frames to open before it can be found and read.
    a.s.Frames(20);
    auto* confirm = a.s.Find<FishingBuyConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->IsVisible());
    EXPECT_EQ(TextOf(confirm->GetTransform(), "ItemName"), "Bamboo Rod");
    EXPECT_EQ(TextOf(confirm->GetTransform(), "PriceLabel"), "<sprite=\"icon_fishcoin\" index=0> 100");
    EXPECT_TRUE(Active(confirm->GetTransform(), "ConfirmDisabled"));
    confirm->confirmButton->onClick.Invoke();
    a.s.Frames(20);
    // No event means that nothing was asked of the server; the player gets the toast instead.
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(a.HasToast(TranslateOrKey("fishing_rod_shop_no_credits")));

    // The baskets' tab; the tab already shown changes nothing.
    auto* tabs = buy->tabButtons[0].Get();
    ASSERT_EQ(buy->tabButtons.size(), 2u);
    // Tab 0 is the rods' tab, which is already open, so this click must leave the tab type alone.
    tabs->tabButton->onClick.Invoke();
    EXPECT_EQ(buy->tabType, DataFishingType::Rod);
    buy->tabButtons[1]->tabButton->onClick.Invoke();
    a.s.Frames(20);
    auto baskets = Cards<FishShopItemBuyEntry>(buy);
    ASSERT_EQ(baskets.size(), 2u);
    // A basket's label carries its fish limit, here 10, on a second line below the name.
    EXPECT_EQ(TextOf(baskets[1]->GetTransform(), "ItemNameLabel"),
              "Chest\n<size=10><sprite=0><color=#FFFFFF> 10</color></size>");
    // With 200 credits the Chest at 150 is affordable, and level 2 meets its requirement. The card
    // pointers were taken before this update and are used after it, so the tab has to refill its
    // cards in place.
    a.Update({{1, 1, 0}, {37, 1, 0}}, 200, 2);
    baskets[1]->buyButton->onClick.Invoke();
    a.s.Frames(20);
    EXPECT_FALSE(Active(confirm->GetTransform(), "ConfirmDisabled"));
    std::string error;
    EXPECT_TRUE(a.s.Shot("fish_shop_buy.png", &error)) << error;
    confirm->confirmButton->onClick.Invoke();
    a.s.Frames(20);
    ASSERT_EQ(bought.size(), 1u);
    // One request, for one piece of item 38.
    EXPECT_EQ(bought[0], (std::map<uint8_t, int32_t>{{38, 1}}));
    // The purchase is only a request. The balance stays at 200 until the server's next fishing
    // data, so a refused purchase needs no undoing here.
    EXPECT_EQ(a.local->fishing.fishingCredits, 200) << "no credits are taken locally";
    EXPECT_FALSE(a.s.e.FindObjectsOfType<TooltipMessage>(false).empty()) << "the inventory button points at itself";
}

TEST_F(FishShop, TheSellCounterSellsTheChosenFishAndStartsEmptyEachTime) {
    // The stacks are given out of order and include a rod, which gets no card. The fish come to 3
    // + 1 + 1 + 1 + 1 = 7, one card per fish.
    a.Update({{4, 3, 4.0f}, {13, 1, 30.0f}, {1, 1, 0}, {14, 1, 2.0f}, {4, 1, 3.04f}, {4, 1, 3.01f}}, 10);
    UseCounter<InteractableShowFishShopSell>();
    ASSERT_TRUE(sell->IsVisible());
    auto cards = Cards<FishShopItemSellEntry>(sell);
    // The prices follow the weight rule: the 30 lb pike is at its maximum and brings 40 x 1.5 =
    // 60, while 3.04 lb of perch gives 10 x (0.5 + 1.04 / 4) = 7.6, cut to 7. The eel has no sell
    // price and shows 0.
    struct Want {
        int id;
        float weight;
        const char* price;
    };
    // Rarity highest first, then id, then heaviest; a stack of 3 gives three cards.
    const Want want[] = {{13, 30.0f, "60"}, {14, 2.0f, "0"}, {4, 4.0f, "10"}, {4, 4.0f, "10"},
                         {4, 4.0f, "10"},   {4, 3.04f, "7"}, {4, 3.01f, "7"}};
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(cards.size(), std::size(want));
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->GetItemId(), want[i].id);
        EXPECT_FLOAT_EQ(cards[i]->GetWeight(), want[i].weight);
        EXPECT_EQ(TextOf(cards[i]->GetTransform(), "SellPriceLabel"),
                  std::string("<sprite=\"icon_fishcoin\" index=0> ") + want[i].price);
    }
    EXPECT_TRUE(Active(cards[0]->GetTransform(), "Ribbon")) << "30 lb of a 30 lb kind";
    EXPECT_FALSE(Active(cards[2]->GetTransform(), "Ribbon"));
    EXPECT_EQ(TextOf(cards[2]->GetTransform(), "WeightLabel"), "4.0 lb");
    EXPECT_TRUE(Active(cards[1]->GetTransform(), "EntryDeactivated")) << "the eel cannot be sold";
    FishShopSellButton* button = sell->sellButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->button->interactable);

    // Tap, tap again, then the two fish of the key 4:3.0 make one entry of quantity 2.
    cards[2]->selectItemButton->onClick.Invoke();
    // A tap switches the card's choice, so the amount goes to 10 and back to 0. It can be read at
    // once, while the button's look is checked after a few frames.
    EXPECT_EQ(sell->SellingAmount(), 10);
    cards[2]->selectItemButton->onClick.Invoke();
    EXPECT_EQ(sell->SellingAmount(), 0);
    a.s.Frames(2);
    EXPECT_FALSE(button->button->interactable) << "nothing worth credits chosen";
    ASSERT_NE(button->shine.Get(), nullptr);
    EXPECT_FALSE(button->shine->IsPlaying());
    cards[5]->selectItemButton->onClick.Invoke();
    cards[6]->selectItemButton->onClick.Invoke();
    // 3.04 and 3.01 both round to 3.0 and so share one entry, although they are separate stacks in
    // the inventory.
    ASSERT_EQ(sell->itemsToSell.size(), 1u);
    EXPECT_EQ(sell->itemsToSell.at("4:3.0"), (Stack{4, 2, 3.04f})) << "the first chosen fish's weight";
    cards[0]->selectItemButton->onClick.Invoke();
    a.s.Frames(2);
    EXPECT_TRUE(button->button->interactable);
    EXPECT_TRUE(button->shine->IsPlaying()) << "an interactable sell button shines";
    // The two perch at 7 and the pike at 60 make 74.
    EXPECT_EQ(button->sellItemsText->GetText(), TranslateOrKey("fishing_fish_shop_sell_items", 74));
    // Three of the seven cards are chosen, so the toggle must not claim that all are.
    EXPECT_FALSE(sell->selectAllToggle->IsOn());

    // Select all: every card, one fish each; the stack of three goes in one request.
    sell->selectAllToggle->SetIsOn(true);
    a.s.Frames(2);
    // Three cards were chosen before the toggle went on. They must not be added a second time, so
    // the count is 7 and not 10.
    EXPECT_EQ(sell->NumberOfFish(), 7);
    // Pike 60, eel 0, three perch at 10 and two at 7 make 104. The eel counts as a fish in the
    // confirmation text but adds no credits.
    EXPECT_EQ(sell->SellingAmount(), 60 + 0 + 30 + 14);
    button->button->onClick.Invoke();
    a.s.Frames(20);
    auto* confirm = a.s.Find<FishingSellConfirmationPopup>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->IsVisible());
    EXPECT_EQ(TextOf(confirm->GetTransform(), "DescriptionLabel"),
              TranslateOrKey("fishing_fish_shop_sell_items_confirmation", 7, 104));
    std::string error;
    EXPECT_TRUE(a.s.Shot("fish_shop_sell.png", &error)) << error;
    confirm->confirmButton->onClick.Invoke();
    a.s.Frames(20);
    // The whole selection goes out in a single event, not one per fish or per stack.
    ASSERT_EQ(sold.size(), 1u);
    std::map<std::string, int> quantities;
    // Collecting the quantities by key makes the comparison independent of the order in the
    // request.
    for (const Stack& s : sold[0]) quantities[FishShopSellComponent::SelectionKey(s.itemId, s.weight)] = s.quantity;
    EXPECT_EQ(quantities, (std::map<std::string, int>{{"13:30.0", 1}, {"14:2.0", 1}, {"4:4.0", 3}, {"4:3.0", 2}}));
    EXPECT_TRUE(sell->itemsToSell.empty());

    // A second opening starts with nothing chosen.
    cards[0]->selectItemButton->onClick.Invoke();
    // The tab is closed with a fish still chosen, so the next opening has something to clear.
    sell->Hide(true);
    a.s.Frames(2);
    UseCounter<InteractableShowFishShopSell>();
    // The list of chosen items and the marks on the cards are separate state, and both have to be
    // reset.
    EXPECT_TRUE(sell->itemsToSell.empty());
    for (auto* card : Cards<FishShopItemSellEntry>(sell)) EXPECT_FALSE(card->IsSelected());
}

TEST_F(FishShop, WithoutFishTheSellCounterShowsItsNotice) {
    // A rod alone leaves the sell tab without cards, since it lists fish only.
    a.Update({{1, 1, 0}}, 10);
    UseCounter<InteractableShowFishShopSell>();
    EXPECT_TRUE(Active(sell->GetTransform(), "NoItems"));
    EXPECT_TRUE(Cards<FishShopItemSellEntry>(sell).empty());
}

}  // namespace
