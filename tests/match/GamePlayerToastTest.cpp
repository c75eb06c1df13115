/*
 * Checks the short messages the local user sees when players die or are hit by sabotages, and the
 * status sent to the match gateway. The fixture sets up a hide and seek round with four players,
 * and a helper collects the texts on screen and clears them, so that each comparison covers what
 * happened since the previous one. Players are kept by index, one below their id: `players[1]` is
 * the player named P2. Tests therefore have to read the messages between two actions to tell them
 * apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "match/GameClient.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/MatchGateway.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "app/ClientSceneTemplates.h"
#include "ui/PopupMessage.h"

namespace {

// Claims to be connected and keeps the statuses in order, so a test can see both that one was sent
// and that none was.
struct StatusGateway : MatchGateway {
    std::vector<std::string> statuses;
    bool IsConnected() const override { return true; }
    void SetRegion(const std::string&) override {}
    void SetStatus(const std::string& s) override { statuses.push_back(s); }
};

constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);

struct GamePlayerToasts : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    std::vector<GamePlayer*> players;  // [0] is the local player, [3] the monster

    void SetUp() override {
        ClientSceneTemplates::RegisterUiTemplates(e);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        GameRunnerSettings s;
        s.mode = GameMode::HideAndSeek;
        // The mode is set before the players get their states, because deaths are counted in hide
        // and seek.
        runner->OnConfigUpdated(s);
        for (uint8_t i = 1; i <= 4; ++i) {
            auto* p = e.CreateObject("P" + std::to_string(i))->AddComponent<GamePlayer>();
            p->networkObject.Attach(10 + i, i == 1, {}, {});
            p->OnPlayerId(i, i == 1);
            p->name = "P" + std::to_string(i);
            p->OnPlayerState(false, false, false, i == 4 ? kTurncloak : kCrew);
            players.push_back(p);
        }
    }

    // Texts of the toasts shown since the last call.
    std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        // Passing true searches inactive objects too, so a toast that is not showing yet is also
        // found.
        for (PopupMessage* m : e.FindObjectsOfType<PopupMessage>(true)) {
            texts.push_back(m->messageLabel->GetText());
            engine::Destroy(&m->GetGameObject());
        }
        // A frame passes after the removals, so the next search starts without the toasts already
        // read.
        e.Step(0.02f);
        return texts;
    }
};

using Texts = std::vector<std::string>;

TEST_F(GamePlayerToasts, HideAndSeekDeathsCountTheCrewStillHiding) {
    ASSERT_TRUE(Toasts().empty());
    // Of four players P4 is the monster, which leaves three crewmates. P2's death leaves two, P3's
    // leaves one with its own wording, and P1's leaves none and shows nothing. Repeating a death
    // is silent too, since it changes nothing.
    players[1]->OnPlayerState(false, true, false, kCrew);
    EXPECT_EQ(Toasts(), Texts{"2 crewmates remain!"});
    players[1]->OnPlayerState(false, true, false, kCrew);  // already dead
    EXPECT_EQ(Toasts(), Texts{});
    players[2]->OnPlayerState(false, true, false, kCrew);
    EXPECT_EQ(Toasts(), Texts{"Only one crewmate remains!"});
    players[0]->OnPlayerState(false, true, false, kCrew);  // nobody left to count
    EXPECT_EQ(Toasts(), Texts{});

    GameRunnerSettings core;
    core.mode = GameMode::Core;
    runner->OnConfigUpdated(core);
    // P4 becomes a living crewmate first, so the next call is a crewmate's death and not a
    // repeated state.
    players[3]->OnPlayerState(false, false, false, kCrew);
    players[3]->OnPlayerState(false, true, false, kCrew);
    EXPECT_EQ(Toasts(), Texts{}) << "only hide and seek counts";
}

TEST_F(GamePlayerToasts, SabotagesNameTheAffectedPlayer) {
    struct Case {
        const char* name;
        int player;
        bool dead;
        bool stickyBugs;  // else the particle accelerator
        bool affected;
        Texts expected;
    };
    const Case cases[] = {
        {"bugs on me", 0, false, true, true, {"Sticky bugs caught you! Ask a crewmate to free you."}},
        {"bugs on another", 1, false, true, true, {"P2 is stuck in sticky bugs!"}},
        {"bugs gone", 1, false, true, false, {}},
        {"accelerator on me", 0, false, false, true, {"The particle accelerator slowed you down!"}},
        {"accelerator on another", 2, false, false, true, {"P3 was slowed down by the particle accelerator!"}},
        {"accelerator on the dead", 2, true, false, true, {}},
        {"accelerator gone", 0, false, false, false, {}},
    };
    for (const Case& c : cases) {
        GamePlayer* p = players[static_cast<size_t>(c.player)];
        // Written for each case, so that a death in one row does not carry over to a later row
        // with the same player.
        p->isDead = c.dead;
        if (c.stickyBugs) {
            p->OnPlayerStickyBugsUpdated(c.affected);
            EXPECT_EQ(p->effects.isAffectedByStickyBugs, c.affected) << c.name;
        } else {
            p->OnPlayerParticleAcceleratorUpdated(c.affected);
            EXPECT_EQ(p->effects.isAffectedByParticleAccelerator, c.affected) << c.name;
        }
        EXPECT_EQ(Toasts(), c.expected) << c.name;
    }
}

TEST_F(GamePlayerToasts, OnlyTheLocalConfigurationSetsTheGatewayStatus) {
    auto gateway = std::make_shared<StatusGateway>();
    auto& s = GameClient::Settings(e);
    s.gateway = gateway;
    s.scanRegions = [](const std::vector<std::string>&, std::function<void(const std::string&)>) {};
    StorageManager::Instance()->SetString(StorageKeys::Region, "Europe");
    ASSERT_NE(GameClient::Instance(), nullptr);
    const std::vector<int32_t> outfit(12, -1);
    // The remote player goes first: the list must still be empty after it, so the single status at
    // the end can come only from the local player's configuration.
    players[1]->OnPlayerConfig(true, "Bo#1", "Bo", 0, 0, outfit, 1);
    EXPECT_TRUE(gateway->statuses.empty());
    players[0]->OnPlayerConfig(true, "Ann#1", "Ann", 0, 0, outfit, 1);
    EXPECT_EQ(gateway->statuses, std::vector<std::string>{"ingame"});
}

}  // namespace
