/*
 * Runs presence updates and server invitations through real engines and checks what reaches the
 * host, the gateway and the player. The presence test replaces the host and the match source with
 * lambdas and moves the frame clock by hand. The invitation tests follow one path: an invitation
 * event reaches the handler, a sound starts, a confirmation popup is raised, and its callbacks
 * either send the join to the gateway or drop the invitation. Subscriptions are placed before the
 * action they observe so that no event is missed.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "online/LiveService.h"
#include "online/PresenceService.h"
#include "online/ServerInvitationHandler.h"
#include "core/audio/AudioManager.h"
#include "tests/online/OnlineTestBed.h"
#include "tests/support/NodeStandin.h"
#include "app/ClientSceneTemplates.h"
#include "ui/ConfirmationPopup.h"
#include "ui/PopupEvents.h"

using nlohmann::json;

// The interval is measured in frame time, so the test needs no real waiting. The warm-up steps add
// about 0.73 s; steps of 0.1 s then reach about 4.93 with nothing sent, and the first update must
// fall before the loop ends near 5.13. The second is due near 10, not sooner.
TEST(PresenceService, SendsAnUpdateAtMostEveryFiveSecondsOfFrameTime) {
    engine::Engine e(onlinetest::Config());
    std::vector<DiscordEmbeddedGameUpdate> sent;
    PresenceHooks& hooks = PresenceService::Hooks(e);
    hooks.host = [&](const DiscordEmbeddedGameUpdate& u) { sent.push_back(u); };
    hooks.currentMatch = [] { return std::optional<PresenceMatchInfo>(PresenceMatchInfo{"QWER", 3, 12}); };
    // The result is dropped: the call is made for its effect of bringing the service up, after
    // both hooks are in place.
    PresenceService::Instance();
    struct Step {
        float dt;
        size_t updates;
    };
    const Step steps[] = {{1.0f / 3, 0}, {0.2f, 0}, {0.2f, 0}};  // warm-up: nothing before 5 s
    for (const auto& s : steps) {
        e.Step(s.dt);
        EXPECT_EQ(sent.size(), s.updates);
    }
    while (e.GetTime().GameTime() < 4.9f) e.Step(0.1f);
    EXPECT_TRUE(sent.empty());
    while (e.GetTime().GameTime() < 5.05f) e.Step(0.1f);
    ASSERT_EQ(sent.size(), 1u);
    while (e.GetTime().GameTime() < 9.9f) e.Step(0.1f);
    EXPECT_EQ(sent.size(), 1u);
    while (e.GetTime().GameTime() < 10.2f) e.Step(0.1f);
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_FALSE(sent[0].isInParty);  // no gateway client: no party, and none is created
    EXPECT_EQ(sent[0].shareCode, "QWER");
    EXPECT_EQ(sent[0].playerCount, 3);
    EXPECT_EQ(sent[0].maxPlayerCount, 12);
}

// The cut is at the first hash, so "a#b#c" gives "a". A name without a hash comes back whole, and
// one that starts with a hash gives an empty string.
TEST(ServerInvitationHandler, ShowsTheInvitersNameBeforeTheHash) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ann#4242", "Ann"}, {"Bo", "Bo"}, {"#1", ""}, {"a#b#c", "a"}, {"", ""}};
    for (const auto& [full, shown] : cases) EXPECT_EQ(ServerInvitationHandler::DisplayName(full), shown) << full;
}

class ServerInvitationTest : public onlinetest::OnlineTestBed {};

TEST_F(ServerInvitationTest, AConfirmedInvitationJoinsTheLobbyWithTheUpperCasedCode) {
    testsupport::NodeStandin gw("server.js");
    ASSERT_TRUE(gw.Started());
    LiveService::Settings(e).gatewayOverride = gw.HttpBase() + "/gateway/";
    std::vector<std::string> sounds;  // effects playing when each prompt is raised
    int connected = 0;
    EventManager::Instance()->Subscribe<LiveServiceConnectedEvent>([&](const auto&) { ++connected; });
    std::vector<PopupConfirmationEvent> popups;
    // The event is copied because its onConfirm and onCancel callbacks are run later, outside the
    // dispatch. Reading the running sources here proves that the sound has started by the time the
    // prompt is raised.
    EventManager::Instance()->Subscribe<PopupConfirmationEvent>([&](const auto& p) {
        popups.push_back(p);
        for (const auto& s : AudioManager::Instance()->runningSources) {
            if (s.audioType == AudioType::Effect) sounds.push_back(s.name);
        }
    });
    std::optional<LivePartyServerJoinEvent> joined;
    EventManager::Instance()->Subscribe<LivePartyServerJoinEvent>([&](const auto& j) { joined = j; });
    LiveService::Instance();
    auto* handler = e.CreateObject("Invitations")->AddComponent<ServerInvitationHandler>();
    // The socket id read next is the address the gateway emits to, so the connection has to be up
    // first.
    ASSERT_TRUE(Pump([&] { return connected == 1; }));
    const std::string me = LiveService::Instance()->GetSocketId();

    struct Case {
        json invitation;
        bool confirm;
        std::optional<std::string> joinServer;  // what the gateway must receive
    };
    const Case cases[] = {
        {{{"name", "Ann#4242"}, {"shareCode", "abcd"}}, true, "ABCD"},
        {{{"name", "Bo"}, {"shareCode", ""}}, true, std::nullopt},         // no code: nothing sent
        {{{"name", "Cy#1"}, {"shareCode", "wxyz"}}, false, std::nullopt},  // declined
    };
    // Requests, popups and the join result are reset for each case, while sounds keeps growing and
    // is checked once after the loop.
    for (const auto& c : cases) {
        gw.Clear();
        popups.clear();
        joined.reset();
        gw.Emit("serverInviteReceived", json::array({c.invitation}), me);
        ASSERT_TRUE(Pump([&] { return !popups.empty(); }));
        const PopupConfirmationEvent& p = popups[0];
        EXPECT_EQ(p.popupType, PopupType::Confirmation);
        ASSERT_TRUE(handler->GetServerInvitation());
        if (c.confirm) {
            p.onConfirm();
            EXPECT_TRUE(handler->GetServerInvitation());  // kept after a confirmation
        } else {
            p.onCancel();
            EXPECT_FALSE(handler->GetServerInvitation());
        }
        // Proving that nothing was sent takes a fixed wait. The predicate never holds, so Pump
        // steps frames for 300 ms and returns false, which is expected here and ignored.
        Pump([] { return false; }, std::chrono::milliseconds(300));
        std::vector<json> joins;
        for (const auto& r : gw.Received()) {
            if (r["event"] == "joinServer") joins.push_back(r["args"]);
        }
        if (c.joinServer) {
            ASSERT_EQ(joins.size(), 1u);
            EXPECT_EQ(joins[0], json::array({*c.joinServer}));
            ASSERT_TRUE(Pump([&] { return joined.has_value(); }));  // the gateway answers with a server
        } else {
            EXPECT_TRUE(joins.empty());
        }
    }
    // Three cases, three entries: each prompt found one running effect, with none left over from
    // the case before.
    EXPECT_EQ(sounds, std::vector<std::string>(3, "Sounds/UI/SFX_InviteReceived"));
    // An event without an invitation is ignored.
    const size_t before = AudioManager::Instance()->runningSources.size();
    EventManager::Instance()->Trigger(LiveServerInvitationReceivedEvent{});
    EXPECT_EQ(AudioManager::Instance()->runningSources.size(), before);
    // This is still the declined case's popup, since the list was last cleared when that case
    // began.
    EXPECT_EQ(popups.size(), 1u);
}

TEST(ServerInvitationHandler, TheMainMenuAndTheMatchSceneEachHoldOneThatPromptsWithItsSound) {
    for (const char* scene : {ClientSceneTemplates::kMainMenuScene, ClientSceneTemplates::kGameScene}) {
        SCOPED_TRACE(scene);
        // A fresh engine for each scene keeps the first scene's handler out of the count for the
        // second.
        engine::Engine e(onlinetest::Config());
        ClientSceneTemplates::Register(e);
        e.LoadScene(scene);
        e.Step(1.0f / 60);
        ASSERT_EQ(e.FindObjectsOfType<ServerInvitationHandler>(true).size(), 1u);
        std::vector<std::string> sounds;
        int prompts = 0;
        EventManager::Instance()->Subscribe<PopupConfirmationEvent>([&](const auto&) {
            ++prompts;
            for (const auto& s : AudioManager::Instance()->runningSources) {
                if (s.audioType == AudioType::Effect) sounds.push_back(s.name);
            }
        });
        LiveServerInvitationReceivedEvent invitation;
        invitation.serverInvitation = ApiServerInvitation{};
        invitation.serverInvitation->name = "Ann#4242";
        invitation.serverInvitation->shareCode = "abcd";
        EventManager::Instance()->Trigger(invitation);
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(sounds, std::vector<std::string>{"Sounds/UI/SFX_InviteReceived"});
        // The prompt event is raised within Trigger, but the popup object is looked for after one
        // more frame.
        e.Step(1.0f / 60);
        EXPECT_NE(e.FindObjectOfType<ConfirmationPopup>(), nullptr) << "the scene's popup manager shows the prompt";
    }
}
