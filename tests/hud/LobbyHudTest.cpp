// The lobby's controls beside its panel: the guest's login reminder, the share-code copy, the
// leave button and the friends panel.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/CopyAndPasteService.h"
#include "core/EventManager.h"
#include "core/localization/LocalizationLanguageChangeEvent.h"
#include "frontend/HUDFriendEntryLobby.h"
#include "hud/HUDLoginPrompt.h"
#include "frontend/LobbyFriendsWidget.h"
#include "hud/HUDCopyLobbyCodeToClipboard.h"
#include "hud/HUDLeaveMatch.h"
#include "hud/InGameHints.h"
#include "hud/HUDStateLobbyWidget.h"
#include "online/ApiService.h"
#include "online/LiveServiceEvents.h"
#include "online/UserService.h"
#include "platform/engine/Transform.h"
#include "tests/hud/HudScreens.h"
#include "tests/support/LayoutCheck.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessage.h"

namespace {

using hudtest::GameScreen;

// Adds the players first, then the settings and the share code, and enters the Lobby state last,
// so the widgets meet that state with the match already filled. Ids run from 1, and id 1 is Ann,
// the local player: Lobby(s, 3) gives Ann, P2 and P3. Keep players below 255, because the uint8_t
// id would wrap to 0 and the loop would never end.
void Lobby(GameScreen& s, int players) {
    for (uint8_t id = 1; id <= players; ++id)
        s.match->AddPlayer(id, id == 1 ? "Ann" : "P" + std::to_string(id), id == 1);
    s.Configure();
    s.Runner().OnShareCodeUpdated("K7Q2ZP");
    s.State(GameState::Lobby);
}

// Hands UserService a ready-made user, with no login request. The tests call it before Lobby(), so
// the user is already known when the lobby state begins.
void SignIn() {
    ApiUser user;
    user.id = 7;
    user.key = "uk-test";
    user.friend_code = "Ann#4242";
    UserService::Instance()->SetUser(user, true);
}

// Steps frames until the condition holds, up to a minute of game time.
bool Until(GameScreen& s, const std::function<bool()>& done) {
    // The condition is tried before each frame, so one that already holds costs no time. 3600
    // frames at 1/60 s make the minute.
    for (int i = 0; i < 3600 && !done(); ++i) s.Frames(1);
    // Asks once more, so a condition that comes true on the very last frame still counts. This
    // means done() can run again after it has held and must give the same answer without side
    // effects.
    return done();
}

// The notification the lobby widget keeps for its friends button, or null when there is no entry
// or the entry is empty. It looks up with find, so asking never adds an entry to the widget's own
// map.
engine::GameObject* Badge(GameScreen& s) {
    auto* lobby = s.Find<HUDStateLobbyWidget>();
    auto it = lobby->activeButtonNotifications.find(lobby->friendsScreenButton.Get());
    if (it == lobby->activeButtonNotifications.end() || !it->second) return nullptr;
    return &it->second->GetGameObject();
}

// Both cases run the same clock, and only the login differs: the guest gets the prompt and the
// badge on the friends button, the logged-in user neither.
TEST(LobbyHud, AGuestIsRemindedToLogInAfterFiveSeconds) {
    struct Case {
        const char* what;
        bool loggedIn;
    };
    for (const Case c : {Case{"guest", false}, Case{"logged in", true}}) {
        SCOPED_TRACE(c.what);
        GameScreen s;
        if (c.loggedIn) SignIn();
        Lobby(s, 3);
        auto* prompt = s.Find<HUDLoginPrompt>();
        ASSERT_NE(prompt, nullptr);
        s.Frames(60 * 4);  // four seconds: not yet
        EXPECT_FALSE(prompt->IsVisible());
        // 240 + 70 = 310 frames, about 5.17 s, which leaves a small margin over the five seconds
        // for the prompt to appear.
        s.Frames(70);  // past five seconds
        EXPECT_EQ(prompt->IsVisible(), !c.loggedIn);
        // The badge may be missing altogether or exist inside a hidden parent. Both count as not
        // shown, hence the null test before ActiveInHierarchy.
        engine::GameObject* badge = Badge(s);
        EXPECT_EQ(badge != nullptr && badge->ActiveInHierarchy(), !c.loggedIn);
        if (c.loggedIn) continue;
        // Half a second more, so the picture is not taken on the frames where the prompt has just
        // appeared.
        s.Frames(30);
        std::string error;
        ASSERT_TRUE(s.Shot("game_lobby_login_prompt.png", &error)) << error;
    }
}

// The reminder's message, its buttons and the lobby around it in each language and at both
// window sizes: nothing overlaps, cuts into the message or runs out of its place.
TEST(LobbyHud, TheLoginReminderFitsInEachLanguage) {
    // Each window size gets a scene of its own, while the languages are switched inside that one
    // scene, so every language also has to replace the texts of the one before.
    for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        GameScreen s({}, false, {}, width, height);
        Lobby(s, 3);
        auto* prompt = s.Find<HUDLoginPrompt>();
        ASSERT_TRUE(Until(s, [&] { return prompt->IsVisible(); }));
        struct Language {
            const char* code;
            const char* waitHint;  // the lobby's hints in that language
            const char* cosmeticsHint;
        };
        // These are the exact texts expected on screen. Rewording a hint in the game's
        // translations means changing it here too.
        const Language languages[] = {
            {"EN", "The leader starts once enough players join. Move with W A S D or the arrows",
             "Walk up to the wardrobe and press E to change your look while you wait"},
            {"PT", "O líder começa quando jogadores suficientes entrarem. Mova-se com W A S D ou as setas",
             "Vá até o guarda-roupa e aperte E para mudar seu visual enquanto espera"},
            {"ES", "El líder empieza cuando se unen suficientes jugadores. Muévete con W A S D o las flechas",
             "Acércate al armario y pulsa E para cambiar tu aspecto mientras esperas"},
            {"KO", "충분한 플레이어가 모이면 리더가 시작합니다. W A S D 또는 방향키로 이동하세요",
             "옷장으로 걸어가 E를 눌러 기다리는 동안 모습을 바꾸세요"},
        };
        for (const auto& [language, waitHint, cosmeticsHint] : languages) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(width) + "x" + std::to_string(height));
            LocalizationLanguageChangeEvent change;
            change.languageName = language;
            // Raised on the bus with the reminder already open, so the labels must follow the
            // event and not just pick their language when they are built.
            EventManager::Instance()->Trigger(change);
            s.Frames(30);
            testsupport::LayoutCheckOptions options;
            options.width = width;
            options.height = height;
            const auto faults = testsupport::CheckLayout(s.e, options);
            EXPECT_TRUE(faults.empty()) << testsupport::Describe(faults);
            // The hints' bubble speaks the language too.
            auto* hints = s.e.FindObjectOfType<LobbyHints>();
            ASSERT_NE(hints, nullptr);
            // Counts the active steps. The loop skips inactive ones, so without the count a bubble
            // with no step showing would pass with no text compared.
            int shown = 0;
            for (const auto& [step, expected] :
                 {std::pair{"WaitLeader", waitHint}, std::pair{"Cosmetics", cosmeticsHint}}) {
                engine::Transform* t = hints->GetTransform().Find(step);
                ASSERT_NE(t, nullptr) << step;
                if (!t->GetGameObject().ActiveInHierarchy()) continue;
                ++shown;
                EXPECT_EQ(t->Find("Text")->GetGameObject().GetComponent<ui::Text>()->GetText(), expected) << step;
            }
            EXPECT_EQ(shown, 1) << "one hint at a time";
            // Nothing the lobby shows besides (the hints' bubble) covers the reminder's buttons.
            for (ui::Button* button : {prompt->loginButton.Get(), prompt->closeButton.Get()}) {
                ASSERT_NE(button, nullptr);
                // Corners 0 and 2 are opposite, so their midpoint is the button's centre: (100,
                // 200) and (300, 260) give (200, 230). The raycast from there returns the objects
                // under that point, and the first is the one a click would meet.
                const auto c = button->GetGameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
                const auto hits =
                    ui::EventSystem::Current()->RaycastAll({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
                ASSERT_FALSE(hits.empty());
                engine::GameObject* top = hits.front().gameObject.Get();
                bool own = false;
                // The topmost hit may be a child of the button, such as its label, so the walk
                // goes up through the parents and accepts the button anywhere on the way. With no
                // object in the hit the loop does not run and own stays false.
                for (engine::Transform* t = top ? &top->GetTransform() : nullptr; t; t = t->Parent())
                    own = own || &t->GetGameObject() == &button->GetGameObject();
                EXPECT_TRUE(own) << button->GetGameObject().Name() << " is covered by " << (top ? top->Name() : "");
            }
        }
        std::string error;
        ASSERT_TRUE(s.Shot("game_lobby_login_prompt_" + std::to_string(width) + ".png", &error)) << error;
        // The loop ends on Korean, so English is put back before this screen goes away and the
        // next size is built.
        LocalizationLanguageChangeEvent english;
        english.languageName = "EN";
        EventManager::Instance()->Trigger(english);
    }
}

// Either button must end the reminder in the same way. The test waits for two moments: the copy
// taking off once the prompt is hidden, and its landing, when fakeButtonAnimation is null again.
// What the prompt moved or hid for the flight must then be back as it was.
TEST(LobbyHud, ClosingTheReminderFliesTheCopyAndPutsTheButtonsBack) {
    for (const char* button : {"CloseButton", "LoginButton"}) {
        SCOPED_TRACE(button);
        GameScreen s;
        Lobby(s, 3);
        auto* prompt = s.Find<HUDLoginPrompt>();
        ASSERT_TRUE(Until(s, [&] { return prompt->IsVisible(); }));
        s.Frames(30);
        // One side is a std::string, so this compares the text and not two pointers.
        ui::Button* pressed =
            button == std::string("CloseButton") ? prompt->closeButton.Get() : prompt->loginButton.Get();
        ASSERT_NE(pressed, nullptr);
        pressed->Press();
        // Both halves are needed: the animation is also null before the flight starts, so waiting
        // for null alone would pass at once.
        ASSERT_TRUE(Until(s, [&] { return !prompt->IsVisible() && prompt->fakeButtonAnimation != nullptr; }))
            << "the copy takes off once hidden";
        // During the flight the copy stands in for the login button, so only one of the two is
        // active. After landing it is the other way round.
        EXPECT_TRUE(prompt->fakeButton->GetGameObject().ActiveSelf());
        EXPECT_FALSE(prompt->loginButton->GetGameObject().ActiveSelf());
        ASSERT_TRUE(Until(s, [&] { return prompt->fakeButtonAnimation == nullptr; })) << "the flight lands";
        EXPECT_FALSE(prompt->GetGameObject().ActiveSelf());
        EXPECT_TRUE(prompt->loginButton->GetGameObject().ActiveSelf());
        EXPECT_FALSE(prompt->fakeButton->GetGameObject().ActiveSelf());
        // Parent, anchored position and sibling index are compared with the values the prompt
        // itself recorded. A copy left under another parent or in another order would be out of
        // place the next time the reminder opens.
        EXPECT_EQ(prompt->fakeButton->GetTransform().Parent(), &prompt->GetTransform());
        EXPECT_EQ(prompt->fakeButton->AnchoredPosition(), prompt->initialFakeButtonAnchoredPosition);
        EXPECT_EQ(prompt->fakeButton->GetSiblingIndex(), prompt->initialFakeButtonSiblingIndex);
        EXPECT_EQ(prompt->fakeButtonAnimation, nullptr);
    }
}

// What is copied depends on where the client runs: outside the embed a link built from the REST
// client's scheme and domain, inside it the bare code.
TEST(LobbyHud, TheShareCodeCopiesAJoinLink) {
    struct Case {
        const char* what;
        const char* code;
        bool embed;
        const char* copied;  // null: nothing copied
    };
    const Case cases[] = {
        {"a join link", "K7Q2ZP", false, "https://api.example.net/?K7Q2ZP"},
        {"the bare code in the embed", "K7Q2ZP", true, "K7Q2ZP"},
        {"no code yet", "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The backend's address as the REST client has it.
        GameScreen s({}, false, [](engine::Engine& e) {
            // Set in the prepare callback, which runs before the scene is built, so the address is
            // in place for whatever the scene creates.
            ApiService::Settings(e).scheme = "https";
            ApiService::Settings(e).domainOverride = "api.example.net";
        });
        Lobby(s, 2);
        // Lobby() has already set a code, so this replaces it with the one from the case.
        s.Runner().OnShareCodeUpdated(c.code);
        App::Instance()->SetIsInDiscordEmbed(c.embed ? 1 : 0);
        // A marker that shows whether anything was copied. When the case expects nothing, the
        // clipboard must still hold this word at the end.
        CopyAndPasteService::Instance()->CopyToClipboard("before");
        s.Frames(2);
        auto* copy = s.Find<HUDCopyLobbyCodeToClipboard>();
        ASSERT_NE(copy, nullptr);
        if (*c.code) {
            ASSERT_NE(copy->lobbyCode.Get(), nullptr);
            copy->lobbyCode->Press();
        } else {
            copy->ClopyToClipboard();  // the box is hidden without a code
        }
        s.Frames(2);
        EXPECT_EQ(CopyAndPasteService::Instance()->PasteFromClipboard(), c.copied ? c.copied : "before");
    }
}

// Pressing the button must only raise a request for a confirmation popup. The test listens on the
// bus and checks the request's content, and never calls onConfirm, so the match is not left.
TEST(LobbyHud, LeavingAsksFirst) {
    GameScreen s;
    Lobby(s, 2);
    std::vector<PopupConfirmationEvent> asked;
    EventManager::Instance()->Subscribe<PopupConfirmationEvent>(
        [&](const PopupConfirmationEvent& e) { asked.push_back(e); });
    s.Frames(2);
    auto* leave = s.Find<HUDLeaveMatch>();
    ASSERT_NE(leave, nullptr);
    ASSERT_NE(leave->leaveButton.Get(), nullptr);
    leave->leaveButton->Press();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].popupType, PopupType::Confirmation);
    EXPECT_EQ(asked[0].confirmButtonText, "Yes");
    EXPECT_EQ(asked[0].cancelButtonText, "Cancel");
    EXPECT_EQ(asked[0].description, "Do you want to leave?");
    EXPECT_TRUE(asked[0].title.empty());
    // Yes has an action attached, while Cancel has none to run.
    EXPECT_TRUE(static_cast<bool>(asked[0].onConfirm));
    EXPECT_FALSE(static_cast<bool>(asked[0].onCancel));
}

// The panel is opened first and its lists arrive afterwards through the same bus, so this also
// covers a panel that fills while it is open.
TEST(LobbyHud, TheFriendsButtonOpensTheFriendsPanel) {
    GameScreen s;
    SignIn();
    Lobby(s, 2);
    s.Frames(5);
    auto* panel = s.Find<LobbyFriendsWidget>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_NE(panel->playersList.Get(), nullptr);
    auto* lobby = s.Find<HUDStateLobbyWidget>();
    auto* button = lobby->friendsScreenButton->GetGameObject().GetComponent<ui::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    // The test raises the friends and requests events itself in place of the live service, with
    // one friend online and one offline.
    LiveFriendsUpdatedEvent friends;
    friends.friends =
        std::vector<ApiFriend>{{"11", "Bo#1111", "Bo", "", "online"}, {"12", "Cy#2222", "Cy", "", "offline"}};
    RaiseEvent(friends);
    // An empty request list, so the two rows counted below can only be Bo and Cy.
    LiveFriendRequestsUpdatedEvent requests;
    requests.friendRequests = std::vector<ApiFriendRequest>{};
    RaiseEvent(requests);
    s.Frames(30);
    ASSERT_TRUE(panel->IsVisible());
    std::vector<HUDFriendEntryLobby*> rows;
    // The search includes inactive objects, so rows that are present but switched off have to be
    // filtered out before counting.
    for (auto* r : s.e.FindObjectsOfType<HUDFriendEntryLobby>(true))
        if (r->GetGameObject().ActiveSelf()) rows.push_back(r);
    ASSERT_EQ(rows.size(), 2u);
    // Bo is online and has an invite button, Cy is offline and has none.
    for (HUDFriendEntryLobby* row : rows) {
        ASSERT_NE(row->inviteButton.Get(), nullptr);
        EXPECT_EQ(row->inviteButton->GetGameObject().ActiveSelf(), row->apiFriend->status == "online")
            << row->apiFriend->name;
    }
    std::string error;
    ASSERT_TRUE(s.Shot("game_lobby_friends.png", &error)) << error;

    // Inviting the online friend twice while the toast shows sends one invitation.
    HUDFriendEntryLobby* online = rows[0]->apiFriend->status == "online" ? rows[0] : rows[1];
    // Passing false leaves inactive popups out, so only toasts on screen are counted.
    auto toasts = [&] { return s.e.FindObjectsOfType<PopupMessage>(false).size(); };
    // Taken as a baseline, so a toast that is already up does not upset the count.
    const size_t before = toasts();
    online->inviteButton->Press();
    s.Frames(2);
    // The row keeps hold of its toast. The second press comes while that reference is still set
    // and must add no other, so the count ends exactly one above the baseline.
    EXPECT_NE(online->invitePopupMessage.Get(), nullptr);
    online->inviteButton->Press();
    s.Frames(2);
    EXPECT_EQ(toasts(), before + 1);
}

}  // namespace
