/*
 * Drives the fishing part of the match screen by raising game events, then reads what the widgets
 * show: texts, visibility, colours and, in one test, pixels of the rendered frame. GameScreen
 * provides the screen, Find fetches a widget and Frames lets time pass. The first test follows one
 * session from idle through bite and hook to leaving the mode, and its steps build on each other
 * in that order. The popup tests reuse one screen for several cases, so each case has to close its
 * card before the next begins.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/data/DataFishingItem.h"
#include "fishing/FishCaughtPopup.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/HUDFishingData.h"
#include "fishing/HUDFishingLeaderboard.h"
#include "fishing/HUDFishingMinigame.h"
#include "fishing/HUDLeaderboardEntry.h"
#include "fishing/HUDFishingStrengthMeter.h"
#include "fishing/HUDUseFishingButton.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/data/DataService.h"
#include "core/serialization/JsonEnum.h"
#include "tests/support/FrameRegions.h"
#include "tests/hud/HudScreens.h"

namespace {

using hudtest::GameScreen;

TEST(FishingHudScreen, TheMatchHudCarriesTheFishingButtonMeterAndReelGame) {
    GameScreen s;
    s.Configure(GameMode::Fishing);
    GamePlayer* local = s.match->AddPlayer(1, "Angler", true);
    // Player 1 becomes the local player before the first frames; the leaderboard below is expected
    // to tint that player's row.
    s.Runner().localPlayer = local;
    s.State(GameState::InGame);
    s.Frames(3);

    auto* button = s.Find<HUDUseFishingButton>();
    auto* meter = s.Find<HUDFishingStrengthMeter>();
    auto* game = s.Find<HUDFishingMinigame>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    // The reel game is already part of the screen but stays hidden until a fish is hooked.
    EXPECT_FALSE(game->IsVisible());

    std::string error;
    // Credits and the level's bar follow the fishing data.
    auto* data = s.Find<HUDFishingData>();
    ASSERT_NE(data, nullptr);
    LocalPlayerFishingUpdatedEvent fishing;
    fishing.fishingCredits = 240;
    fishing.fishingExperience = 20;
    fishing.fishingLevel = 2;
    // Level and experience are set on the player as well as in the event, so a widget sees the
    // same numbers whichever it reads.
    local->fishing.fishingLevel = 2;
    local->fishing.fishingExperience = 20;
    RaiseEvent(fishing);
    // Level 2 runs from 11 to 35, so the fill is (20 - 11) / (35 - 11) = 9 / 24 = 0.375.
    EXPECT_NEAR(data->ShownFill(), 9.0f / 24.0f, 1e-3f) << "20 between 11 and 35";
    EXPECT_EQ(
        data->GetTransform().FindBreadthFirst("CreditsLabel")->GetGameObject().GetComponent<ui::Text>()->GetText(),
        "240");
    EXPECT_EQ(data->GetTransform().FindBreadthFirst("LevelLabel")->GetGameObject().GetComponent<ui::Text>()->GetText(),
              "Lv 2");

    // The ranking is the server's order; a player whose configuration has not arrived reads "...".
    local->hasUpdatedConfig = true;
    s.match->AddPlayer(7, "Marlin")->hasUpdatedConfig = true;
    // Left without the configuration flag, so this row must show the dots instead of "Pike".
    s.match->AddPlayer(9, "Pike");
    auto* board = s.Find<HUDFishingLeaderboard>();
    ASSERT_NE(board, nullptr);
    FishingLeaderboardUpdatedEvent ranking;
    // Pairs of player id and value. Players 7 and 1 tie at 12 and must stay in the order sent,
    // which sorting by id would reverse.
    ranking.players = {{7, 12}, {1, 12}, {9, 4}};
    RaiseEvent(ranking);
    // The loop below indexes three rows, so a wrong count has to stop the test here.
    ASSERT_EQ(board->entries.size(), 3u);
    // The name has to be that of a child of the row that carries a Text.
    auto label = [](HUDLeaderboardEntry* row, const char* name) {
        return row->GetTransform().FindBreadthFirst(name)->GetGameObject().GetComponent<ui::Text>();
    };
    struct Row {
        const char *rank, *name, *value;
        bool local;
    };
    const Row rows[] = {{"1.", "Marlin", "12", false}, {"2.", "Angler", "12", true}, {"3.", "...", "4", false}};
    for (size_t i = 0; i < 3; ++i) {
        HUDLeaderboardEntry* row = board->entries[i].Get();
        EXPECT_EQ(label(row, "PlayerRankLabel")->GetText(), rows[i].rank);
        EXPECT_EQ(label(row, "PlayerNameLabel")->GetText(), rows[i].name);
        EXPECT_EQ(label(row, "ValueLabel")->GetText(), rows[i].value);
        const engine::Color want = rows[i].local ? row->isLocalPlayerColor : engine::Color::White();
        EXPECT_EQ(label(row, "PlayerNameLabel")->color.g, want.g) << i;
    }
    s.Frames(20);
    EXPECT_TRUE(s.Shot("fishing_hud_leaderboard.png", &error)) << error;
    // The third row object is kept and only hidden, which is why entries[2] can still be read
    // below.
    ranking.players = {{7, 12}, {1, 12}};
    RaiseEvent(ranking);
    s.Frames(2);
    EXPECT_FALSE(board->entries[2]->IsVisible()) << "a shorter list hides the spare row";

    // The button's hold raises the press and release the fishing state listens to.
    hudtest::Recorder<FishingButtonPressed> pressed;
    // The recorders are in place before the hold starts, so that they see the press as well as the
    // release.
    hudtest::Recorder<FishingButtonRelease> released;
    button->OnTriggerStartHoldInteraction();
    // The test opens the meter itself. Thirty frames are half a second, so frame counts here
    // convert at 60 to the second.
    meter->Show(false);
    s.Frames(30);
    EXPECT_NEAR(meter->Fill(), 0.5f, 0.05f) << "half a second of a 1 s bar";
    EXPECT_TRUE(s.Shot("fishing_hud_strength_meter.png", &error)) << error;
    button->OnTriggerStopHoldInteraction();
    // Exactly one of each: holding for 30 frames must not repeat the press.
    EXPECT_EQ(pressed.seen.size(), 1u);
    EXPECT_EQ(released.seen.size(), 1u);
    s.Frames(30);
    EXPECT_FALSE(meter->IsVisible()) << "the release hides the meter";

    // A bite turns the icon into the hook.
    local->fishing.isFishing = true;
    // The player's own record is set before the event is raised, so a listener reading either one
    // finds fish 4.
    local->fishing.baitedFishId = 4;
    GamePlayerFishBaitedEvent baited;
    baited.player = local;
    baited.fishId = 4;
    RaiseEvent(baited);
    EXPECT_TRUE(button->HookShown());
    s.Frames(2);
    EXPECT_TRUE(s.Shot("fishing_hud_bite.png", &error)) << error;

    // The hook opens the reel game.
    local->fishing.baitedFishId = 0;
    // The same fish moves from baited to hooked, with the bait id cleared first so that the player
    // is not in both stages at once.
    local->fishing.hookedFishId = 4;
    GamePlayerFishHookedEvent hooked;
    hooked.player = local;
    hooked.fishId = 4;
    hooked.fishWeight = 3;
    RaiseEvent(hooked);
    EXPECT_TRUE(game->IsVisible());
    FishingButtonHold hold;
    // The hold is raised again in each frame, as for a button kept down, so the picture shows the
    // reel game under way.
    for (int i = 0; i < 40; ++i) {
        RaiseEvent(hold);
        s.Frames(1);
    }
    EXPECT_TRUE(s.Shot("fishing_reel_game.png", &error)) << error;

    // Outside the fishing mode the button goes away.
    GameModeUpdatedEvent mode;
    mode.previous = GameMode::Fishing;
    mode.current = GameMode::Core;
    RaiseEvent(mode);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

// Checks the level arithmetic without a screen. The experience at which a level starts is also
// where the bar of the level before it ends, so the two tables depend on each other.
TEST(HUDFishingData, LevelsAndTheirBars) {
    struct Level {
        int level, from;
    };
    const Level levels[] = {{1, 1}, {2, 11}, {3, 35}, {4, 80}, {5, 152}, {10, 1107}};
    for (const Level& l : levels) EXPECT_EQ(HUDFishingData::GetExperienceValueByLevel(l.level), l.from) << l.level;
    struct Fill {
        int level, experience;
        float fill;
    };
    // Level 3 runs from 35 to 80, so 40 fills 5 of 45. At its starting value of 11, level 2 is
    // empty. An experience of 99 lies beyond its end at 35, and the bar stops at 1 instead of
    // reaching 88 / 24.
    const Fill fills[] = {{2, 20, 9.0f / 24}, {2, 30, 19.0f / 24}, {3, 40, 5.0f / 45}, {2, 11, 0}, {2, 99, 1}};
    for (const Fill& f : fills)
        EXPECT_NEAR(HUDFishingData::LevelFill(f.level, f.experience), f.fill, 1e-4f) << f.experience;
}

TEST(FishCaughtPopup, TheWeightLineKeepsOneDecimalWithAPoint) {
    struct Case {
        float weight;
        const char* line;
    };
    // 12.34 rounds down, and whole weights keep their ".0". 23.75 has an exact binary form, so it
    // is a true tie, expected to become 23.8.
    const Case cases[] = {
        {12.34f, "weight: 12.3 lb"}, {3.0f, "weight: 3.0 lb"}, {23.75f, "weight: 23.8 lb"}, {0, "weight: 0.0 lb"}};
    for (const Case& c : cases) EXPECT_EQ(FishCaughtPopup::WeightLine("weight", c.weight), c.line) << c.weight;
}

TEST(FishCaughtPopup, TheCardNamesThePackagedFishInWordsAndAStoredNameAsItIs) {
    GameScreen s({}, true);
    s.Configure(GameMode::Fishing);
    auto trout = DataService::Instance()->GetFishingItemById(2);
    ASSERT_NE(trout, nullptr);
    // Secures the premise: only if the stored name is a key does the expected "Trout" show that
    // the card translated it.
    ASSERT_EQ(trout->name, "fish_trout") << "the packaged data names its fish by localization key";
    // A copy, so that renaming the fish leaves the shared packaged record untouched. The new name
    // is no key and must appear unchanged.
    auto perch = std::make_shared<DataFishingItem>(*trout);
    perch->name = "Moon Perch";
    struct Case {
        std::shared_ptr<const DataFishingItem> fish;
        const char* shown;
        // Null when the case needs no picture.
        const char* shot;
    };
    const Case cases[] = {{trout, "Trout", "fish_caught_popup_packaged.png"}, {perch, "Moon Perch", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        PopupFishCaughtEvent e;
        e.popupType = PopupType::FishCaught;
        e.fish = c.fish;
        e.fishWeight = 3.5f;
        e.isNew = true;
        RaiseEvent(e);
        // Gives the card time to open before its text is read and its picture taken.
        s.Frames(20);
        auto* popup = s.Find<FishCaughtPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsVisible());
        auto* name = popup->GetTransform().FindBreadthFirst("NameText")->GetGameObject().GetComponent<ui::Text>();
        EXPECT_EQ(name->GetText(), c.shown);
        if (c.shot) {
            std::string error;
            EXPECT_TRUE(s.Shot(c.shot, &error)) << error;
        }
        // One second more, which takes the card past the 0.75 s in which it refuses to close. The
        // 30 frames after Hide let it finish before the next case.
        s.Frames(60);
        popup->Hide(false);
        s.Frames(30);
    }
}

TEST(FishCaughtPopup, TheCardShowsTheCatchItsFlagsAndWaitsBeforeClosing) {
    GameScreen s;
    s.Configure(GameMode::Fishing);
    auto fish = std::make_shared<DataFishingItem>();
    fish->id = 4;
    fish->type = DataFishingType::Fish;
    fish->name = "Moon Perch";
    fish->internalName = "MoonPerch";
    fish->rarity = DataRarity::Rare;
    // The third case below weighs in at exactly this maximum of 25.
    fish->minWeight = 2;
    fish->maxWeight = 25;
    struct Case {
        const char* name;
        float weight, highest;
        bool isNew;
        // Expected visibility of the IsNew, NewRecord and Ribbon objects, in that order.
        bool flag, record, ribbon;
    };
    // A first catch has an earlier best of 0, yet it counts as new and not as a record, and 24
    // stays short of the maximum, so no ribbon shows. A weight of 10 against a best of 10 is no
    // record, because the best has to be exceeded. 25 beats 10 and is also the maximum, so both
    // marks are expected.
    const Case cases[] = {
        {"first catch, heavy", 24.0f, 0, true, true, false, false},
        {"equal to the record", 10.0f, 10.0f, false, false, false, false},
        {"beats the record at the maximum", 25.0f, 10.0f, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupFishCaughtEvent e;
        e.popupType = PopupType::FishCaught;
        e.fish = fish;
        e.fishWeight = c.weight;
        e.highestWeight = c.highest;
        e.isNew = c.isNew;
        RaiseEvent(e);
        // Kept short so that the first Hide below still falls within the waiting time.
        s.Frames(2);
        auto* popup = s.Find<FishCaughtPopup>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsVisible());
        engine::Transform& t = popup->GetTransform();
        EXPECT_EQ(t.FindBreadthFirst("IsNew")->GetGameObject().ActiveSelf(), c.flag);
        EXPECT_EQ(t.FindBreadthFirst("NewRecord")->GetGameObject().ActiveSelf(), c.record);
        EXPECT_EQ(t.FindBreadthFirst("Ribbon")->GetGameObject().ActiveSelf(), c.ribbon);
        // The effects sit under one parent by rarity name. The fish is rare, so that child must be
        // on, and Epic is checked as one that must stay off.
        EXPECT_TRUE(t.FindBreadthFirst("RarityEffects")->FindBreadthFirst("Rare")->GetGameObject().ActiveSelf());
        EXPECT_FALSE(t.FindBreadthFirst("RarityEffects")->FindBreadthFirst("Epic")->GetGameObject().ActiveSelf());
        s.Frames(20);
        if (c.record) {
            std::string error;
            EXPECT_TRUE(s.Shot("fish_caught_popup.png", &error)) << error;
        }
        // Only 22 frames have passed, about 0.37 s, so this call must have no effect.
        popup->Hide(false);
        EXPECT_TRUE(popup->IsVisible()) << "refused within 0.75 s";
        s.Frames(30);
        // By now 52 frames have passed, about 0.87 s, and the same call is accepted and hides the
        // card at once.
        popup->Hide(false);
        EXPECT_FALSE(popup->IsVisible());
        s.Frames(30);
    }
}

// Two measurements are made for each rarity: enough of its colour around the word, and a
// background beside the word that differs clearly from it. The first alone would also pass if the
// whole card had that colour.
TEST(FishCaughtPopup, TheRarityWordReadsInEachRaritysColour) {
    // The word is drawn in the rarity's colour; light ones (Common) must not vanish into the card.
    GameScreen s({}, true);
    s.Configure(GameMode::Fishing);
    auto trout = DataService::Instance()->GetFishingItemById(2);
    ASSERT_NE(trout, nullptr);
    for (DataRarity rarity :
         {DataRarity::Common, DataRarity::Uncommon, DataRarity::Rare, DataRarity::Epic, DataRarity::Legendary}) {
        SCOPED_TRACE(int(rarity));
        // Only the rarity is changed on the copy, so the cases differ in nothing else about the
        // fish.
        auto fish = std::make_shared<DataFishingItem>(*trout);
        fish->rarity = rarity;
        PopupFishCaughtEvent e;
        e.popupType = PopupType::FishCaught;
        e.fish = fish;
        e.fishWeight = 3.5f;
        RaiseEvent(e);
        // The card has to be fully drawn and at rest, since pixels are read at fixed places around
        // the word.
        s.Frames(40);
        auto* popup = s.Find<FishCaughtPopup>();
        ASSERT_TRUE(popup && popup->IsVisible());
        auto* word = popup->GetTransform().FindBreadthFirst("RarityText");
        ASSERT_NE(word, nullptr);
        auto* text = word->GetGameObject().GetComponent<ui::Text>();
        ASSERT_FALSE(text->GetText().empty());
        const auto corners = word->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their average is the centre of the text box.
        const int cx = int((corners[0].x + corners[2].x) / 2), cy = int((corners[0].y + corners[2].y) / 2);
        const engine::Color c = DataService::Instance()->GetColorByRarity(EnumName(rarity));
        // Colour channels run from 0 to 1 and are scaled to bytes to be comparable with the
        // frame's pixels.
        const render::Pixel ink{uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255), 255};
        const render::Texture& frame = testsupport::Frame(s.e);
        // Glyphs in the rarity's colour around the middle of the line...
        EXPECT_GT(testsupport::ShareOf(frame, {cx - 110, cy - 14, cx + 110, cy + 14}, ink, 40), 0.02f);
        // ...on a ground far from that colour, just beside the word.
        const render::Pixel ground = frame.AtScreen(cx - 120, cy);
        // The sum of the three channel differences runs from 0 to 765. A light grey of 200 on
        // white gives 3 * 55 = 165 and passes, while 210 gives 135 and fails. The sample lies 10
        // pixels to the left of the area measured above.
        const int contrast = std::abs(ground.r - ink.r) + std::abs(ground.g - ink.g) + std::abs(ground.b - ink.b);
        // The casts make the message print numbers; bytes would be written as characters.
        EXPECT_GT(contrast, 150) << "ground " << int(ground.r) << "," << int(ground.g) << "," << int(ground.b);
        // With the 40 frames before, the card is well past its waiting time, so Hide is accepted
        // and the next rarity starts from a closed card.
        s.Frames(60);
        popup->Hide(false);
        s.Frames(30);
    }
}

}  // namespace
