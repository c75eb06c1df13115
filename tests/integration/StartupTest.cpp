// A fresh client against the loopback backend and gateway: one application service, one start-up,
// one session request, the gateway's session messages, the main menu once.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/AppSession.h"
#include "core/App.h"
#include "core/data/DataService.h"
#include "core/data/GameDataUpdatedEvent.h"
#include "online/ShopDataUpdatedEvent.h"
#include "online/ApiService.h"
#include "online/ShopService.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"

namespace {

constexpr const char* kSession = "/api/session/start";
constexpr const char* kGameData = "/api/data/game";
constexpr const char* kShop = "/api/shop/available";

// A message without an "event" field still takes a place, as an empty string, so it makes the
// comparison of the first names fail instead of being skipped over.
std::vector<std::string> EventNames(const nlohmann::json& received) {
    std::vector<std::string> names;
    for (const auto& r : received) names.push_back(r.value("event", ""));
    return names;
}

TEST(ClientStartup, FreshStartReachesMainMenuOnceAndGreetsTheGateway) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    // Port 0 lets the system pick a free port, so the address has to be read from HttpBase() once
    // the gateway has started.
    testsupport::NodeStandin gateway("server.js", {"--port", "0"});
    ASSERT_TRUE(gateway.Started());

    itest::ClientUnderTest client(itest::LoopbackOptions(backend.Domain(), gateway.HttpBase() + "/gateway/"));
    ASSERT_TRUE(client.ReachScene(App::kMainMenuScene)) << "stuck at " << client.SettledScene();
    // Printed for information only; no limit is set on it.
    std::printf("[figure] start to MainMenuScene against loopback stand-ins: %.0f ms\n", client.MillisToMainMenu());

    // Let late answers and deferred work run; nothing may route again.
    client.StepFrames(120);
    EXPECT_EQ(client.SettledScene(), App::kMainMenuScene);
    EXPECT_EQ(client.TimesLoaded(App::kMainMenuScene), 1);
    EXPECT_EQ(client.TimesLoaded(App::kErrorScene), 0);

    engine::Engine& e = client.Engine();
    EXPECT_EQ(e.FindObjectsOfType<App>(true).size(), 1u);
    EXPECT_EQ(backend.CountRequests(kSession), 1u);
    EXPECT_EQ(backend.CountRequests(kGameData), 1u);
    // Shop data may be asked for more than once, unlike the session and the game data, which must
    // be fetched exactly once.
    EXPECT_GE(backend.CountRequests(kShop), 1u);
    EXPECT_FALSE(AppSession::Instance()->HasDataListeners());

    std::vector<std::string> events;
    const auto wanted = std::vector<std::string>{"startSession", "setRegion", "setLanguage"};
    // The client has to keep stepping while the gateway's list is polled. The result is not
    // checked here: if the wait runs out, the size check below fails and also keeps begin() + 3
    // within the vector.
    client.StepUntil([&] {
        events = EventNames(gateway.Received());
        return events.size() >= wanted.size();
    });
    ASSERT_GE(events.size(), wanted.size());
    // Only the first three names and their order are fixed; messages after them are allowed.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 3), wanted);
}

// A file that cannot be opened gives an empty string. For the game data the JSON parse then
// throws; for the shop data the caller checks for it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Game data and shop data answer in either order: the menu comes with the second answer, once.
TEST(ClientStartup, MainMenuWaitsForBothDataSetsInEitherOrder) {
    nlohmann::json game = nlohmann::json::parse(ReadFile(standin::BackendStandIn::DefaultGameDataFile()));
    // The scripted body replaces the whole answer, so the status is added to the plain data file
    // here; the shop file is sent as it stands.
    game["status"] = "success";
    const std::string shop = ReadFile(standin::BackendStandIn::DefaultDataDir() + "/shop.json");
    ASSERT_FALSE(shop.empty());

    struct Case {
        const char* slowPath;
        std::string body;
        // Which data set is expected first: the one that is not slowed down.
        bool gameFirst;
    };
    for (const Case& c : {Case{kGameData, game.dump(), false}, Case{kShop, shop, true}}) {
        SCOPED_TRACE(c.slowPath);
        standin::BackendStandIn backend;
        ASSERT_TRUE(backend.Start());
        // Only one path is delayed, by 400 ms, so the other set arrives first. With kGameData
        // slow, the first entry in order must be "shop".
        backend.Script(c.slowPath, {200, c.body, "application/json", std::chrono::milliseconds(400)});

        itest::ClientUnderTest client(itest::LoopbackOptions(backend.Domain(), itest::kNoGateway));
        std::vector<std::string> order;
        bool bothAtMenu = false;
        EventManager::Instance()->Subscribe<GameDataUpdatedEvent>(
            [&](const GameDataUpdatedEvent&) { order.push_back("game"); });
        EventManager::Instance()->Subscribe<ShopDataUpdatedEvent>(
            [&](const ShopDataUpdatedEvent&) { order.push_back("shop"); });
        // The state is recorded at the moment the menu loads. Checked after ReachScene and the
        // extra frames instead, it could be true even if the menu had come before the second
        // answer.
        client.onSceneLoaded = [&](const std::string& name) {
            if (name == App::kMainMenuScene)
                bothAtMenu = DataService::Instance()->IsDataLoaded() && ShopService::Instance()->IsDataLoaded();
        };
        ASSERT_TRUE(client.ReachScene(App::kMainMenuScene)) << "stuck at " << client.SettledScene();
        client.StepFrames(60);

        // front() on an empty vector is undefined, so this has to stop the test first.
        ASSERT_FALSE(order.empty());
        // Later entries are left open, since an update event may be raised more than once.
        EXPECT_EQ(order.front(), c.gameFirst ? "game" : "shop");
        EXPECT_TRUE(bothAtMenu);
        EXPECT_EQ(client.TimesLoaded(App::kMainMenuScene), 1);
    }
}

// Production keeps the production backend and has no developer console; development points at
// the development backend (unless overridden) and has one.
TEST(ClientStartup, DeveloperConsoleOnlyOutsideProduction) {
    struct Case {
        bool development;
        bool console;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.development ? "development" : "production");
        standin::BackendStandIn backend;
        ASSERT_TRUE(backend.Start());
        ClientOptions options = itest::LoopbackOptions(backend.Domain(), itest::kNoGateway);
        options.development = c.development;
        itest::ClientUnderTest client(options);
        // Waits for the application object only, not for a scene: what is checked below does not
        // depend on reaching the menu.
        ASSERT_TRUE(client.StepUntil([&] { return client.StartedApp() != nullptr; }));
        // Gives objects made in the first frames time to exist. Without it, a missing console in
        // the production case could simply mean that the lookup came too early.
        client.StepFrames(2);
        EXPECT_EQ(client.Engine().Find("Console") != nullptr, c.console);
        EXPECT_EQ(ApiService::Instance()->IsInProd(), !c.development);
        // Both modes are given the loopback domain, and the override has to hold in each of them.
        EXPECT_EQ(ApiService::Instance()->GetDomain(), backend.Domain());
        // Expected in both modes, so it also shows that Find works at this point and that a null
        // "Console" in production is a real absence.
        EXPECT_NE(client.Engine().Find("ProfanityFilter"), nullptr);
    }
}

}  // namespace
