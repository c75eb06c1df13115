// Where the client goes when the session or the data cannot be had: the error scene, without a
// hang; and the "401" answer, which signs out and starts the session again a few times.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSession.h"
#include "core/App.h"
#include "core/EventManager.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "online/UserSessionStartedEvent.h"
#include "tests/integration/ClientUnderTest.h"
#include "tests/support/TempDir.h"
#include "tools/standin/backend/BackendStandIn.h"

namespace {

constexpr const char* kSession = "/api/session/start";
constexpr const char* kGameData = "/api/data/game";
constexpr const char* kShop = "/api/shop/available";

// The last field of a Reply is the delay before the answer; it is left empty here, so no wait is
// asked for. StartupTest fills the same field with 400 ms.
standin::BackendStandIn::Reply Json(int status, const std::string& body) {
    return {status, body, "application/json", {}};
}

// A session answer that differs from case to case only in the two flags that keep a client out of
// the menu. dump() without an indent writes no spaces, and the failure test relies on that when it
// searches the body for "maintenance":true.
std::string SessionWith(bool maintenance, bool forceUpdate) {
    // nlohmann turns a braced list into an object when each element is a pair that starts with a
    // string, so every entry here has to stay a key and a value; one odd element would make the
    // level an array.
    nlohmann::json s = {
        {"status", "success"},
        {"config", {{"maintenance", maintenance}, {"force_update", forceUpdate}, {"update_available", false}}},
        {"extra", {{"shop_enabled", true}}}};
    return s.dump();
}

// Returns the first match. The "<absent>" marker keeps a parameter that was not sent apart from
// one sent with an empty value, which the 401 test has to tell apart.
std::string QueryParam(const standin::BackendStandIn::Received& r, const std::string& name) {
    for (const auto& [k, v] : r.queryParams)
        if (k == name) return v;
    return "<absent>";
}

// Keeps the order of backend.Requests(), so the 401 test can read index 0 as the first attempt and
// index 1 as the restart.
std::vector<standin::BackendStandIn::Received> SessionRequests(const standin::BackendStandIn& backend) {
    std::vector<standin::BackendStandIn::Received> out;
    for (auto& r : backend.Requests())
        if (r.path == kSession) out.push_back(r);
    return out;
}

TEST(ClientRouting, SessionAndDataFailuresEndInTheErrorScene) {
    struct Case {
        const char* name;
        // nullopt leaves the backend's own session answer in place, for the cases that fail later
        // or elsewhere.
        std::optional<std::string> session;  // scripted session answer body (200)
        // Takes effect only together with session.
        int sessionStatus = 200;
        bool shopFails = false;
        bool badPackagedData = false;
        bool backendDown = false;
        // Whether the client is expected to get as far as asking for game data. A session that is
        // refused, in maintenance or in need of an update must stop before that. Not checked when
        // the backend is down.
        bool dataFetched = true;
    };
    const std::vector<Case> cases = {
        {"maintenance", SessionWith(true, false), 200, false, false, false, false},
        {"forced update", SessionWith(false, true), 200, false, false, false, false},
        {"session refused", R"({"status":"error","message":"Service unavailable"})", 503, false, false, false, false},
        {"shop data fails", std::nullopt, 200, true, false, false, true},
        {"bad packaged game data", std::nullopt, 200, false, true, false, true},
        {"backend down", std::nullopt, 200, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin::BackendStandIn backend;
        ASSERT_TRUE(backend.Start());
        // Read while the backend still runs; the "backend down" case then stops it, and the client
        // is sent to an address that no longer answers.
        std::string domain = backend.Domain();
        if (c.backendDown) backend.Stop();
        if (c.session) backend.Script(kSession, Json(c.sessionStatus, *c.session));
        if (c.shopFails) backend.Script(kShop, Json(500, R"({"status":"error","message":"broken"})"));

        testsupport::TempDir resources;
        std::string resourceRoot;
        // Game data has two sources, the backend and the packaged file, so both must fail for this
        // case: the first answers 502, the second is JSON cut off after a comma, which cannot be
        // parsed.
        if (c.badPackagedData) {
            backend.Script(kGameData, Json(502, "bad gateway"));
            std::filesystem::create_directories(resources.Path() / "Data/Moltrane-data");
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the client is created.
            std::ofstream(resources.File("Data/Moltrane-data/game.json")) << R"({"maps": [{"id": "not a number"}], )";
            resourceRoot = resources.Path().string();
        }

        // Declared before the client because the listener holds a reference to it; it is destroyed
        // after the client.
        std::vector<UserSessionStartedEvent> started;
        itest::ClientUnderTest client(itest::LoopbackOptions(domain, itest::kNoGateway), resourceRoot,
                                      [&](engine::Engine&) {
                                          EventManager::Instance()->Subscribe<UserSessionStartedEvent>(
                                              [&](const UserSessionStartedEvent& e) { started.push_back(e); });
                                      });
        ASSERT_TRUE(client.ReachScene(App::kErrorScene)) << "stuck at " << client.SettledScene();
        // Another second's worth of frames at 60 per second, so that a late answer that routed
        // again would show up as a different scene or a second load.
        client.StepFrames(60);
        EXPECT_EQ(client.SettledScene(), App::kErrorScene);
        EXPECT_EQ(client.TimesLoaded(App::kMainMenuScene), 0);
        EXPECT_EQ(client.TimesLoaded(App::kErrorScene), 1);
        if (!c.backendDown) {
            EXPECT_EQ(backend.CountRequests(kSession), 1u);
            // Compares "any request at all" with the expectation, so repeated game data requests
            // pass; the session request above must be exactly one, even after the 503.
            EXPECT_EQ(backend.CountRequests(kGameData) > 0, c.dataFetched);
        }
        // The event is required only for answers with status 200. Those two cases set exactly one
        // flag each, so one expectation is the negation of the other: SessionWith(false, true)
        // gives maintenance false and a forced update true.
        if (c.session && c.sessionStatus == 200) {
            ASSERT_EQ(started.size(), 1u);
            const bool maintenance = c.session->find(R"("maintenance":true)") != std::string::npos;
            EXPECT_EQ(started[0].inMaintenanceMode, maintenance);
            EXPECT_EQ(started[0].shouldForceUpdate, !maintenance);
        }
    }
}

// A stored user whose key the backend refuses: signed out, a second session request without a
// key, then the main menu as a guest.
TEST(ClientRouting, Unauthorized401SignsOutAndStartsAgain) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    // Queue answers a single request, so the restart gets the backend's normal session answer.
    // Script, used in the next test, repeats its answer for every request.
    backend.Queue(kSession, Json(401, R"({"status":"error","message":"Unauthorized"})"));

    const std::string storedUser = R"({"id": 7, "key": "uk-stale-key", "name": "Old"})";
    std::optional<itest::ClientUnderTest> client;
    // The user is stored from the set-up callback because the first session request must already
    // carry the stale key.
    client.emplace(itest::LoopbackOptions(backend.Domain(), itest::kNoGateway), std::string(),
                   [&](engine::Engine&) { StorageManager::Instance()->SetString(StorageKeys::User, storedUser); });
    ASSERT_TRUE(client->ReachScene(App::kMainMenuScene)) << "stuck at " << client->SettledScene();

    auto requests = SessionRequests(backend);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(QueryParam(requests[0], "userKey"), "uk-stale-key");
    // Empty, not "<absent>": the restarted request still sends the parameter, without a key.
    EXPECT_EQ(QueryParam(requests[1], "userKey"), "");
    EXPECT_FALSE(StorageManager::Instance()->Has(StorageKeys::User));
    EXPECT_EQ(client->TimesLoaded(App::kErrorScene), 0);
    // One restart did happen; the count is back at zero because the second session succeeded, so a
    // later 401 has the full number of restarts again.
    EXPECT_EQ(AppSession::Instance()->ConsecutiveSessionRestarts(), 0);
}

// A backend that answers "401" every time: a few immediate restarts, then the error scene
// instead of an endless loop.
TEST(ClientRouting, Persistent401GivesUpAfterTheCap) {
    standin::BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    backend.Script(kSession, Json(401, R"({"status":"error","message":"Unauthorized"})"));

    itest::ClientUnderTest client(itest::LoopbackOptions(backend.Domain(), itest::kNoGateway));
    ASSERT_TRUE(client.ReachScene(App::kErrorScene)) << "stuck at " << client.SettledScene();
    // Time for any further restart to show itself after the error scene is up.
    client.StepFrames(300);
    // The first request plus one for each allowed restart: a cap of 3 would give 4 requests.
    EXPECT_EQ(backend.CountRequests(kSession), static_cast<size_t>(1 + AppSession::kMaxSessionRestarts));
    EXPECT_EQ(client.TimesLoaded(App::kErrorScene), 1);
    EXPECT_EQ(backend.CountRequests(kGameData), 0u);
}

}  // namespace
