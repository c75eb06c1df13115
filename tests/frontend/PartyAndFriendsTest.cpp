/*
 * Runs the menu's party and friends screens against a gateway process that SetUp starts for each
 * test, and checks both what the widgets show and which events the gateway recorded. SetUp points
 * LiveService at that gateway, waits for the connection, puts a fixed user in place and waits for
 * the friend list, so a test body starts with `menu` found and friends loaded. The tests then open
 * a screen, press or click, pump until the reply has changed some state, and only then read the
 * widgets. The party test adds a second socket client to play the inviting user.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/FriendsScreen.h"
#include "frontend/FrontendPopups.h"
#include "frontend/HUDFriendsGroups.h"
#include "frontend/HUDNotifications.h"
#include "frontend/HUDPartySlot.h"
#include "frontend/MainMenuWidget.h"
#include "frontend/PartyScreen.h"
#include "online/LiveService.h"
#include "online/UserService.h"
#include "platform/web/IoRuntime.h"
#include "platform/web/SocketIoClient.h"
#include "tests/frontend/FrontendTestBed.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/WindowInputKit.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "world/MenuInteractableObject.h"
#include "tests/support/PumpQueue.h"
#include "ui/ConfirmationPopup.h"

namespace {

using nlohmann::json;
const char* kAnnKey = "uk-7f3c9a2e5b814d60a1c2";
const char* kBoKey = "uk-1b6d0e8f2a9c4b37e5f0";

class PartyAndFriendsTest : public fetest::FrontendTestBed {
protected:
    void SetUp() override {
        gw = std::make_unique<testsupport::NodeStandin>("server.js", std::vector<std::string>{"--match-port", "7777"});
        ASSERT_TRUE(gw->Started());
        // Set before the base SetUp runs, so the address is in place by the time the wait for a
        // connection below begins.
        LiveService::Settings(e).gatewayOverride = gw->HttpBase() + "/gateway/";
        FrontendTestBed::SetUp();
        if (auto* notice = Find<AlphaTestPopup>()) notice->Hide(true);
        ASSERT_TRUE(Pump([] { return LiveService::Instance()->IsConnected(); }));
        ApiUser ann;
        // The id and the name are relied on further down: Bo's invitation is addressed to 42, and
        // the first party slot is expected to read "Ann".
        ann.id = 42;
        ann.key = kAnnKey;
        ann.name = "Ann";
        ann.friend_code = "Ann#4242";
        ann.avatar = "avatar-fox";
        UserService::Instance()->SetUser(ann, true);
        // GetFriends is an optional, so this waits for the list to have arrived; an empty list
        // would end the wait too.
        ASSERT_TRUE(Pump([] { return LiveService::Instance()->GetFriends().has_value(); }));
        menu = Find<MainMenuWidget>();
        ASSERT_NE(menu, nullptr);
    }
    // Gives the arguments of each recorded `event`, in the order the gateway lists them, as
    // compact JSON such as ["201"]. A record without arguments adds an empty string, so the size
    // of the result still tells how often the event was sent.
    std::vector<std::string> Sent(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& r : gw->Received())
            if (r.value("event", "") == event) out.push_back(r.contains("args") ? r["args"].dump() : "");
        return out;
    }
    std::unique_ptr<testsupport::NodeStandin> gw;
    MainMenuWidget* menu = nullptr;
};

// The menu's screens, each opened with a click on its button, cover the menu room behind them:
// around where the room's wardrobe lay, nothing of its colour shows.
TEST_F(PartyAndFriendsTest, TheMenusScreensHideTheMenuRoomBehindThem) {
    testsupport::WindowInputKit kit(e);
    ASSERT_TRUE(kit.Ready());
    if (auto* notice = e.FindObjectOfType<AlphaTestPopup>(true)) notice->Hide(true);
    Frames(5);
    MenuInteractableObject* wardrobe = nullptr;
    for (auto* o : e.FindObjectsOfType<MenuInteractableObject>(true))
        if (o->GetGameObject().Name() == "Wardrobe") wardrobe = o;
    ASSERT_NE(wardrobe, nullptr);
    auto* camera = render::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The camera turns the wardrobe's place in the room into a window pixel. It is worked out
    // once, while the room is in view, and the same pixel is read again after each screen has
    // opened.
    const engine::Vector3 at = camera->Projection().WorldToScreenPoint(wardrobe->GetTransform().Position());
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const testsupport::ScreenRegion around{x - 30, y - 30, x + 30, y + 30};
    const render::Pixel before = testsupport::Frame(e).AtScreen(x, y);
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c : {Case{"PartyButton", "PartyScreen"}, Case{"FriendsButton", "FriendsScreen"},
                          Case{"SettingsButton", "SettingsScreen"}}) {
        SCOPED_TRACE(c.screen);
        // The three buttons are looked for on the main screen, so each round returns there before
        // it searches.
        ChangeMainMenuScreen(MainMenuWidget::kMainScreen);
        Frames(30);
        engine::GameObject* button = nullptr;
        // Objects on hidden screens may share the name, so only one that is active in the
        // hierarchy will do.
        for (auto* rt : e.FindObjectsOfType<ui::RectTransform>())
            if (rt->GetGameObject().Name() == c.button && rt->GetGameObject().ActiveInHierarchy())
                button = &rt->GetGameObject();
        ASSERT_NE(button, nullptr);
        // Corners 0 and 2 lie opposite each other, so their average is the centre of the button.
        const auto corners = button->GetComponent<ui::RectTransform>()->GetWorldCorners();
        kit.Click({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        Frames(40);
        auto* menu = UIWidget::FindWidget<MainMenuWidget>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->GetCurrentScreen(), nullptr);
        ASSERT_EQ(menu->GetCurrentScreen()->GetGameObject().Name(), c.screen) << "the click opens the screen";
        const render::Texture& frame =
            testsupport::Frame(e, testsupport::BuildScreenshotPath(std::string(c.screen) + "_over_the_room.png"));
        const render::Pixel after = frame.AtScreen(x, y);
        EXPECT_FALSE(testsupport::Near(before, after, 6)) << "the room still shows through";
        // The single pixel could differ by luck, so the square around it is tested too. It is 60
        // by 60 pixels, so the limit of 0.01 lets about 36 of 3600 keep the old colour.
        EXPECT_LT(testsupport::ShareOf(frame, around, before, 6), 0.01f) << "parts of the room show around the spot";
    }
}

TEST_F(PartyAndFriendsTest, FriendsListedOnlineFirstAndARequestAccepted) {
    menu->ChangeScreen("FriendsScreen");
    auto* screen = Find<FriendsScreen>();
    ASSERT_NE(screen, nullptr);
    Frames(30);
    // Group 0 must be the friends and group 1 the requests; the cast gives null if the screen
    // orders them otherwise.
    auto* friends = dynamic_cast<HUDFriendsGroup*>(screen->playerGroups[0].Get());
    ASSERT_NE(friends, nullptr);
    std::vector<std::string> shown;
    // The list can hold empty references and rows with no friend assigned, so both are skipped
    // before the name is read.
    for (auto& row : friends->friendsEntries)
        if (row.Get() && row->apiFriend) shown.push_back(row->apiFriend->name);
    EXPECT_EQ(shown, (std::vector<std::string>{"Cy", "Bo"}));  // online before offline
    // Only an online friend outside the party can be invited from the row.
    EXPECT_TRUE(friends->friendsEntries[0]->inviteToPartyButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(friends->friendsEntries[1]->inviteToPartyButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(screen->requestsNotifications[0]->notificationsNumber->GetText(), "1");
    EXPECT_FALSE(screen->notLoggedIn->ActiveSelf());
    EXPECT_TRUE(screen->addFriendButton->ActiveSelf());
    testsupport::WriteScreenshot("friends_screen");

    auto* requests = dynamic_cast<HUDFriendsRequestsGroup*>(screen->playerGroups[1].Get());
    ASSERT_NE(requests, nullptr);
    ASSERT_FALSE(requests->friendRequestsEntries.empty());
    requests->friendRequestsEntries[0]->acceptButton->Press();
    // Two friends were listed before, so a size of 3 means the accepted one has been added on the
    // client.
    ASSERT_TRUE(Pump([&] {
        const auto& list = LiveService::Instance()->GetFriends();
        return list && list->size() == 3;
    }));
    // Comparing the whole vector also proves that the press sent the event exactly once. The id
    // travels as a string, not as a number.
    EXPECT_EQ(Sent("acceptFriendRequest"), std::vector<std::string>{R"(["201"])"});
    Frames(5);
    shown.clear();
    for (auto& row : friends->friendsEntries)
        if (row.Get() && row->apiFriend) shown.push_back(row->apiFriend->name);
    // Only the number of rows is checked here; the place of the new friend among them is left
    // open.
    EXPECT_EQ(shown.size(), 3u);

    Open(PopupType::AddFriend);
    Frames(20);
    testsupport::WriteScreenshot("add_friend_popup");
}

TEST_F(PartyAndFriendsTest, APartyFormedFromAnInvitation) {
    menu->ChangeScreen(MainMenuWidget::kPartyScreen);
    auto* screen = Find<PartyScreen>();
    ASSERT_NE(screen, nullptr);
    // The party data is present even while Ann is alone, so its presence says nothing about being
    // in a party with others; the later wait counts the players instead.
    ASSERT_TRUE(Pump([&] { return screen->partyData.has_value(); }));
    Frames(20);
    ASSERT_EQ(screen->partySlots.size(), 4u);
    EXPECT_EQ(screen->partySlots[0]->username->GetText(), "Ann");
    EXPECT_EQ(screen->partySlots[1]->username->GetText(), "Invite");
    EXPECT_FALSE(screen->inPartyPlayText->GetGameObject().ActiveSelf());
    testsupport::WriteScreenshot("party_screen_alone");

    // `popups` gathers the popup requests, so it is emptied first to leave just the one this press
    // makes.
    popups.clear();
    screen->partySlots[1]->slotButton->Press();
    EXPECT_EQ(popups, std::vector<PopupType>{PopupType::InviteToParty});
    Frames(20);
    testsupport::WriteScreenshot("invite_to_party_popup");

    // A second player (Bo) makes a party and invites Ann.
    testsupport::PumpQueue q;
    // Bo's client gets its callbacks through `q`, so the wait for `up` pumps that queue and not
    // the test bed's. `q` is declared first and therefore outlives the client that posts to it.
    web::SocketIoClient bo(web::IoRuntime::Shared(), q.Poster(), gw->HttpBase() + "/gateway/");
    bool up = false;
    bo.OnConnect([&] { up = true; });
    bo.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return up; }));
    // These go out back to back without waiting for replies, so their order carries the meaning:
    // the session, then the login, then the party, and last the invitation to user 42.
    bo.Emit("startSession", json::array({"linux", "1.0.0"}));
    bo.Emit("login", json::array({kBoKey}));
    bo.Emit("createParty");
    bo.Emit("sendPartyInvite", json::array({42}));
    ConfirmationPopup* ask = nullptr;
    ASSERT_TRUE(Pump([&] {
        // The popup object may be found while still hidden, so being visible is part of the
        // condition. `ask` is refreshed on each pass and is used after the wait.
        ask = Find<ConfirmationPopup>();
        return ask && ask->IsVisible();
    }));
    Frames(20);
    testsupport::WriteScreenshot("party_invitation_popup");
    ask->OnConfirmButton();
    ASSERT_TRUE(Pump([&] { return screen->partyData && screen->partyData->players.size() == 2; }));
    Frames(20);
    EXPECT_TRUE(screen->inPartyPlayText->GetGameObject().ActiveSelf());
    // The status may be sent several times, so the last one is compared, and the emptiness check
    // comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(Pump([&] { return !Sent("setStatus").empty() && Sent("setStatus").back() == R"(["inparty"])"; }));
    testsupport::WriteScreenshot("party_screen_two");
    bo.Close();
}

}  // namespace
