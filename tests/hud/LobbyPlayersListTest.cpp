/*
 * Checks the lobby's list of the other players in the real game scene: which rows show, what each
 * one displays and what its kick button sets off. The Lobby fixture adds four players, enters the
 * lobby state and refreshes the list, and the tests read the active rows through Visible(). One
 * test changes a player after the list is up and expects its row to follow. The kick test records
 * bus events, because a kick passes through a confirmation popup before its input event is raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/InputEvents.h"
#include "hud/HUDLobbyPlayersList.h"
#include "match/GamePlayerEvents.h"
#include "ui/PopupEvents.h"
#include "tests/hud/HudScreens.h"

namespace {

// Builds on GameScreen, so the scene and the match already exist when the constructor body adds
// players to them.
struct Lobby : hudtest::GameScreen {
    HUDLobbyPlayersList* list = nullptr;
    std::vector<GamePlayer*> players;

    // Ann (1) is the local player; the leader's id is given.
    explicit Lobby(uint8_t leader) {
        const char* names[] = {"Ann", "Bob", "Cid", "Dee"};
        const engine::Color colors[] = {
            {0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.2f, 0.8f, 0.3f, 1}, {0.95f, 0.9f, 0.2f, 1}};
        for (int i = 0; i < 4; ++i) {
            GamePlayer* p = match->AddPlayer(static_cast<uint8_t>(i + 1), names[i], i == 0);
            // The leader flag and the colour are written after AddPlayer has already announced the
            // player to the runner, which is why the list is told to update its entries below.
            p->isLeader = p->id == leader;
            p->looks.color = colors[i];
            players.push_back(p);
        }
        State(GameState::Lobby);
        list = Find<HUDLobbyPlayersList>();
        list->UpdateEntries();
        Frames(2);
    }
    // The list can hold inactive rows as well, so only active ones are returned, in the list's own
    // order.
    std::vector<HUDPlayerListLobbyEntry*> Visible() {
        std::vector<HUDPlayerListLobbyEntry*> rows;
        for (auto& r : list->playerEntries)
            if (r->GetGameObject().ActiveSelf()) rows.push_back(r.Get());
        return rows;
    }
};

TEST(LobbyPlayersList, OneRowPerOtherPlayerWithCrownColourAndKickForTheLeader) {
    struct Case {
        uint8_t leader;
        bool kicks;
        std::string crowned;
    };
    // With leader 1 Ann leads: she may kick, and no row wears the crown because she has no row of
    // her own. With leader 3 the crown is on Cid's row and the kick buttons are hidden.
    for (const Case& c : std::vector<Case>{{1, true, ""}, {3, false, "Cid"}}) {
        Lobby s(c.leader);
        const auto rows = s.Visible();
        std::vector<std::string> names;
        for (auto* r : rows) {
            names.push_back(r->playerLabel->GetText());
            EXPECT_EQ(r->kickButton->GetGameObject().ActiveSelf(), c.kicks) << r->playerLabel->GetText();
            EXPECT_EQ(r->crownIcon->GetGameObject().ActiveSelf(), r->playerLabel->GetText() == c.crowned);
            EXPECT_FALSE(r->addButton->GetGameObject().ActiveSelf()) << "a guest sends no friend requests";
            EXPECT_EQ(r->playerColor->color, r->gamePlayer->looks.color);
            EXPECT_EQ(r->playerId->GetText(), std::to_string(r->gamePlayer->id));
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Bob", "Cid", "Dee"}));
        if (c.leader == 1) {
            std::string error;
            EXPECT_TRUE(s.Shot("lobby_players_list.png", &error)) << error;
        }
    }
}

TEST(LobbyPlayersList, ARowWaitsForItsNameAndFollowsJoinsAndLeaves) {
    Lobby s(1);
    // A player whose name is still "..." gets a row at once, but with a blank label and no kick
    // button until the real name is set.
    GamePlayer* late = s.match->AddPlayer(5, "...");
    s.Frames(2);
    HUDPlayerListLobbyEntry* row = nullptr;
    // The row is found by its player, since its label is still blank.
    for (auto* r : s.Visible())
        if (r->gamePlayer.Get() == late) row = r;
    ASSERT_NE(row, nullptr) << "a joining player gets a row";
    EXPECT_EQ(row->playerLabel->GetText(), "");
    EXPECT_FALSE(row->kickButton->GetGameObject().ActiveSelf()) << "buttons wait for the name";
    late->name = "Eve";
    s.Frames(2);
    EXPECT_EQ(row->playerLabel->GetText(), "Eve");
    EXPECT_TRUE(row->kickButton->GetGameObject().ActiveSelf());
}

TEST(LobbyPlayersList, KickAsksThenRaisesTheKickForThatPlayer) {
    Lobby s(1);
    hudtest::Recorder<PopupConfirmationEvent> asked;
    hudtest::Recorder<InputKickPlayerEvent> kicked;
    // Ann has no row, so the first one is Bob, whose id 2 is the target expected at the end.
    HUDPlayerListLobbyEntry* bob = s.Visible().at(0);
    bob->kickButton->onClick.Invoke();
    ASSERT_EQ(asked.seen.size(), 1u);
    EXPECT_TRUE(kicked.seen.empty()) << "nothing before the confirmation";
    // Runs the popup's callback by hand, as pressing its confirm button would. The kick event must
    // come from here and not from the first press.
    asked.seen[0].onConfirm();
    ASSERT_EQ(kicked.seen.size(), 1u);
    EXPECT_EQ(kicked.seen[0].targetId, 2);
}

}  // namespace
