/*
 * Checks the read-only view that the rest of the client uses to ask about its own player. The
 * calls go in through the network object, the way server messages arrive, change the player, and
 * are then read back through LocalPlayerView::Current(). A second player with different values is
 * present to show that the view picks the local one. Without a match the view must still answer,
 * using the values of a new player.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "match/GamePlayer.h"
#include "match/GamePlayerNetworkObject.h"
#include "match/GameRunner.h"
#include "match/LocalPlayerView.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"

namespace {

// Delivers a server call by name: the schema gives the id and the arguments follow in the declared
// order and exact types. The name has to exist in the schema, as the lookup result is used
// directly.
void Call(GamePlayer* p, const std::string& name, net::Values args) {
    p->networkObject.Invoke(GamePlayerNetworkObject::Schema()->FindCall(name)->id, args);
}

// A runner with a local player (id 1) and a remote one (id 2).
struct Match {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GamePlayer* local = nullptr;
    GamePlayer* remote = nullptr;
    // Builds the smallest match the view needs. Network ids 3 and 4 differ from player ids 1 and
    // 2, so a mix-up of the two would show in Id(). The flag in OnPlayerId marks which player is
    // the local one.
    Match() {
        MatchTemplates::Register(e);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        remote = e.CreateObject("Remote")->AddComponent<GamePlayer>();
        local->networkObject.Attach(3, true, {}, {});
        local->networkObject.SetSender([](uint8_t, const net::Values&) { return true; });
        remote->networkObject.Attach(4, false, {}, {});
        Call(local, "OnPlayerId", {uint8_t{1}, true});
        Call(remote, "OnPlayerId", {uint8_t{2}, false});
    }
};

// Holds only while no runner is alive, so no Match is built here. Callers may read any of these
// values without testing the view first; the starting inventory already has two items, 1 and 37.
TEST(LocalPlayerView, WithoutAMatchItIsEmptyAndAnswersANewPlayersValues) {
    const LocalPlayerView view = LocalPlayerView::Current();
    EXPECT_FALSE(view);
    EXPECT_EQ(view.Id(), 0);
    EXPECT_FALSE(view.IsDead());
    EXPECT_FALSE(view.IsTurncloak());
    EXPECT_EQ(view.Color(), engine::Color::White());
    EXPECT_EQ(view.Cooldowns().meetingAvailableAt, 0u);
    EXPECT_EQ(view.Fishing().fishingLevel, 1);
    ASSERT_EQ(view.Fishing().fishingInventory.items.size(), 2u);
    EXPECT_EQ(view.Fishing().fishingInventory.items[0].itemId, 1);
    EXPECT_EQ(view.Fishing().fishingInventory.items[1].itemId, 37);
    EXPECT_TRUE(view.Tasks().empty());
    EXPECT_EQ(view.NetworkNow(), 0u);
}

TEST(LocalPlayerView, ShowsTheLocalPlayerAsTheServerLeftIt) {
    Match m;
    // The remote player gets contrary values first: leader, dead and cooldowns of 9. Any of them
    // turning up in the view would mean that it reads the wrong player.
    Call(m.remote, "OnPlayerState", {true, true, true, uint8_t{4}});
    Call(m.remote, "OnCooldownsUpdated", {uint64_t{9}, uint64_t{9}, uint64_t{9}, uint64_t{9}, int32_t{9}});
    Call(m.local, "OnPlayerState", {false, false, true, uint8_t{2}});
    Call(m.local, "OnCooldownsUpdated", {uint64_t{100}, uint64_t{200}, uint64_t{300}, uint64_t{400}, int32_t{2}});
    const LocalPlayerView view = LocalPlayerView::Current();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view.Is(m.local));
    EXPECT_FALSE(view.Is(m.remote));
    EXPECT_EQ(view.Id(), 1);
    EXPECT_FALSE(view.IsLeader()) << "the remote player's state is not the local one's";
    EXPECT_FALSE(view.IsDead());
    EXPECT_TRUE(view.IsMovementLocked());
    const GamePlayerCooldowns& c = view.Cooldowns();
    // Four different values in argument order, so two swapped cooldowns cannot go unnoticed.
    EXPECT_EQ((std::vector<uint64_t>{c.meetingAvailableAt, c.turncloakMurderAvailableAt, c.turncloakSabotageAvailableAt,
                                     c.turncloakBlindAvailableAt}),
              (std::vector<uint64_t>{100, 200, 300, 400}));
    EXPECT_EQ(c.turncloakBlindsRemaining, 2);
}

// The role byte is tested bit by bit: 4 is turncloak, 8 jester, 16 sheriff. A value of 4 | 16 = 20
// therefore answers yes to two questions, which a comparison for equality would miss.
TEST(LocalPlayerView, RolesAreFlagsAndAPlayerMayHoldSeveral) {
    struct Case {
        uint8_t role;
        bool turncloak, jester, sheriff;
    };
    const std::vector<Case> cases = {{0, false, false, false},   {2, false, false, false}, {4, true, false, false},
                                     {8, false, true, false},    {16, false, false, true}, {4 | 16, true, false, true},
                                     {2 | 8, false, true, false}};
    Match m;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.role));
        // Each call replaces the whole role, so one match can serve all rows without bits left
        // over from the row before.
        Call(m.local, "OnPlayerState", {false, false, false, c.role});
        const LocalPlayerView view = LocalPlayerView::Current();
        EXPECT_EQ(view.IsTurncloak(), c.turncloak);
        EXPECT_EQ(view.IsJester(), c.jester);
        EXPECT_EQ(view.IsSheriff(), c.sheriff);
    }
}

}  // namespace
