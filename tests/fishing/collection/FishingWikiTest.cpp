/*
 * Drives the fishing wiki from its HUD button through the tile list, the rarity filter and the
 * page of a single fish. A small made-up item list and a preset collection decide which tiles look
 * caught, new or complete. Catches are only announced by event and never written to the
 * collection, so a fish can be new and still count as uncaught. Popups and filters change over
 * several frames, so the tests advance the game before reading the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/localization/LocalizationService.h"
#include "fishing/FishingWikiItemPopup.h"
#include "fishing/FishingWikiPopup.h"
#include "fishing/HUDFishingWiki.h"
#include "fishing/WikiEntry.h"
#include "fishing/WikiFilterDropdown.h"
#include "platform/engine/GameObject.h"
#include "tests/fishing/collection/FishingCollectionFixture.h"
#include "ui/tooltips/TooltipMessage.h"

namespace {

using collectiontest::Active;
using collectiontest::Item;
using collectiontest::TextOf;

struct Wiki : ::testing::Test {
    // The ids are out of rarity order on purpose, so sorting shows, and the rod in between must
    // never get a tile. The last two numbers of a fish are its lowest and highest weight, as the
    // sardine's page shows with 2.0 to 25.0 lb.
    collectiontest::Angler a{{
        // Named by localization key, as the packaged data names its fish.
        Item(20, DataFishingType::Fish, DataRarity::Common, "fish_sardine", 2, 25),
        Item(21, DataFishingType::Fish, DataRarity::Epic, "Koi", 3, 12),
        Item(1, DataFishingType::Rod, DataRarity::Common, "Tap Rod"),
        Item(22, DataFishingType::Fish, DataRarity::Common, "Dace", 1, 4),
        Item(23, DataFishingType::Fish, DataRarity::Legendary, "Gar", 20, 90),
        Item(24, DataFishingType::Fish, DataRarity::Rare, "Carp", 4, 30),
    }};
    HUDFishingWiki* button = nullptr;

    void SetUp() override {
        // Fish 20 is recorded at its maximum of 25, which earns the ribbon. Fish 24 is recorded at
        // 3.3, far below its 30, so it is caught without one.
        a.local->fishing.fishingCollection = {{20, {20, 2, 25.0f}}, {24, {24, 1, 3.3f}}};
        button = a.s.Find<HUDFishingWiki>();
        ASSERT_NE(button, nullptr) << "the fishing HUD carries the wiki button";
    }
    // Raises the event alone and leaves the collection as it is, so the fish stays unrecorded
    // however often this is called.
    void Caught(GamePlayer* who, uint8_t fish) {
        GamePlayerFishCaughtEvent e;
        e.player = who;
        e.fishId = fish;
        RaiseEvent(e);
    }
    // Calls the button's handler directly, without window input, and gives the popup half a second
    // to appear. The check inside does not stop the test, so callers must still test the result
    // for null.
    FishingWikiPopup* Open() {
        button->button->onClick.Invoke();
        a.s.Frames(30);
        auto* wiki = a.s.Find<FishingWikiPopup>();
        EXPECT_TRUE(wiki && wiki->IsVisible());
        return wiki;
    }
    // The fish ids of the tiles on show, in their on-screen order.
    std::vector<int> Shown(FishingWikiPopup* wiki) {
        std::vector<int> out;
        // Walks the parent's children because their order is the order on screen, which the
        // wikiEntries list need not follow.
        engine::Transform* parent = wiki->wikiEntriesParent.Get();
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (auto* tile = parent->GetChild(i)->GetGameObject().GetComponent<WikiEntry>();
                tile && tile->GetGameObject().ActiveSelf() && tile->IsVisible() && tile->wikiItemData)
                out.push_back(tile->wikiItemData->id);
        return out;
    }
    // Finds a tile whether or not it is on show, unlike Shown. Returns null when no tile holds
    // that id.
    WikiEntry* Tile(FishingWikiPopup* wiki, int id) {
        for (auto& ref : wiki->wikiEntries)
            if (ref && ref->wikiItemData && ref->wikiItemData->id == id) return ref.Get();
        return nullptr;
    }
    // Opens the dropdown first and then presses the entry of the wanted rarity. DataRarity::None
    // is the entry that lifts the filter.
    void Choose(FishingWikiPopup* wiki, DataRarity rarity) {
        WikiFilterDropdown* dropdown = wiki->wikiFilters.at(0).Get();
        dropdown->dropdownButton->onClick.Invoke();
        for (auto& entry : dropdown->filterEntries)
            if (entry->rarityFilter == rarity) entry->filterEntryButton->onClick.Invoke();
    }
};

TEST_F(Wiki, FirstCatchesAreMarkedNewUntilTheWikiIsOpened) {
    GamePlayer* other = a.s.match->AddPlayer(7, "Other");
    auto bubbles = [&] { return a.s.e.FindObjectsOfType<TooltipMessage>(true).size(); };
    // Fish 21 is unrecorded and comes twice, fish 20 is already in the collection, and fish 22
    // belongs to the other player. Only 21 may be listed.
    Caught(a.local, 21);
    Caught(a.local, 21);
    Caught(a.local, 20);
    Caught(other, 22);
    EXPECT_EQ(button->newFishes, std::vector<uint8_t>{21})
        << "listed once; a recorded kind and another's catch are not";
    EXPECT_EQ(bubbles(), 2u) << "a bubble for each first catch";

    FishingWikiPopup* wiki = Open();
    ASSERT_NE(wiki, nullptr);
    // Opening the wiki empties the button's list, yet tile 21 still carries its mark below, so the
    // popup must get the ids before they are cleared.
    EXPECT_TRUE(button->newFishes.empty());
    // Common gives 20 and 22, Rare 24, Epic 21 and Legendary 23. Rod 1 is left out.
    EXPECT_EQ(Shown(wiki), (std::vector<int>{20, 22, 24, 21, 23})) << "Common first in game-data order, then by rarity";
    struct Look {
        int id;
        bool caught, isNew, ribbon;
    };
    // Fish 21 is new but not caught because its catch was never recorded. Only fish 20 has reached
    // its maximum weight, so it alone has the ribbon.
    const Look looks[] = {
        {20, true, false, true}, {21, false, true, false}, {22, false, false, false}, {24, true, false, false}};
    for (const Look& l : looks) {
        SCOPED_TRACE(l.id);
        WikiEntry* tile = Tile(wiki, l.id);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->wikiButton->interactable, l.caught);
        EXPECT_EQ(tile->isNewGameObject->ActiveSelf(), l.isNew);
        EXPECT_EQ(tile->ribbonGameObject->ActiveSelf(), l.ribbon);
        const engine::Color picture = tile->wikiItemImage->color;
        if (l.caught) {
            EXPECT_EQ(picture.r, 1.0f);
            EXPECT_EQ(picture.a, 1.0f);
        } else {
            EXPECT_EQ(picture.r, 0.0f) << "a silhouette";
            EXPECT_FLOAT_EQ(picture.a, 0.3f);
            EXPECT_EQ(tile->wikiItemRarityImage->color.r, 1.0f) << "white frame";
        }
    }
    std::string error;
    EXPECT_TRUE(a.s.Shot("fishing_wiki_list.png", &error)) << error;

    // Opening again without new catches marks nothing.
    wiki->Hide(true);
    a.s.Frames(2);
    wiki = Open();
    // The first opening used up the list of new fish, so the mark lasts for one visit.
    EXPECT_FALSE(Tile(wiki, 21)->isNewGameObject->ActiveSelf());
}

TEST_F(Wiki, ACaughtKindOpensItsPageAndBackClosesOnlyThePage) {
    FishingWikiPopup* wiki = Open();
    ASSERT_NE(wiki, nullptr);
    // Fish 22 has no record, so its button is not interactable and the press must do nothing.
    Tile(wiki, 22)->wikiButton->Press();
    a.s.Frames(20);
    auto* page = a.s.Find<FishingWikiItemPopup>();
    // Passes both when the page was never created and when it exists but is hidden.
    EXPECT_TRUE(!page || !page->IsVisible()) << "a kind never caught is not clickable";
    Tile(wiki, 20)->wikiButton->Press();
    a.s.Frames(30);
    page = a.s.Find<FishingWikiItemPopup>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsVisible());
    engine::Transform& t = page->GetTransform();
    // The item is named by the key fish_sardine, so this text proves that the page translates
    // names.
    EXPECT_EQ(TextOf(t, "WikiItemNameLabel"), "Sardine");
    EXPECT_EQ(TextOf(t, "WikiItemWeightLabel"), "2.0 lb - 25.0 lb");
    EXPECT_EQ(TextOf(t, "WikiItemHighestWeightLabel"), TranslateOrKey("best") + ": 25.0 lb");
    EXPECT_TRUE(Active(t, "Ribbon")) << "the best weight is the kind's maximum";
    std::string error;
    EXPECT_TRUE(a.s.Shot("fishing_wiki_page.png", &error)) << error;

    RaiseEvent(InputBackEvent{});
    a.s.Frames(30);
    EXPECT_FALSE(page->IsVisible());
    EXPECT_TRUE(wiki->IsVisible()) << "the back input closes only the page above the wiki";
    RaiseEvent(InputBackEvent{});
    a.s.Frames(30);
    EXPECT_FALSE(wiki->IsVisible());

    // The best line keeps one decimal with a point.
    const struct {
        float weight;
        // 3.25 is exact in binary and so a true tie, which goes to the even digit and gives 3.2. A
        // weight of zero still gets its decimal.
        const char* line;
    } lines[] = {{3.25f, "Best: 3.2 lb"}, {3.3f, "Best: 3.3 lb"}, {0, "Best: 0.0 lb"}};
    for (const auto& l : lines) EXPECT_EQ(FishingWikiItemPopup::BestLine("Best", l.weight), l.line) << l.weight;
}

TEST_F(Wiki, ARarityFilterShowsOnlyItsKindsAfterAQuarterSecond) {
    FishingWikiPopup* wiki = Open();
    ASSERT_NE(wiki, nullptr);
    Choose(wiki, DataRarity::Epic);
    // Three frames are 0.05 s, well inside the quarter second in which the tiles are hidden. The
    // 30 frames after that go past it.
    a.s.Frames(3);
    EXPECT_TRUE(Shown(wiki).empty()) << "every tile hides first";
    a.s.Frames(30);
    EXPECT_EQ(Shown(wiki), std::vector<int>{21});
    EXPECT_EQ(wiki->wikiFilters[0]->dropdownNameText->GetText(), "Epic");
    // No item in the fixture is Uncommon, so the empty-list notice has to take the place of the
    // tiles.
    Choose(wiki, DataRarity::Uncommon);
    a.s.Frames(40);
    EXPECT_TRUE(Shown(wiki).empty());
    EXPECT_TRUE(wiki->noItemsUIComponent->IsVisible()) << "no Uncommon kind";
    Choose(wiki, DataRarity::None);
    a.s.Frames(30);
    // Lifting the filter must bring back the sorted order, not merely the same set of tiles.
    EXPECT_EQ(Shown(wiki), (std::vector<int>{20, 22, 24, 21, 23}));
    EXPECT_FALSE(wiki->noItemsUIComponent->IsVisible());
}

}  // namespace
