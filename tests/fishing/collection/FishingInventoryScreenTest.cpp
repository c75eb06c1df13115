/*
 * Opens the fishing inventory screen from the HUD button and checks its tabs, tiles, preview and
 * requests, along with the HUD's fish limit counter. The fixture fills the local player's records
 * before a test opens the screen; Tiles and Tile then read a tab and ClickTab changes it.
 * Equipping and releasing do not change the records here: they raise events, which the fixture
 * notes in one list of ids. A test that opens the screen again hides it first and lets some frames
 * pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/localization/LocalizationService.h"
#include "characters/CharacterBody.h"
#include "fishing/FishingInventoryEntry.h"
#include "fishing/FishingInventoryPreview.h"
#include "fishing/FishingInventoryWidget.h"
#include "fishing/HUDFishingLimit.h"
#include "fishing/HUDInventoryButton.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "tests/fishing/collection/FishingCollectionFixture.h"
#include "ui/tabs/TabButton.h"

namespace {

using collectiontest::Active;
using collectiontest::Item;
using collectiontest::TextOf;
using Stack = LocalPlayerFishingInventoryItem;

// Holds the scene, the screen and the requests it raised. The catalogue mixes rarities, so that
// the sort by rarity, id and weight can be told from the order in which the items are listed.
struct InventoryScreen : ::testing::Test {
    collectiontest::Angler a{{
        Item(1, DataFishingType::Rod, DataRarity::Common, "Tap Rod"),
        Item(2, DataFishingType::Rod, DataRarity::Rare, "Fine Rod"),
        // Named by localization key, as the packaged data names its fish.
        Item(4, DataFishingType::Fish, DataRarity::Common, "fish_trout", 2, 25),
        Item(9, DataFishingType::Fish, DataRarity::Common, "Roach", 1, 5),
        Item(12, DataFishingType::Fish, DataRarity::Legendary, "Sturgeon", 10, 60),
        Item(13, DataFishingType::Fish, DataRarity::Epic, "Pike", 5, 30),
        [] {
            // The Box is the equipped basket and the default one. Its limit of 6 is the figure the
            // limit counter starts from.
            auto box = Item(37, DataFishingType::Backpack, DataRarity::Common, "Box");
            box->backpackFishLimit = 6;
            return box;
        }(),
        Item(38, DataFishingType::Backpack, DataRarity::Uncommon, "Crate"),
    }};
    FishingInventoryWidget* widget = nullptr;
    std::vector<int> asked;  // equip ids, release ids negated
    int equipSub = 0, releaseSub = 0;

    void SetUp() override {
        // Index 7 is the Crate, the last item of the catalogue above; an item inserted before it
        // moves this index. The replacement gives it a limit of 6, and the document is then taken
        // in again so that the data service uses it.
        a.doc.fishingItems[7] = [] {
            auto crate = Item(38, DataFishingType::Backpack, DataRarity::Uncommon, "Crate");
            crate->backpackFishLimit = 6;
            return crate;
        }();
        DataService::Instance()->TakeIn(a.doc);
        a.local->fishing.fishingEquipped = {{DataFishingType::Rod, 2}, {DataFishingType::Backpack, 37}};
        // Written straight into the records without an update event, as the screen reads them when
        // it opens. The fish are out of order on purpose, and id 99 is in no catalogue entry.
        a.local->fishing.fishingInventory = LocalPlayerFishingInventory({{1, 1, 0},
                                                                         {2, 1, 0},
                                                                         {9, 1, 2.0f},
                                                                         {4, 1, 3.2f},
                                                                         {99, 1, 1.0f},
                                                                         {12, 1, 40.0f},
                                                                         {4, 1, 3.4f},
                                                                         {13, 1, 7.0f},
                                                                         {37, 1, 0},
                                                                         {38, 1, 0}});
        widget = a.s.Find<FishingInventoryWidget>();
        ASSERT_NE(widget, nullptr) << "the match HUD carries the inventory screen";
        equipSub = EventManager::Instance()->Subscribe<GamePlayerFishingItemEquipEvent>(
            [this](const GamePlayerFishingItemEquipEvent& e) { asked.push_back(e.itemToEquip); });
        releaseSub = EventManager::Instance()->Subscribe<GamePlayerReleaseFishEvent>(
            [this](const GamePlayerReleaseFishEvent& e) { asked.push_back(-e.id); });
    }
    void TearDown() override {
        // The handlers capture this fixture, while the event manager lives on into the next test.
        EventManager::Instance()->Unsubscribe<GamePlayerFishingItemEquipEvent>(equipSub);
        EventManager::Instance()->Unsubscribe<GamePlayerReleaseFishEvent>(releaseSub);
    }

    // The visible tiles of a tab, in their on-screen order.
    std::vector<std::pair<int, float>> Tiles(engine::Transform* container) {
        std::vector<std::pair<int, float>> out;
        for (int i = 0; i < container->ChildCount(); ++i) {
            auto* entry = container->GetChild(i)->GetGameObject().GetComponent<FishingInventoryEntry>();
            // Looks at the tile's own active flag and not at its parents', so the tiles of a tab
            // that is not open are listed as well.
            if (entry && entry->GetGameObject().ActiveSelf() && entry->GetData())
                out.emplace_back(entry->GetData()->id, entry->GetWeight());
        }
        return out;
    }
    // Finds the tile of one stack by id and exact weight, as several tiles can share an id. It
    // gives null when there is none and does not check whether the tile is shown.
    FishingInventoryEntry* Tile(engine::Transform* container, int id, float weight) {
        for (int i = 0; i < container->ChildCount(); ++i) {
            auto* entry = container->GetChild(i)->GetGameObject().GetComponent<FishingInventoryEntry>();
            if (entry && entry->GetData() && entry->GetData()->id == id && entry->GetWeight() == weight) return entry;
        }
        return nullptr;
    }
    // Tab 0 holds the rods, 1 the fish and 2 the backpacks.
    void ClickTab(int index) {
        widget->tabGroup->tabButtons[static_cast<size_t>(index)]->button->onClick.Invoke();
        a.s.Frames(2);
    }
    void Open() {
        auto* button = a.s.Find<HUDInventoryButton>();
        ASSERT_NE(button, nullptr);
        button->button->onClick.Invoke();
        // The screen needs some frames to open before its state can be read.
        a.s.Frames(20);
        ASSERT_TRUE(widget->IsVisible()) << "the HUD button opens the screen through the inventory key";
    }
};

TEST_F(InventoryScreen, TabsListSortedStacksAndTheDefaultTabIsFish) {
    Open();
    EXPECT_EQ(widget->currentTabType, DataFishingType::Fish);
    using Tiles_ = std::vector<std::pair<int, float>>;
    // The legendary 12 comes before the epic 13. The common fish then follow by id, 4 before 9,
    // and the two of id 4 by weight, 3.4 before 3.2.
    EXPECT_EQ(Tiles(widget->fishEntriesContainer.Get()),
              (Tiles_{{12, 40.0f}, {13, 7.0f}, {4, 3.4f}, {4, 3.2f}, {9, 2.0f}}))
        << "rarity highest first, then id, then heaviest; the unknown item 99 has no tile";
    EXPECT_EQ(Tiles(widget->rodsEntriesContainer.Get()), (Tiles_{{2, 0}, {1, 0}}));
    // The uncommon Crate is listed before the common Box although its id is higher.
    EXPECT_EQ(Tiles(widget->backpacksEntriesContainer.Get()), (Tiles_{{38, 0}, {37, 0}}));
    EXPECT_FALSE(widget->noFishGameObject->ActiveSelf());
    EXPECT_FALSE(widget->selectedEntry) << "nothing equipped on the fish tab";
    EXPECT_TRUE(Active(widget->previewMenu->GetTransform(), "SelectItem"));

    // A second catch of exactly 3.2 raises that tile to x2; 25.0 of a 25 lb kind wears the ribbon.
    a.Update({{4, 2, 3.2f}, {4, 1, 25.0f}, {4, 1, 24.99f}, {1, 1, 0}, {2, 1, 0}, {37, 1, 0}});
    // The screen is open during this update and has to rebuild its tiles from it.
    a.s.Frames(3);
    FishingInventoryEntry* twice = Tile(widget->fishEntriesContainer.Get(), 4, 3.2f);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(TextOf(twice->GetTransform(), "Quantity"), "x2");
    EXPECT_EQ(TextOf(twice->GetTransform(), "Weight"), "3.2 lb");
    // The catalogue name is the key fish_trout, so the tile has to translate it.
    EXPECT_EQ(TextOf(twice->GetTransform(), "Name"), "Trout");
    struct Ribbon {
        float weight;
        bool shown;
    };
    // The ribbon compares the exact weight with the kind's maximum of 25. At one decimal 24.99
    // would read 25.0 as well, but it must not get the ribbon.
    for (const Ribbon r : {Ribbon{25.0f, true}, Ribbon{24.99f, false}, Ribbon{3.2f, false}}) {
        FishingInventoryEntry* tile = Tile(widget->fishEntriesContainer.Get(), 4, r.weight);
        ASSERT_NE(tile, nullptr) << r.weight;
        EXPECT_EQ(tile->GetTransform().FindBreadthFirst("MaxWeightRibbon")->GetGameObject().ActiveSelf(), r.shown)
            << r.weight;
    }
    // Five fish tiles were shown before and three stacks remain, so the tiles left over must be
    // hidden.
    EXPECT_EQ(Tiles(widget->fishEntriesContainer.Get()).size(), 3u) << "sold fish leave hidden tiles";

    // Selecting a fish shows only the release button.
    ASSERT_NE(twice->button.Get(), nullptr);
    twice->button->onClick.Invoke();
    a.s.Frames(2);
    // The screen's selection and the tile's own highlight are separate and have to agree.
    EXPECT_EQ(widget->selectedEntry.Get(), twice);
    EXPECT_TRUE(twice->GetTransform().FindBreadthFirst("Selected")->GetGameObject().ActiveSelf());
    engine::Transform& preview = widget->previewMenu->GetTransform();
    EXPECT_TRUE(Active(preview, "ReleaseButton"));
    EXPECT_FALSE(Active(preview, "EquipButton"));
    EXPECT_EQ(TextOf(preview, "Name"), "Trout");
    EXPECT_EQ(TextOf(preview, "Quantity"), "x2");
    EXPECT_EQ(TextOf(preview, "Rarity"), TranslateOrKey("Common"));
    std::string error;
    EXPECT_TRUE(a.s.Shot("fishing_inventory_fish.png", &error)) << error;

    // The rod tab selects the equipped rod: its equip button is off and says "equipped".
    ClickTab(0);
    EXPECT_EQ(widget->currentTabType, DataFishingType::Rod);
    ASSERT_NE(widget->selectedEntry.Get(), nullptr);
    // Rod 2 is selected without a click, because the records name it as the equipped rod.
    EXPECT_EQ(widget->selectedEntry->GetData()->id, 2);
    EXPECT_FALSE(twice->isSelected) << "only the selected tile is highlighted";
    EXPECT_FALSE(widget->previewMenu->equipButton->interactable);
    EXPECT_EQ(widget->previewMenu->equippedButtonText->GetText(), TranslateOrKey("equipped"));
    EXPECT_FALSE(Active(preview, "ReleaseButton"));
    EXPECT_TRUE(a.s.Shot("fishing_inventory_rods.png", &error)) << error;
    // Rod 1 is owned but not equipped, so choosing it turns the equip button on and changes its
    // text.
    Tile(widget->rodsEntriesContainer.Get(), 1, 0)->button->onClick.Invoke();
    EXPECT_TRUE(widget->previewMenu->equipButton->interactable);
    EXPECT_EQ(widget->previewMenu->equippedButtonText->GetText(), TranslateOrKey("equip"));
    widget->previewMenu->equipButton->onClick.Invoke();
    // The list holds exactly the id 1, so one equip was requested and no release.
    EXPECT_EQ(asked, std::vector<int>{1}) << "the equip is asked of the server, nothing changes here";

    // The backpack tab, then a new opening returns to the fish tab with nothing selected.
    ClickTab(2);
    // Basket 37 is the equipped one and is selected when its tab opens, as the rod was.
    EXPECT_EQ(widget->selectedEntry->GetData()->id, 37);
    // Closed on the backpack tab, so the next opening shows that neither the tab nor the selection
    // is remembered.
    widget->Hide(true);
    a.s.Frames(2);
    Open();
    EXPECT_EQ(widget->currentTabType, DataFishingType::Fish);
    EXPECT_FALSE(widget->selectedEntry);
}

TEST_F(InventoryScreen, TheNoFishNoticeShowsOnTheFishTabOnly) {
    // A rod and a basket are not fish, so the notice must show even though the inventory is not
    // empty.
    a.local->fishing.fishingInventory = LocalPlayerFishingInventory({{1, 1, 0}, {37, 1, 0}});
    Open();
    EXPECT_TRUE(widget->noFishGameObject->ActiveSelf());
    // Leaving the fish tab hides the notice, and coming back shows it again without new data.
    ClickTab(0);
    EXPECT_FALSE(widget->noFishGameObject->ActiveSelf());
    ClickTab(1);
    EXPECT_TRUE(widget->noFishGameObject->ActiveSelf());
}

TEST_F(InventoryScreen, ABasketMustHoldTheFishStacksAlreadyCaught) {
    struct Case {
        int stacks;
        bool asked;
    };
    // The Crate holds six stacks: six fit exactly and seven do not. The accepted case runs first,
    // because a toast from the refused one could still be found by HasToast afterwards.
    for (const Case c : {Case{6, true}, Case{7, false}}) {
        SCOPED_TRACE(c.stacks);
        asked.clear();
        std::vector<Stack> stacks{{1, 1, 0}, {37, 1, 0}, {38, 1, 0}};
        // The weights differ, so each fish is a stack of its own.
        for (int i = 0; i < c.stacks; ++i) stacks.push_back({4, 1, 3.0f + i});
        a.local->fishing.fishingInventory = LocalPlayerFishingInventory(stacks);
        Open();
        ClickTab(2);
        FishingInventoryEntry* crate = Tile(widget->backpacksEntriesContainer.Get(), 38, 0);
        ASSERT_NE(crate, nullptr);
        crate->button->onClick.Invoke();
        // The button can be pressed in both cases; the check against the fish held comes with the
        // press.
        widget->previewMenu->equipButton->onClick.Invoke();
        EXPECT_EQ(asked, c.asked ? std::vector<int>{38} : std::vector<int>{});
        EXPECT_EQ(a.HasToast(TranslateOrKey("fishing_equip_smaller_basket")), !c.asked);
        // The screen must be closed before the next round opens it with the HUD button.
        widget->Hide(true);
        a.s.Frames(2);
    }
}

TEST_F(InventoryScreen, AReleaseNeedsTheRodInAndWaterWithinReach) {
    // Water 2 units ahead along +x, on the lakes' layer.
    engine::GameObject* water = a.s.e.CreateObject("Water");
    water->SetLayer(FishingInventoryWidget::kLakeLayer);
    // The box is 0.5 wide around x = 2.4, so its near side is at 2.4 - 0.25 = 2.15, within the
    // sideways reach of 2.65 but beyond the 1.5 reached when facing +z.
    water->GetTransform().SetPosition({2.4f, 0, 0});
    water->AddComponent<physics::BoxCollider>()->size = {0.5f, 2, 4};
    a.local->GetTransform().SetPosition({0, 0, 0});
    // Lets the new collider and the moved player settle in the scene before the first reach check.
    a.s.Frames(2);
    struct Case {
        const char* name;
        bool fishing;
        engine::Vector3 facing;
        const char* toast;
        bool released;
    };
    // The first case faces the water with the rod cast, so only the rod can be the reason for the
    // refusal. The others have the rod in and differ in facing alone.
    const Case cases[] = {
        {"rod cast", true, {1, 0, 0}, "fishing_release_message", false},
        {"sideways reaches 2.65: water at 2.15", false, {1, 0, 0}, nullptr, true},
        {"facing +z reaches only 1.5", false, {0, 0, 1}, "far_release_message", false},
        {"facing away", false, {-1, 0, 0}, "far_release_message", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        a.local->fishing.isFishing = c.fishing;
        a.local->GetTransform().SetRotation(engine::Quaternion::LookRotation(c.facing, {0, 1, 0}));
        // The body is turned along with the player, so both point the same way whichever of them
        // the reach check follows.
        if (auto* body = a.local->bodyCharacter.Get())
            body->GetTransform().SetRotation(a.local->GetTransform().Rotation());
        Open();
        // The same fish can be chosen in each case, since a release is only requested and the
        // local records keep it.
        Tile(widget->fishEntriesContainer.Get(), 4, 3.2f)->button->onClick.Invoke();
        widget->previewMenu->releaseButton->onClick.Invoke();
        a.s.Frames(20);
        // The screen closes for refused attempts too, so the next case can open it anew.
        EXPECT_FALSE(widget->IsVisible()) << "every release attempt closes the screen";
        // A release is noted as the negated item id, so fish 4 appears as -4.
        EXPECT_EQ(asked, c.released ? std::vector<int>{-4} : std::vector<int>{});
        if (c.toast) EXPECT_TRUE(a.HasToast(TranslateOrKey(c.toast)));
        if (c.released) EXPECT_FALSE(widget->selectedEntry) << "the released fish is no longer selected";
    }
    a.local->fishing.isFishing = false;
}

TEST_F(InventoryScreen, TheLimitCounterNeverShowsLessThanTheDefaultBasket) {
    auto* limit = a.s.Find<HUDFishingLimit>();
    ASSERT_NE(limit, nullptr);
    // Read without any Update in this test, so the 6 comes from the default basket and not from
    // arriving data.
    EXPECT_EQ(limit->limitText->GetText(), "0/6") << "before any fishing data, from the default basket";
    struct Case {
        std::vector<Stack> stacks;
        int fishLimit;
        const char* text;
    };
    // The count is of fish stacks: weights 3.0, 4.0 and 1.0 make 3 although the last stack holds
    // two fish, and the rod is left out. A limit of 4 is raised to the default 6, while 10 is
    // shown as it is.
    const Case cases[] = {
        {{{4, 1, 3.0f}, {4, 1, 4.0f}, {9, 2, 1.0f}, {1, 1, 0}}, 4, "3/6"},
        {{{4, 1, 3.0f}}, 10, "1/10"},
        {{}, 6, "0/6"},
    };
    for (const Case& c : cases) {
        // Set before Update, because the counter refreshes on the event that Update raises and
        // Update itself leaves the limit alone.
        a.local->fishing.fishingInventory.fishLimit = c.fishLimit;
        a.Update(c.stacks);
        EXPECT_EQ(limit->limitText->GetText(), c.text);
    }
}

}  // namespace
