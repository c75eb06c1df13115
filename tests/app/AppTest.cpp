// The application service in a booted client against the loopback backend: its start-up order,
// its quit hook and the host-bridge entry points.
#include "core/App.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HostBridge.h"
#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/input/InputService.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "platform/engine/Log.h"
#include "tests/integration/ClientUnderTest.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "ui/PopupRequests.h"
#include "world/InteractableService.h"

namespace {

constexpr const char* kGameData = "/api/data/game";
constexpr const char* kSession = "/api/session/start";
// A complete user record; its key is the one the login tests below expect to see or send.
constexpr const char* kAnn =
    R"({"id": 42, "key": "uk-7f3c9a2e5b814d60a1c2", "name": "Ann", "friend_code": "Ann#4242", "coins": 5000, "gems": 12})";

// Gives each test its own backend and a client whose hooks write down what the app asks of them.
// The backend has to run before Boot, because the client's options are built from its domain.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.Start()); }

    // Boots a client with hooks recording into `calls`, and waits for the main menu.
    void Boot(const std::function<void(engine::Engine&)>& prepare = {}) {
        client.emplace(itest::LoopbackOptions(backend.Domain(), itest::kNoGateway), std::string(),
                       [this, prepare](engine::Engine& e) {
                           // The hooks are set in the callback handed to the client's constructor,
                           // so they are in place before ReachScene drives the start-up they
                           // record.
                           AppHooks& hooks = App::Hooks(e);
                           hooks.configureLogin = [this](const std::string& uri, const std::string& platform,
                                                         const std::vector<std::string>& providers) {
                               calls.push_back("login");
                               baseUri = uri;
                               loginPlatform = platform;
                               loginProviders = providers;
                           };
                           hooks.initPurchases = [this] { calls.push_back("purchases"); };
                           hooks.initMusic = [this] { calls.push_back("music"); };
                           hooks.initPresence = [this] { calls.push_back("presence"); };
                           hooks.initInteractables = [this] { calls.push_back("interactables"); };
                           hooks.onUserKeyObtained = [this](const std::string& key) { keysObtained.push_back(key); };
                           // Runs last, so a test can add hooks or replace the ones above.
                           if (prepare) prepare(e);
                       });
        ASSERT_TRUE(client->ReachScene(App::kMainMenuScene)) << "stuck at " << client->SettledScene();
        client->StepFrames(5);
    }
    // Counts from the start of the backend, so the tests take a baseline after Boot and compare
    // against that.
    size_t GameDataFetches() const { return backend.CountRequests(kGameData); }

    standin::BackendStandIn backend;
    std::vector<std::string> calls;
    std::string baseUri, loginPlatform;
    std::vector<std::string> loginProviders;
    std::vector<std::string> keysObtained;
    // Declared last and therefore destroyed first, while the backend and the vectors that the
    // hooks write to still exist.
    std::optional<itest::ClientUnderTest> client;
};

TEST_F(AppTest, StartsServicesInOrderOnce) {
    Boot();
    // Comparing the whole list checks order and count at once: a service started twice would make
    // it longer.
    EXPECT_EQ(calls, (std::vector<std::string>{"login", "purchases", "presence", "music", "interactables"}));
    EXPECT_EQ(loginProviders,
              (std::vector<std::string>{"DiscordProvider", "ZeltProvider", "FacebookProvider", "GoogleProvider"}));
    EXPECT_EQ(baseUri, "http://" + backend.Domain());
    EXPECT_EQ(loginPlatform, ApiService::Instance()->GetPlatform());
    EXPECT_EQ(client->Engine().TargetFrameRate(), App::kTargetFrameRate);
    EXPECT_NE(client->Engine().FindObjectOfType<InteractableService>(true), nullptr);
    EXPECT_NE(client->Engine().FindObjectOfType<InputService>(true), nullptr);
    ASSERT_NE(App::Instance()->GetDispatcher(), nullptr);

    // A second Init (a second wrapper) starts nothing again.
    App::Instance()->Init();
    // Gives a repeated start time to show itself, in the hook list or as a second session request.
    client->StepFrames(30);
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(backend.CountRequests(kSession), 1u);
}

// Does without the fixture because the client has to be destroyed inside the loop, once with a
// match client reported and once without.
TEST(AppQuit, DisconnectsTheMatchClientOnlyWhenOneExists) {
    for (bool hasClient : {false, true}) {
        SCOPED_TRACE(hasClient);
        standin::BackendStandIn backend;
        ASSERT_TRUE(backend.Start());
        // Lives outside the inner block, since the hook raises it while the client is being torn
        // down and it is read afterwards.
        int disconnects = 0;
        {
            itest::ClientUnderTest client(itest::LoopbackOptions(backend.Domain(), itest::kNoGateway), std::string(),
                                          [&](engine::Engine& e) {
                                              App::Hooks(e).hasGameClient = [hasClient] { return hasClient; };
                                              App::Hooks(e).disconnectGameClient = [&] { ++disconnects; };
                                          });
            // The main menu is not needed here; it is enough that the app has started.
            ASSERT_TRUE(client.StepUntil([&] { return client.StartedApp() != nullptr; }));
            client.StepFrames(2);
            // Still 0 while the client runs, so the count checked after the block can only come
            // from its shutdown.
            EXPECT_EQ(disconnects, 0);
        }
        EXPECT_EQ(disconnects, hasClient ? 1 : 0);
    }
}

TEST_F(AppTest, SetUserDataSignsInOutOrFailsWithoutChange) {
    Boot();
    App& app = *App::Instance();
    UserService& users = *UserService::Instance();
    const size_t fetchesBefore = GameDataFetches();

    ASSERT_TRUE(HostBridge::Call(app, "SetUserData", kAnn));
    EXPECT_EQ(users.GetUserName(), "Ann");
    EXPECT_TRUE(StorageManager::Instance()->Has(StorageKeys::User));
    // Signing in triggers exactly one fetch of the game data, which arrives some frames later.
    ASSERT_TRUE(client->StepUntil([&] { return GameDataFetches() == fetchesBefore + 1; }));

    // Unreadable records fail the call and leave the user in place, with no fetch.
    for (const char* bad : {"{", "[1,2]", R"({"id": "seven"})", "null"}) {
        SCOPED_TRACE(bad);
        // The inputs fail in different ways: the first is cut off, the array and null are valid
        // JSON but no record, and the remaining one has text where the id should be a number.
        EXPECT_FALSE(HostBridge::Call(app, "SetUserData", bad));
        EXPECT_EQ(users.GetUserName(), "Ann");
    }
    // One character over the limit.
    EXPECT_FALSE(HostBridge::Call(app, "SetUserData", std::string(App::kMaxUserJson + 1, ' ')));
    client->StepFrames(30);
    // Still only the fetch from Ann's sign-in, after 30 frames in which a late one would have been
    // counted.
    EXPECT_EQ(GameDataFetches(), fetchesBefore + 1);

    // Signing out succeeds as a call and also removes the stored user.
    ASSERT_TRUE(HostBridge::Call(app, "SetUserData", ""));
    EXPECT_FALSE(users.IsLoggedIn());
    EXPECT_FALSE(StorageManager::Instance()->Has(StorageKeys::User));
}

// With the flag set, the record serves only to pass its key to onUserKeyObtained: no user is
// signed in and no game data is fetched.
TEST_F(AppTest, SetUserDataDuringAProviderLoginGoesToTheLoginServiceOnly) {
    Boot();
    App& app = *App::Instance();
    const size_t fetchesBefore = GameDataFetches();
    app.SetShouldSendToLoginService(true);
    ASSERT_TRUE(HostBridge::Call(app, "SetUserData", kAnn));
    client->StepFrames(30);
    // The hook receives the bare key, once, and not the whole record.
    EXPECT_EQ(keysObtained, (std::vector<std::string>{"uk-7f3c9a2e5b814d60a1c2"}));
    EXPECT_FALSE(UserService::Instance()->IsLoggedIn());
    EXPECT_EQ(GameDataFetches(), fetchesBefore);
}

TEST_F(AppTest, SetUserDataInsideTheDiscordEmbedAsksForALogin) {
    Boot();
    App& app = *App::Instance();
    int loginPopups = 0;
    EventManager::Instance()->Subscribe<PopupLoginEvent>([&](const PopupLoginEvent& e) {
        EXPECT_EQ(e.popupType, PopupType::Login);
        EXPECT_TRUE(e.triggerDiscord) << "inside the embed the login goes through Discord";
        ++loginPopups;
    });
    // The embed flag has to be set before SetUserData, whose outcome here depends on it.
    ASSERT_TRUE(HostBridge::Call(app, "SetIsInDiscordEmbed", "1"));
    ASSERT_TRUE(HostBridge::Call(app, "SetUserData", ""));
    // No frame is stepped in between, so the popup must be requested during the call itself.
    EXPECT_EQ(loginPopups, 1);
}

TEST_F(AppTest, PlainEntryPointsStoreTheirArgument) {
    Boot();
    App& app = *App::Instance();
    struct Case {
        const char* line;
        bool ok;
        std::function<bool()> holds;
    };
    // The rows share one app and run in order, so some build on the row before: after "1" is
    // stored, the two rejected calls must leave the flag on. "2" is accepted but turns it off.
    // Arguments with a space, such as "Firefox 120", arrive whole.
    const std::vector<Case> cases = {
        {"SetIsInDiscordEmbed 1", true, [&] { return app.IsInDiscordEmbed(); }},
        {"SetIsInDiscordEmbed 2", true, [&] { return !app.IsInDiscordEmbed(); }},
        {"SetIsInDiscordEmbed 1", true, [&] { return app.IsInDiscordEmbed(); }},
        {"SetIsInDiscordEmbed one", false, [&] { return app.IsInDiscordEmbed(); }},
        {"SetIsInDiscordEmbed", false, [&] { return app.IsInDiscordEmbed(); }},
        {"SetBrowser Firefox 120", true, [] { return ApiService::Instance()->GetBrowser() == "Firefox 120"; }},
        {"OnJoinWithPartyKey pk-1", true, [&] { return app.GetJoinPartyKey() == "pk-1"; }},
        {"OnJoinWithShareCode ABCD", true, [&] { return app.GetJoinShareCode() == "ABCD"; }},
        {"OnDiscordNameUpdated Night Owl", true,
         [] { return StorageManager::Instance()->GetString(StorageKeys::GuestUserName, "") == "Night Owl"; }},
        {"NoSuchEntry x", false, [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(static_cast<bool>(HostBridge::CallLine(app, c.line)), c.ok);
        // Checked for rejected lines too, where it shows that the earlier value survived.
        EXPECT_TRUE(c.holds());
    }
}

// Follows a Discord token through both stages: the login hook trades it for a user key, then the
// app verifies that key with the backend. The cases cover success, a key that fails verification
// and a login refused outright.
TEST_F(AppTest, DiscordTokenLogsInAndVerifiesTheUser) {
    struct Case {
        const char* name;
        std::optional<std::string> key;  // nothing: the login fails
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"known key", std::string("uk-7f3c9a2e5b814d60a1c2"), nullptr},
        {"unknown key", std::string("uk-nobody"), "Login attempt failed during verification"},
        {"login refused", std::nullopt, "Login attempt failed: denied"},
    };
    // The hook reads this when it is called, so one booted client serves all the cases.
    std::optional<Case> current;
    std::vector<std::string> tokens;
    Boot([&](engine::Engine& e) {
        App::Hooks(e).loginWithDiscord = [&](const std::string& token, AppHooks::OnUserKey ok,
                                             AppHooks::OnFailure fail) {
            tokens.push_back(token);
            if (current->key)
                ok(*current->key);
            else
                fail("denied");
        };
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current = c;
        // The first case leaves Ann signed in; without this the later checks for no login would
        // fail on her session.
        UserService::Instance()->LogoutUser(false);
        // One capture per case, opened before the call so that it is there when the message is
        // logged.
        engine::LogCapture capture;
        ASSERT_TRUE(HostBridge::Call(*App::Instance(), "OnDiscordAccessTokenUpdated", "tok-1"));
        if (c.logged) {
            // Waits for the message first, because verification takes a round trip; checking the
            // login state at once would prove nothing.
            EXPECT_TRUE(client->StepUntil([&] { return capture.Contains(c.logged); }, std::chrono::seconds(30)));
            EXPECT_FALSE(UserService::Instance()->IsLoggedIn());
        } else {
            EXPECT_TRUE(
                client->StepUntil([] { return UserService::Instance()->IsLoggedIn(); }, std::chrono::seconds(30)));
            EXPECT_EQ(UserService::Instance()->GetUserName(), "Ann");
        }
    }
    // One token for each case: the hook ran once per call, with no retry after a failure.
    EXPECT_EQ(tokens.size(), cases.size());
}

}  // namespace
