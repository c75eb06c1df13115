/*
 * Feeds rankings to the fishing leaderboard and checks the panel on the game screen against the
 * popup opened from it. Board sets up a match with a local player and two others, and its Ranking
 * raises the update event that both views follow. Each change is followed by some frames, because
 * rows, jumps and the fold are brought up to date or animated over time. The popup has to be
 * opened before its rows can be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "fishing/FishingLeaderboardPopup.h"
#include "fishing/HUDFishingLeaderboard.h"
#include "fishing/HUDLeaderboardEntry.h"
#include "fishing/LeaderboardEntry.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudScreens.h"
#include "ui/tweens/JumpRectTransformAnimation.h"

namespace {

using hudtest::GameScreen;

// Searches the whole subtree breadth first, so a label is found however deep the row nests it, and
// the match nearest the root wins. Returns null when no child has the name.
ui::Text* TextOf(engine::Transform& root, const char* name) {
    engine::Transform* t = root.FindBreadthFirst(name);
    return t ? t->GetGameObject().GetComponent<ui::Text>() : nullptr;
}

struct Board {
    GameScreen s;
    HUDFishingLeaderboard* hud = nullptr;

    // Player 9 is given level 8 but not hasUpdatedConfig, so the views must ignore that level and
    // treat the player as unknown. The local player is registered with the runner before the game
    // state starts.
    Board() {
        s.Configure(GameMode::Fishing);
        GamePlayer* local = s.match->AddPlayer(3, "Angler", true);
        local->hasUpdatedConfig = true;
        local->fishing.fishingLevel = 4;
        s.Runner().localPlayer = local;
        GamePlayer* marlin = s.match->AddPlayer(7, "Marlin");
        marlin->hasUpdatedConfig = true;
        marlin->fishing.fishingLevel = 6;
        s.match->AddPlayer(9, "Pike")->fishing.fishingLevel = 8;  // its configuration has not arrived
        s.State(GameState::InGame);
        s.Frames(2);
        hud = s.Find<HUDFishingLeaderboard>();
    }
    void Ranking(std::vector<FishingLeaderboardPlayer> players) {
        FishingLeaderboardUpdatedEvent e;
        e.players = std::move(players);
        RaiseEvent(e);
        s.Frames(2);
    }
    // The popup is looked up after 20 frames, which give it time to open.
    FishingLeaderboardPopup* OpenPopup() {
        hud->OpenLeaderboardPopup();
        s.Frames(20);
        return s.Find<FishingLeaderboardPopup>();
    }
};

TEST(FishingLeaderboard, BothViewsShowTheServersOrderWithTheLocalPlayerColoured) {
    Board b;
    ASSERT_NE(b.hud, nullptr);
    // Players 7 and 3 tie at 12 and arrive in descending id order, so a view that sorted ties by
    // id would fail here.
    b.Ranking({{7, 12}, {3, 12}, {9, 4}, {11, 1}});
    FishingLeaderboardPopup* popup = b.OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsVisible());
    b.s.Frames(2);
    struct Row {
        const char *rank, *name, *level, *value;
        bool local, crown;
    };
    // Ids 9 and 11 both fall back to "..." and level 1, the first for want of a configuration and
    // the second for want of a player. Their counts still come from the ranking.
    const Row rows[] = {{"1.", "Marlin", "6", "12", false, true},
                        {"2.", "Angler", "4", "12", true, false},
                        {"3.", "...", "1", "4", false, false},
                        {"4.", "...", "1", "1", false, false}};  // 11 left the match
    ASSERT_EQ(b.hud->entries.size(), 4u);
    ASSERT_GE(popup->leaderboardEntries.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Row& r = rows[i];
        engine::Transform& h = b.hud->entries[i]->GetTransform();
        EXPECT_EQ(TextOf(h, "PlayerRankLabel")->GetText(), r.rank);
        EXPECT_EQ(TextOf(h, "PlayerNameLabel")->GetText(), r.name);
        EXPECT_EQ(TextOf(h, "ValueLabel")->GetText(), r.value);
        const engine::Color hudColour = r.local ? b.hud->entries[i]->isLocalPlayerColor : engine::Color::White();
        EXPECT_EQ(TextOf(h, "ValueLabel")->color.b, hudColour.b);

        LeaderboardEntry* row = popup->leaderboardEntries[i].Get();
        ASSERT_TRUE(row->IsVisible());
        engine::Transform& p = row->GetTransform();
        EXPECT_EQ(TextOf(p, "PositionLabel")->GetGameObject().ActiveSelf(), !r.crown) << "the top row shows no number";
        EXPECT_EQ(p.FindBreadthFirst("CrownImage")->GetGameObject().ActiveSelf(), r.crown);
        EXPECT_EQ(TextOf(p, "LevelLabel")->GetText(), r.level);
        EXPECT_EQ(TextOf(p, "PlayerNameLabel")->GetText(), r.name);
        EXPECT_EQ(TextOf(p, "ValueLabel")->GetText(), r.value);
        const engine::Color popupColour = r.local ? row->isLocalPlayerColor : engine::Color::White();
        EXPECT_EQ(TextOf(p, "PlayerNameLabel")->color.b, popupColour.b);
    }
    std::string error;
    EXPECT_TRUE(b.s.Shot("fishing_leaderboard_popup.png", &error)) << error;

    // Shorter and empty rankings hide the spare rows in both views.
    b.Ranking({{7, 12}, {3, 12}, {9, 4}});
    // The ranking shrinks from four rows to three and then two, so index 2 has to disappear while
    // index 1 stays.
    b.Ranking({{7, 12}, {3, 12}});
    EXPECT_FALSE(b.hud->entries[2]->IsVisible());
    EXPECT_FALSE(popup->leaderboardEntries[2]->IsVisible());
    EXPECT_TRUE(popup->leaderboardEntries[1]->IsVisible());
    b.Ranking({});
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(b.hud->entries[i]->IsVisible()) << i;
        EXPECT_FALSE(popup->leaderboardEntries[i]->IsVisible()) << i;
    }
    EXPECT_TRUE(popup->noItemsGameObject->ActiveSelf());
}

TEST(FishingLeaderboard, APopupRowJumpsWhenItsCountChanges) {
    Board b;
    b.Ranking({{7, 11}});
    FishingLeaderboardPopup* popup = b.OpenPopup();
    ASSERT_NE(popup, nullptr);
    LeaderboardEntry* row = popup->leaderboardEntries[0].Get();
    // The animation and its sequence may both be unset on a row that has not jumped yet, which
    // counts as not jumping.
    auto jumping = [&] {
        auto* jump = row->playerValueJumpAnimation.Get();
        return jump && jump->sequence && jump->sequence->IsActive();
    };
    // Lets any movement from opening the popup end, so that the steps start from a row at rest.
    b.s.Frames(40);
    ASSERT_FALSE(jumping());
    struct Step {
        std::vector<FishingLeaderboardPlayer> ranking;
        bool jumps;
    };
    // The row compares counts, not players. From 11, player 7 at 12 jumps and the repeated 12 does
    // not; player 3 taking over the row at 12 does not jump either, but going on to 13 does.
    const Step steps[] = {{{{7, 12}}, true}, {{{7, 12}}, false}, {{{3, 12}}, false}, {{{3, 13}}, true}};
    for (const Step& st : steps) {
        b.Ranking(st.ranking);
        EXPECT_EQ(jumping(), st.jumps) << st.ranking[0].playerId << " " << st.ranking[0].fishCaught;
        b.s.Frames(40);
    }
}

TEST(FishingLeaderboard, ThePanelStartsOpenFoldsOnItsButtonAndHidesOutsideFishing) {
    Board b;
    engine::Transform* list = b.hud->GetTransform().FindBreadthFirst("LeaderboardContainer");
    ASSERT_NE(list, nullptr);
    auto* group = list->GetGameObject().GetComponent<ui::CanvasGroup>();
    b.s.Frames(30);
    EXPECT_TRUE(b.hud->displayLeaderboard);
    EXPECT_NEAR(list->LocalScale().y, 1.0f, 1e-3f);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
    // The button toggles the open panel. After 4 frames the scale must lie strictly between its
    // ends, and 30 frames later scale and alpha must both have reached 0.
    b.hud->OnDisplayLeaderboardButton();
    b.s.Frames(4);
    EXPECT_GT(list->LocalScale().y, 0.05f) << "the fold is animated";
    EXPECT_LT(list->LocalScale().y, 0.95f);
    b.s.Frames(30);
    EXPECT_NEAR(list->LocalScale().y, 0.0f, 1e-3f);
    EXPECT_NEAR(group->alpha, 0.0f, 1e-3f);

    // The game state stays InGame, so the change of mode alone has to hide the panel.
    b.s.Configure(GameMode::Core);
    b.s.Frames(2);
    EXPECT_FALSE(b.hud->IsVisible());
}

}  // namespace
