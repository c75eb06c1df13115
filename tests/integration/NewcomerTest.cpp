// A newcomer against the stand-ins: a guest in the main menu, signed in through the stand-in
// provider's sign-in page, a setting changed and still there after a restart, a friend request
// accepted, a party formed with a second client, then matchmaking into the lobby of "GameScene".
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "frontend/FriendsScreen.h"
#include "frontend/FrontendPopups.h"
#include "frontend/HUDFriendsGroups.h"
#include "frontend/Header.h"
#include "frontend/LoginPopup.h"
#include "frontend/MainMenuWidget.h"
#include "frontend/HUDPartySlot.h"
#include "frontend/PartyScreen.h"
#include "frontend/SearchMatchmakingPopup.h"
#include "frontend/SettingsMenuWidget.h"
#include "online/LiveService.h"
#include "online/UserService.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UISystem.h"
#include "platform/web/IoRuntime.h"
#include "platform/web/SocketIoClient.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/PumpQueue.h"
#include "tests/support/SignInForm.h"
#include "tests/support/TempDir.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/StandinMatchServer.h"
#include "ui/PopupEvents.h"
#include "ui/utilities/OpenURL.h"

namespace {

using nlohmann::json;
// Ann's key ties both runs together: the backend is told to sign her in under it, and the
// restarted client must report the same key. Bo's key is different, so that the party holds two
// separate players.
const char* kAnnKey = "uk-7f3c9a2e5b814d60a1c2";
const char* kBoKey = "uk-1b6d0e8f2a9c4b37e5f0";

// The client as the program runs it, drawn off-screen so each step can be looked at.
std::function<void(engine::Engine&)> Prepare(std::vector<std::string>* opened) {
    // The lambda holds the address of opened, so the vector must outlive every client prepared
    // with it. The opener only records each address, which lets the test fetch the sign-in page
    // itself instead of a browser.
    return [opened](engine::Engine& e) {
        render::RenderSettings settings;
        settings.windowIfAvailable = false;
        ui::UISystem::Install(e, settings);
        OpenURL::SetOpener(e, [opened](const std::string& url) { opened->push_back(url); });
    };
}

template <class T>
T* Find(itest::ClientUnderTest& c) {
    // The result belongs to this client's engine and may be null. Widgets found in one client must
    // be looked up again after a restart.
    return c.Engine().FindObjectOfType<T>(true);
}

void CloseNotice(itest::ClientUnderTest& c) {
    // The frames give a notice time to come up before the lookup. When there is none, the function
    // does nothing.
    c.StepFrames(3);
    if (auto* notice = Find<AlphaTestPopup>(c)) notice->Hide(true);
}

TEST(Newcomer, FromGuestToTheLobbyOfAMatch) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    // This has to be set before the sign-in page is submitted, because it decides who that sign-in
    // turns out to be.
    backend.SetLoginUser(kAnnKey);
    standin::StandinMatchServer match;
    std::string error;
    // The match server starts before the gateway, whose arguments carry the port the server got.
    ASSERT_TRUE(match.Start({}, error)) << error;
    testsupport::NodeStandin gateway("server.js",
                                     {"--match-port", std::to_string(match.Port()), "--match-version", "1.0.0"});
    ASSERT_TRUE(gateway.Started());
    testsupport::TempDir data;
    ClientOptions options = itest::LoopbackOptions(backend.Domain(), gateway.HttpBase() + "/gateway/");
    // Both clients are built from these options and so share one data folder. That is what lets
    // the second run find the first one's sign-in and music setting.
    options.dataDir = data.Path().string();
    std::vector<std::string> opened;

    {
        // The inner block is the first run. Its end destroys the client before the next one is
        // built, and the widget pointers found here go with it.
        itest::ClientUnderTest client(options, {}, Prepare(&opened));
        ASSERT_TRUE(client.ReachScene(App::kMainMenuScene)) << "stuck at " << client.SettledScene();
        CloseNotice(client);
        client.StepFrames(20);
        auto* header = Find<Header>(client);
        ASSERT_NE(header, nullptr);
        EXPECT_FALSE(UserService::Instance()->IsLoggedIn());
        // The guest's "0" is the baseline: the "5000" checked after signing in then shows that the
        // header was refreshed, on the very same label.
        EXPECT_EQ(header->goldLabel->GetText(), "0");
        testsupport::WriteScreenshot("newcomer_1_guest_menu");

        // Sign in through the stand-in provider: the browser returns to the client's listener.
        header->OnTriggerProfile();  // a guest gets the guest popup; from there the login popup
        ShowPopupEvent login;
        login.popupType = PopupType::Login;
        // The event asks for the login popup directly, so the guest popup's own button is not
        // exercised here.
        RaiseEvent(login);
        client.StepFrames(20);
        auto* popup = Find<LoginPopup>(client);
        ASSERT_NE(popup, nullptr);
        testsupport::WriteScreenshot("newcomer_2_login");
        popup->OnTriggerGoogle();
        // No frame runs between the trigger and this check, so the address must be recorded during
        // the call itself. The assertion also guards the opened[0] below.
        ASSERT_EQ(opened.size(), 1u);
        ASSERT_EQ(testsupport::SubmitSignInPage(opened[0]), 200);
        // The 200 only tells that the page was submitted. The client learns of the sign-in on its
        // own side, so its frames are run until the service reports it.
        ASSERT_TRUE(client.StepUntil([] { return UserService::Instance()->IsLoggedIn(); }));
        client.StepFrames(30);
        EXPECT_EQ(UserService::Instance()->GetFullUsername(), "Ann#4242");
        EXPECT_EQ(header->goldLabel->GetText(), "5000");
        EXPECT_FALSE(popup->IsVisible());
        testsupport::WriteScreenshot("newcomer_3_signed_in");

        // Music off in the settings.
        auto* menu = Find<MainMenuWidget>(client);
        menu->ChangeScreen(MainMenuWidget::kSettingsScreen);
        client.StepFrames(20);
        auto* settings = Find<SettingsMenuWidget>(client);
        settings->musicToggle->SetIsOn(false);
        // The volume is read without stepping a frame, so the toggle has to take effect at once.
        EXPECT_FLOAT_EQ(AudioManager::Instance()->GetVolumeForAudioType(AudioType::Music), 0.0f);
        testsupport::WriteScreenshot("newcomer_4_settings");
    }

    // A restart: still signed in, music still off.
    itest::ClientUnderTest client(options, {}, Prepare(&opened));
    ASSERT_TRUE(client.ReachScene(App::kMainMenuScene)) << "stuck at " << client.SettledScene();
    CloseNotice(client);
    // No sign-in page is submitted in this run, so the key can only come from what the first run
    // left behind.
    EXPECT_EQ(UserService::Instance()->GetUserKey(), kAnnKey);
    EXPECT_FLOAT_EQ(AudioManager::Instance()->GetVolumeForAudioType(AudioType::Music), 0.0f);
    // The volume and the toggle are checked apart: the sound could be restored while the settings
    // screen still showed the music as on.
    EXPECT_FALSE(Find<SettingsMenuWidget>(client)->musicToggle->IsOn());
    // The requests must have arrived before the friends screen is opened and its first entry is
    // used.
    ASSERT_TRUE(client.StepUntil([] { return LiveService::Instance()->GetFriendsRequest().has_value(); }));

    // A friend request accepted.
    auto* menu = Find<MainMenuWidget>(client);
    menu->ChangeScreen("FriendsScreen");
    client.StepFrames(20);
    auto* friendsScreen = Find<FriendsScreen>(client);
    auto* requests = dynamic_cast<HUDFriendsRequestsGroup*>(friendsScreen->playerGroups[1].Get());
    // The cast gives null if the second group is of another kind, so both that and an empty list
    // are ruled out before entry 0 is pressed.
    ASSERT_TRUE(requests && !requests->friendRequestsEntries.empty());
    requests->friendRequestsEntries[0]->acceptButton->Press();
    ASSERT_TRUE(client.StepUntil([] {
        // The list may not be loaded yet. Testing it before its size makes an early poll wait
        // instead of reading a missing value.
        const auto& list = LiveService::Instance()->GetFriends();
        return list && list->size() == 3;
    }));
    client.StepFrames(10);
    testsupport::WriteScreenshot("newcomer_5_friend_accepted");

    // A party formed with a second client.
    menu->ChangeScreen(MainMenuWidget::kPartyScreen);
    auto* party = Find<PartyScreen>(client);
    ASSERT_TRUE(client.StepUntil([&] { return party->partyData.has_value(); }));
    const std::string key = party->partyData->key;
    // Bo is a bare socket, not a full client. His connection is awaited by pumping this queue
    // rather than by stepping Ann's frames, and the queue is declared first so that it outlives
    // him.
    testsupport::PumpQueue q;
    web::SocketIoClient bo(web::IoRuntime::Shared(), q.Poster(), gateway.HttpBase() + "/gateway/");
    bool up = false;
    bo.OnConnect([&] { up = true; });
    bo.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return up; }));
    // The order matters: the session is opened, Bo is identified, and only then does he join by
    // the key of Ann's party. No reply is awaited here; Ann's party growing to two players
    // confirms all three.
    bo.Emit("startSession", json::array({"linux", "1.0.0"}));
    bo.Emit("login", json::array({kBoKey}));
    bo.Emit("joinParty", json::array({key}));
    ASSERT_TRUE(client.StepUntil([&] { return party->partyData && party->partyData->players.size() == 2; }));
    client.StepFrames(20);
    EXPECT_TRUE(party->inPartyPlayText->GetGameObject().ActiveSelf());
    // The slot shows the bare name, without the "#4242" that the full username carries.
    EXPECT_EQ(party->partySlots[0]->username->GetText(), "Ann");
    // Bo has not chosen a friend code yet: his slot keeps the invite look.
    EXPECT_EQ(party->partySlots[1]->username->GetText(), "Invite");
    testsupport::WriteScreenshot("newcomer_6_party");

    // Play: matchmaking, the server assignment, the match server, the lobby.
    ShowPopupEvent play;
    play.popupType = PopupType::MatchmakingOptions;
    RaiseEvent(play);
    client.StepFrames(20);
    auto* options2 = Find<SearchMatchmakingPopup>(client);
    ASSERT_NE(options2, nullptr);
    testsupport::WriteScreenshot("newcomer_7_play");
    options2->OnTriggerMatchmaking();
    ASSERT_TRUE(client.ReachScene("GameScene", std::chrono::seconds(30))) << "stuck at " << client.SettledScene();
    // Reaching the scene is the client's view; this asks the match server as well. One connection
    // is enough, since Bo never leaves the gateway.
    EXPECT_TRUE(match.WaitForConnections(1, std::chrono::seconds(10)));
    client.StepFrames(20);
    testsupport::WriteScreenshot("newcomer_8_lobby");
    // Bo stays connected until here, so the party is still whole while Ann goes through
    // matchmaking.
    bo.Close();
}

}  // namespace
