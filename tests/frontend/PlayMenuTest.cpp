/*
 * Checks the ways into a match from the play menu, matchmaking and a typed share code, by
 * comparing the gateway's record of events with an exact list. SetUp subscribes to the server-join
 * event and collects the servers in `servers`, so a test acts on a popup, pumps until that vector
 * is filled and then compares `Received()`. The overlay test needs no match: it triggers party
 * updates itself and reads the spinner. The countdown test at the end stands apart from the
 * fixture, with its own engine and a fixed time.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/FrontendPopups.h"
#include "frontend/HUDHideAndSeekButton.h"
#include "frontend/JoinLobbyHandler.h"
#include "hud/LoadingSpinnerWidget.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "online/LiveService.h"
#include "tests/frontend/FrontendTestBed.h"
#include "tests/support/NodeStandin.h"

namespace {

using nlohmann::json;

class PlayMenuTest : public fetest::FrontendTestBed {
protected:
    void SetUp() override {
        gw = std::make_unique<testsupport::NodeStandin>("server.js", std::vector<std::string>{"--match-port", "7777"});
        ASSERT_TRUE(gw->Started());
        LiveService::Settings(e).gatewayOverride = gw->HttpBase() + "/gateway/";
        // Subscribed before the base SetUp and the connection, so that no join event can come
        // before the handler. The handler writes to a member, which is still there while the test
        // body pumps.
        EventManager::Instance()->Subscribe<LivePartyServerJoinEvent>(
            [this](const LivePartyServerJoinEvent& j) { servers.push_back(j.serverData); });
        FrontendTestBed::SetUp();
        ASSERT_TRUE(Pump([] { return LiveService::Instance()->IsConnected(); }));
        if (auto* notice = Find<AlphaTestPopup>()) notice->Hide(true);
    }
    // Gateway events received, in order, from the first connection.
    std::vector<std::string> Received() {
        std::vector<std::string> names;
        for (const auto& r : gw->Received()) {
            const std::string name = r.value("event", "");
            // Only these four events are kept. The others a connection brings are left out, so the
            // expected lists below can be exact.
            if (name == "createParty" || name == "setPartyMode" || name == "setPartyReady" || name == "joinServer") {
                std::string args = r.contains("args") ? r["args"].dump() : "";
                // The name is followed directly by its JSON arguments, which gives entries such as
                // joinServer["ABCD"].
                names.push_back(name + args);
            }
        }
        return names;
    }
    std::unique_ptr<testsupport::NodeStandin> gw;
    std::vector<ApiServer> servers;
};

TEST_F(PlayMenuTest, MatchmakingCreatesThePartyThenAsksForAMatch) {
    Open(PopupType::MatchmakingOptions);
    Frames(20);
    auto* popup = Find<SearchMatchmakingPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->regionText->GetText(), "Region: US East - Language: English");
    testsupport::WriteScreenshot("play_menu");
    popup->OnTriggerMatchmaking();
    EXPECT_TRUE(popup->isCreatingParty && popup->isPublic);
    EXPECT_FALSE(popup->privateLobbyButton->interactable);
    popup->OnTriggerMatchmaking();  // pending: ignored
    // The join event comes last in this exchange, so once it is here the three gateway events
    // before it can be compared.
    ASSERT_TRUE(Pump([&] { return !servers.empty(); }));
    // Each event appears once although matchmaking was triggered twice, which is the proof that
    // the second trigger sent nothing.
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"createParty[]", R"(setPartyMode["core"])", "setPartyReady[true]"}));
    EXPECT_FALSE(popup->matchmakingButton->interactable);
    auto* overlay = Find<LoadingSpinnerWidget>();
    ASSERT_NE(overlay, nullptr);
    Frames(20);
    EXPECT_TRUE(overlay->IsVisible());
    EXPECT_EQ(overlay->message, "Connecting");
    EXPECT_FALSE(overlay->cancelButtonActive);
    testsupport::WriteScreenshot("loading_overlay_connecting");
}

TEST_F(PlayMenuTest, ShareCodeIsTrimmedUpperCasedAndStrippedOfTheJoinLink) {
    struct Case {
        std::string typed;
        std::string sent;
    };
    const std::string domain = backend.Domain();
    const Case cases[] = {
        {"  abcd12 ", "ABCD12"}, {"http://" + domain + "/?wxyz", "WXYZ"}, {"https://" + domain + "/?q1w2", "Q1W2"}};
    // The first case loses its outer spaces and is upper-cased, "  abcd12 " to "ABCD12". The other
    // two keep only what follows "/?" of the join link, with http or https in front, so "wxyz"
    // becomes "WXYZ".
    for (const auto& c : cases) EXPECT_EQ(JoinLobbyHandler::Normalise(c.typed, domain), c.sent) << c.typed;

    Open(PopupType::MatchmakingOptions);
    Frames(20);
    auto* join = Find<JoinLobbyHandler>();
    ASSERT_NE(join, nullptr);
    join->OnTriggerJoinLobby();  // empty: focus only
    EXPECT_TRUE(join->lobbyCodeInput->IsFocused());
    join->lobbyCodeInput->SetText(" abcd ");
    join->OnTriggerJoinLobby();
    ASSERT_TRUE(Pump([&] { return !servers.empty(); }));
    // The list holds one entry, so the earlier trigger with an empty field reached the gateway
    // with nothing. The typed " abcd " arrives trimmed and upper-cased.
    EXPECT_EQ(Received(), std::vector<std::string>{R"(joinServer["ABCD"])"});
}

TEST_F(PlayMenuTest, OverlayFollowsThePartyState) {
    auto* overlay = Find<LoadingSpinnerWidget>();
    ASSERT_NE(overlay, nullptr);
    struct Step {
        const char* state;
        bool visible;
        const char* message;
        bool cancel;
    };
    // The steps run in this order on one overlay. The message and the cancel button set for
    // matchmaking are expected to stay through "ingame" and also after "waiting" has hidden the
    // overlay, so hiding must not reset them.
    const Step steps[] = {{"matchmaking", true, "Looking for a match", true},
                          {"ingame", true, "Looking for a match", true},
                          {"waiting", false, "Looking for a match", true}};
    for (const auto& s : steps) {
        LivePartyDataUpdatedEvent ev;
        // The party data is an optional and must be filled before its state can be written through
        // the arrow.
        ev.partyData = ApiParty{};
        ev.partyData->state = s.state;
        EventManager::Instance()->Trigger(ev);
        Frames(20);
        EXPECT_EQ(overlay->IsVisible(), s.visible) << s.state;
        EXPECT_EQ(overlay->message, s.message) << s.state;
        EXPECT_EQ(overlay->cancelButtonActive, s.cancel) << s.state;
        if (std::string(s.state) == "matchmaking") testsupport::WriteScreenshot("loading_overlay_matchmaking");
    }
}

// Needs neither the fixture nor the gateway: the button and its label are built by hand and Tick
// is given the time, so the result does not hang on the real clock.
TEST(HideAndSeekCountdownTest, RemainingTimeAsText) {
    engine::Engine e;
    auto* button = e.CreateObject("HideAndSeek")->AddComponent<HUDHideAndSeekButton>();
    auto* label = engine::GameObject::Create("TimerLabel", &button->GetTransform())->AddComponent<ui::Text>();
    button->timerText = label;
    const DateTime now = Formatter::ISOToDateTime("2030-01-01 00:00:00");
    struct Case {
        int seconds;
        const char* shown;
    };
    // The text shows the two largest units and drops the rest: 3700 seconds are 1 hour, 1 minute
    // and 40 seconds and read "1h 1m". A zero second unit is kept, so 172800 seconds, twice 86400,
    // read "2d 0h".
    const Case cases[] = {{90, "1m 30s"}, {3700, "1h 1m"}, {172800, "2d 0h"}};
    for (const auto& c : cases) {
        button->isActive = true;
        button->activeUntil = now + std::chrono::seconds(c.seconds);
        button->Tick(now);
        EXPECT_EQ(label->GetText(), c.shown) << c.seconds;
    }
    // An end one second in the past makes Tick itself clear `isActive` and hide the button.
    button->activeUntil = now - std::chrono::seconds(1);
    button->Tick(now);
    EXPECT_FALSE(button->isActive);
    EXPECT_FALSE(button->IsVisible());
}

}  // namespace
