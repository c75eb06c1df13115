// The fishing inventory and the fishing wiki with the packaged game data: every tile on show
// carries the packaged picture of its item, opened by a click on the HUD's buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/SceneLoadedEvent.h"
#include "core/data/DataService.h"
#include "fishing/FishingInventoryEntry.h"
#include "fishing/FishingInventoryWidget.h"
#include "fishing/FishingWikiPopup.h"
#include "fishing/HUDFishingWiki.h"
#include "fishing/HUDInventoryButton.h"
#include "fishing/WikiEntry.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/WindowInputKit.h"

namespace {

// The game scene in the fishing mode, with the packaged game data and a local angler.
struct PackagedAngler : ::testing::Test {
    hudtest::GameScreen s{{}, true};
    GamePlayer* local = nullptr;
    // Keeps each kind's items in packaged order. Looking up a kind the data lacks adds an empty
    // list, so SetUp checks sizes before a test calls front() or indexes.
    std::map<DataFishingType, std::vector<std::shared_ptr<const DataFishingItem>>> byType;

    // The order matters: the scene event comes first, then the mode, the local player and the
    // running state. The three frames after that come before any test looks up HUD objects.
    void SetUp() override {
        SceneLoadedEvent loaded;
        loaded.name = ClientSceneTemplates::kGameScene;
        RaiseEvent(loaded);
        s.Configure(GameMode::Fishing);
        local = s.match->AddPlayer(1, "Angler", true);
        s.Runner().localPlayer = local;
        s.State(GameState::InGame);
        s.Frames(3);
        // With no item list the map stays empty, and the assertions below report it instead of a
        // null pointer being read.
        if (const auto* items = DataService::Instance()->GetFishingItems())
            for (const auto& item : *items) byType[item->type].push_back(item);
        // The inventory test indexes fish 0 to 3, so four is the least it can work with. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_GE(byType[DataFishingType::Fish].size(), 4u) << "the packaged data has fish";
        ASSERT_FALSE(byType[DataFishingType::Rod].empty());
        ASSERT_FALSE(byType[DataFishingType::Backpack].empty());
    }
    // A click in the window on the middle of a button.
    void Click(testsupport::WindowInputKit& kit, ui::Button& button) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and
        // (180, 80) give (140, 60). The cast is to a reference and throws if the button has no
        // RectTransform.
        auto c = dynamic_cast<ui::RectTransform&>(button.GetTransform()).GetWorldCorners();
        kit.Click({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        // Half a second at 60 frames per second, so that the click is handled and the screen it
        // opens is up before the caller looks for it.
        s.Frames(30);
    }
    // A missing image or sprite becomes a readable name, so the comparison fails with a clear
    // message instead of crashing.
    static std::string SpriteName(ui::Image* image) {
        return image && image->sprite ? image->sprite->Name() : "<none>";
    }
};

TEST_F(PackagedAngler, TheInventoryShowsThePicturesOfThePackagedItems) {
    const auto& fish = byType[DataFishingType::Fish];
    const auto rod = byType[DataFishingType::Rod].front();
    const auto basket = byType[DataFishingType::Backpack].front();
    // The equipped rod and basket use the ids of items that are also put in the inventory below.
    local->fishing.fishingEquipped = {{DataFishingType::Rod, rod->id}, {DataFishingType::Backpack, basket->id}};
    local->fishing.fishingInventory = LocalPlayerFishingInventory({{rod->id, 1, 0},
                                                                   {basket->id, 1, 0},
                                                                   {fish[0]->id, 1, 2.5f},
                                                                   {fish[1]->id, 1, 4.0f},
                                                                   {fish[2]->id, 1, 1.5f},
                                                                   {fish[3]->id, 1, 8.0f}});
    // The event points at the player's own containers rather than holding its own, so they have to
    // be filled before it is raised.
    LocalPlayerFishingUpdatedEvent update;
    update.fishingLevel = 3;
    update.fishingInventory = &local->fishing.fishingInventory;
    update.fishingEquipped = &local->fishing.fishingEquipped;
    update.fishingCollection = &local->fishing.fishingCollection;
    RaiseEvent(update);
    s.Frames(3);

    testsupport::WindowInputKit kit(s.e);
    ASSERT_TRUE(kit.Ready());
    auto* opener = s.Find<HUDInventoryButton>();
    ASSERT_TRUE(opener && opener->button);
    Click(kit, *opener->button);
    auto* widget = s.Find<FishingInventoryWidget>();
    ASSERT_TRUE(widget && widget->IsVisible()) << "a click on the HUD's button opens the inventory";

    std::vector<std::string> pictures;
    for (auto* entry : s.e.FindObjectsOfType<FishingInventoryEntry>(false)) {
        // Only entries that are active, parents included, and hold an item count as on show.
        if (!entry->GetGameObject().ActiveInHierarchy() || !entry->GetData()) continue;
        SCOPED_TRACE(entry->GetData()->internalName);
        // A packaged picture bears its item's internal name, so comparing the two names proves
        // that the right picture was chosen.
        EXPECT_EQ(SpriteName(entry->itemImage.Get()), entry->GetData()->internalName) << "the item's own picture";
        EXPECT_EQ(entry->itemImage->color, engine::Color::White()) << "drawn as it is, not tinted";
        pictures.push_back(entry->GetData()->internalName);
    }
    // Six items went in. The rod and the basket must not appear here, which leaves four. The count
    // also catches an empty list, for which the loop above would check nothing.
    EXPECT_EQ(pictures.size(), 4u) << "the fish tab lists the four fish";
    std::string error;
    EXPECT_TRUE(s.Shot("fishing_inventory_pictures.png", &error)) << error;
}

TEST_F(PackagedAngler, TheWikiShowsThePicturesOfThePackagedFish) {
    const auto& fish = byType[DataFishingType::Fish];
    // Only two kinds are recorded as caught, so the remaining tiles cover the uncaught look. The
    // map key repeats the id inside the record. It is filled before the click, as no update event
    // follows.
    local->fishing.fishingCollection = {{fish[0]->id, {fish[0]->id, 2, 3.0f}}, {fish[1]->id, {fish[1]->id, 1, 5.0f}}};
    testsupport::WindowInputKit kit(s.e);
    ASSERT_TRUE(kit.Ready());
    auto* opener = s.Find<HUDFishingWiki>();
    ASSERT_TRUE(opener && opener->button);
    Click(kit, *opener->button);
    auto* wiki = s.Find<FishingWikiPopup>();
    ASSERT_TRUE(wiki && wiki->IsVisible()) << "a click on the HUD's button opens the wiki";

    int shown = 0;
    for (auto& tile : wiki->wikiEntries) {
        if (!tile || !tile->wikiItemData || !tile->GetGameObject().ActiveSelf()) continue;
        SCOPED_TRACE(tile->wikiItemData->internalName);
        // An uncaught fish differs in tint, not in sprite, so the same name check holds for both
        // looks.
        EXPECT_EQ(SpriteName(tile->wikiItemImage.Get()), tile->wikiItemData->internalName)
            << "caught or not, a fish's tile has its picture (a silhouette when not caught)";
        ++shown;
    }
    // Without this count, a wiki with no tiles at all would pass the loop.
    EXPECT_EQ(shown, static_cast<int>(fish.size())) << "one tile per packaged fish";
    // The rarity dropdown's arrow and the HUD's fold arrows are the arrow picture, not blank squares.
    for (const char* arrow : {"DropdownArrow", "DisplayLeaderboardArrow", "ArrowIcon"}) {
        // Stays null when no image has the wanted name, which the assertion below reports. If
        // several share it, the last one found is checked.
        ui::Image* image = nullptr;
        for (ui::Image* i : s.e.FindObjectsOfType<ui::Image>(true))
            if (i->GetGameObject().Name() == arrow) image = i;
        ASSERT_NE(image, nullptr) << arrow;
        EXPECT_EQ(SpriteName(image), "ArrowDown") << arrow;
    }
    std::string error;
    EXPECT_TRUE(s.Shot("fishing_wiki_pictures.png", &error)) << error;
}

}  // namespace
