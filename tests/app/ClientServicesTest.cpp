#include <gtest/gtest.h>

#include <optional>

#include "app/ClientServices.h"
#include "core/App.h"
#include "match/audio/AudioMusicPlayer.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/GameServer.h"
#include "online/PresenceService.h"
#include "platform/engine/Engine.h"

namespace {

// Presence reads the running match: its share code, its players and its size.
TEST(ClientServices, PresenceGathersTheCurrentMatch) {
    engine::Engine e;
    ClientServices::Wire(e);
    PresenceHooks& hooks = PresenceService::Hooks(e);
    std::optional<DiscordEmbeddedGameUpdate> sent;
    hooks.host = [&](const DiscordEmbeddedGameUpdate& u) { sent = u; };
    ASSERT_TRUE(hooks.currentMatch);
    EXPECT_FALSE(hooks.currentMatch().has_value()) << "no match";

    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    e.Step(0.02f);
    runner->NetworkStart();
    runner->data.shareCode = "AB12CD";
    runner->data.maxPlayers = 10;
    for (uint8_t id : {1, 2, 3}) runner->data.players[id] = e.CreateObject("Player")->AddComponent<GamePlayer>();
    PresenceService::Instance()->SendDiscordEmbeddedGameUpdate();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->shareCode, std::optional<std::string>("AB12CD"));
    EXPECT_EQ(sent->playerCount, 3);
    EXPECT_EQ(sent->maxPlayerCount, 10);
}

// The client start makes the match client's empty server counterpart too.
TEST(ClientServices, TheMatchStartAlsoMakesTheEmptyGameServer) {
    engine::Engine e;
    ClientServices::Wire(e);
    App::Hooks(e).initGameClient();
    EXPECT_NE(e.FindObjectOfType<GameServer>(true), nullptr);
}

// The music player is one of the start-up's services, made by its step, not before the app.
TEST(ClientServices, TheStartUpMakesTheMusicPlayer) {
    engine::Engine e;
    ClientServices::Wire(e);
    EXPECT_EQ(e.FindObjectOfType<AudioMusicPlayer>(true), nullptr);
    ASSERT_TRUE(App::Hooks(e).initMusic);
    App::Hooks(e).initMusic();
    EXPECT_NE(e.FindObjectOfType<AudioMusicPlayer>(true), nullptr);
}

}  // namespace
