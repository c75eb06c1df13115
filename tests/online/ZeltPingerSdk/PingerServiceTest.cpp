/*
 * Checks the latency statistics, the node table and the region scan of the pinger, the last
 * against real node processes over plain and secure WebSockets. Settings are filled in through the
 * engine before the service instance is fetched, and a scan then creates one runner for each
 * requested region that has a node. Results come back through callbacks while RunUntil steps the
 * engine in wall-clock time, so a test that waits must keep stepping. Checks that something
 * happens only once run the engine a little longer afterwards, to give a second call the chance to
 * show up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "online/ZeltPingerSdk/PingerService.h"
#include "platform/engine/Engine.h"
#include "platform/web/IoRuntime.h"
#include "platform/web/SocketIoClient.h"
#include "platform/web/TlsContextCache.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/TempDir.h"

using namespace ZeltPingerSdk;
using testsupport::NodeStandin;

namespace {

// Holds the three arguments of a pong handler, in the order the runner passes them.
struct Pong {
    float latency;
    float jitter;
    int outliers;
};

// Steps the engine in real time until pred holds or the time runs out.
template <class Pred>
bool RunUntil(engine::Engine& e, Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    // The predicate is tested before the clock, so a condition that already holds returns true
    // without a step. Some callers pass one that is always false, just to run the engine for a
    // fixed time, and ignore the result.
    auto last = std::chrono::steady_clock::now();
    const auto end = last + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Taken after the sleep, so the step includes it and engine time keeps pace with the wall
        // clock that the node processes live by.
        const auto now = std::chrono::steady_clock::now();
        e.Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
    return true;
}

// A self-signed certificate for localhost: dir/cert.pem and dir/key.pem.
bool MakeLocalhostCertificate(const testsupport::TempDir& dir) {
    // The -nodes option leaves the key without a passphrase, so a server can load it unattended.
    // The subjectAltName is there because TLS clients match the host name against it rather than
    // against the CN. A missing openssl gives a non-zero exit status, hence false.
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
        "subjectAltName=DNS:localhost -keyout " +
        dir.File("key.pem") + " -out " + dir.File("cert.pem") + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace

TEST(PingerRunner, KeepsASixtySampleWindowWithMeanJitterAndOutliers) {
    struct Case {
        std::vector<float> latencies;  // oldest first
        Pong last;
    };
    // These are 61 values, one more than the window holds, so the 500 drops out and 10, 12, ...
    // 10, 12 remain. The signed differences add up to 12 - 10 = 2 over 59 steps, hence a jitter of
    // 2/59. With the 500 kept it would be 488/60, about 8.1, with one outlier.
    std::vector<float> longRun{500.0f};
    for (int i = 0; i < 60; ++i) longRun.push_back(i % 2 ? 12.0f : 10.0f);
    const Case cases[] = {
        {{42}, {42, 0, 0}},                // one valid value: no jitter, no outliers
        {{10, 20, 30}, {30, 10, 2}},       // mean 20: 10 and 30 are each half the mean away
        {{30, 20, 10}, {10, 10, 2}},       // the jitter is the absolute value
        {{20, 20, 26}, {26, 3, 0}},        // mean 22: nothing is half the mean away
        {longRun, {12, 2.0f / 59.0f, 0}},  // the 500 fell out of the window
    };
    for (const auto& c : cases) {
        // Samples go straight in through RecordLatency, so the figures do not depend on a node.
        PingerRunner r(PingerRegion::USEast, "ws://unused", 0);
        std::vector<Pong> got;
        r.AddPongHandler([&](float l, float j, int o) { got.push_back({l, j, o}); });
        for (float l : c.latencies) r.RecordLatency(l);
        // The handler runs once per sample, within the call, so the last entry describes the whole
        // window.
        ASSERT_EQ(got.size(), c.latencies.size());
        EXPECT_FLOAT_EQ(got.back().latency, c.last.latency);
        EXPECT_NEAR(got.back().jitter, c.last.jitter, 1e-4);
        EXPECT_EQ(got.back().outliers, c.last.outliers) << "last " << c.last.latency;
    }
}

TEST(PingerService, RegistersNodesAndRefusesRegionsWithout) {
    engine::Engine e;
    PingerService::Settings(e).nodes = {{PingerRegion::USEast, "127.0.0.1:1/"}, {PingerRegion::Europe, "wss://eu/"}};
    auto* s = PingerService::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Nodes().at(PingerRegion::USEast), std::vector<std::string>{"ws://127.0.0.1:1/"});
    EXPECT_EQ(s->Nodes().at(PingerRegion::Europe), std::vector<std::string>{"wss://eu/"});
    try {
        s->TestRegion(PingerRegion::Oceania, 0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& err) {
        EXPECT_STREQ(err.what(), "No region mapping exists for Oceania");
    }
}

TEST(PingerService, TheFirstRegionToTenPongsWinsOnce) {
    testsupport::TempDir dir;
    ASSERT_TRUE(MakeLocalhostCertificate(dir)) << "openssl could not make a test certificate";
    // The certificate signs itself, so the same file serves as the CA file below. It is made out
    // to localhost, which is why this node's URL must use that name and not 127.0.0.1.
    NodeStandin fast("pinger.js", {"--cert", dir.File("cert.pem"), "--key", dir.File("key.pem")});
    NodeStandin slow("pinger.js", {"--delay", "60"});
    NodeStandin silent("pinger.js", {"--silent"});
    ASSERT_TRUE(fast.Started() && slow.Started() && silent.Started());

    engine::Engine e;
    auto& settings = PingerService::Settings(e);
    settings.nodes = {
        {PingerRegion::USEast, "wss://localhost:" + std::to_string(fast.Port()) + "/"},
        {PingerRegion::Europe, "ws://127.0.0.1:" + std::to_string(slow.Port()) + "/"},
        {PingerRegion::Asia, "ws://127.0.0.1:" + std::to_string(silent.Port()) + "/"},
    };
    settings.webSocket.caFile = dir.File("cert.pem");
    auto* s = PingerService::Instance();
    std::vector<std::pair<PingerRegion, float>> wins;
    int timeouts = 0;
    // Europe comes first in the list although USEast is to win, so list order cannot decide the
    // result. A region without a node is skipped here, whereas TestRegion throws for it.
    s->ScanRegions(
        {PingerRegion::Europe, PingerRegion::Oceania, PingerRegion::USEast, PingerRegion::Asia},
        [&](PingerRegion r, float mean) {
            wins.push_back({r, mean});
        },
        [&] { ++timeouts; });
    ASSERT_EQ(s->Runners().size(), 3u);  // Oceania has no node
    ASSERT_TRUE(RunUntil(e, [&] { return !wins.empty(); }));
    EXPECT_EQ(wins[0].first, PingerRegion::USEast);
    EXPECT_GE(wins[0].second, 0.0f);
    // The winner and then the slow region end at their next pong; the silent one stays.
    ASSERT_TRUE(RunUntil(e, [&] { return s->Runners().size() == 1; }));
    EXPECT_EQ(s->Runners()[0]->Region(), PingerRegion::Asia);
    // Another 300 ms of stepping, in which a second win or a late time-out would be counted.
    RunUntil(
        e, [] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(wins.size(), 1u);
    EXPECT_EQ(timeouts, 0);
}

TEST(PingerService, AScanWithoutAnswersTimesOut) {
    NodeStandin silent("pinger.js", {"--silent"});
    ASSERT_TRUE(silent.Started());
    engine::Engine e;
    auto& settings = PingerService::Settings(e);
    settings.nodes = {{PingerRegion::USEast, "ws://127.0.0.1:" + std::to_string(silent.Port()) + "/"},
                      {PingerRegion::Europe, "ws://127.0.0.1:1/"}};  // refused: that runner ends at once
    settings.scanTimeout = 0.5f;
    auto* s = PingerService::Instance();
    int wins = 0;
    int timeouts = 0;
    s->ScanRegions(
        {PingerRegion::USEast, PingerRegion::Europe}, [&](PingerRegion, float) { ++wins; }, [&] { ++timeouts; });
    // The 30 seconds are only the test's own limit; the scan is expected to give up by itself well
    // before.
    ASSERT_TRUE(RunUntil(
        e, [&] { return timeouts == 1; }, std::chrono::seconds(30)));
    RunUntil(
        e, [] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(timeouts, 1);
    // The time-out also ends the runner whose node accepted the link but stayed silent.
    EXPECT_TRUE(s->Runners().empty());
}

TEST(PingerService, AGatewayHeartbeatOf300msStaysUpWhileAScanOpensThreeSecureLinks) {
    testsupport::TempDir dir;
    ASSERT_TRUE(MakeLocalhostCertificate(dir)) << "openssl could not make a test certificate";
    NodeStandin gw("server.js", {"--ping-interval", "300", "--ping-timeout", "300"});
    NodeStandin node("pinger.js", {"--cert", dir.File("cert.pem"), "--key", dir.File("key.pem")});
    ASSERT_TRUE(gw.Started() && node.Started());

    engine::Engine e;
    // The gateway link shares the one I/O thread with the pinger's links.
    std::weak_ptr<engine::MainThreadQueue> queue = e.MainThread();
    web::SocketIoOptions o;
    // Without reconnection a lost link stays lost, so it cannot recover unseen before the final
    // checks.
    o.reconnection = false;
    // Callbacks are handed to the engine's main-thread queue, so they take effect as the engine is
    // stepped. The weak pointer lets one that arrives after the engine is gone be dropped instead
    // of touching a dead queue.
    web::SocketIoClient gateway(
        web::IoRuntime::Shared(),
        [queue](std::function<void()> fn) {
            if (auto q = queue.lock()) q->PostToFrame(std::move(fn));
        },
        gw.HttpBase() + "/gateway/", o);
    int connects = 0;
    std::vector<std::string> disconnects;
    gateway.OnConnect([&] { ++connects; });
    gateway.OnDisconnect([&](const std::string& reason) { disconnects.push_back(reason); });
    gateway.Open();
    ASSERT_TRUE(RunUntil(e, [&] { return connects == 1; }));
    // Kept for comparison at the end: the same id then shows that this is still the first
    // connection.
    const std::string sid = gateway.GetSocketId();

    auto& settings = PingerService::Settings(e);
    const std::string url = "wss://localhost:" + std::to_string(node.Port()) + "/";
    settings.nodes = {{PingerRegion::USEast, url}, {PingerRegion::Europe, url}, {PingerRegion::Asia, url}};
    settings.webSocket.caFile = dir.File("cert.pem");
    auto* s = PingerService::Instance();
    int wins = 0;
    // The counter belongs to the whole process, so only the difference from here on tells how many
    // contexts this scan built.
    const int contextsBefore = web::TlsContextCache::Shared().Builds();  // earlier tests of this process count too
    s->ScanRegions({PingerRegion::USEast, PingerRegion::Europe, PingerRegion::Asia},
                   [&](PingerRegion, float) { ++wins; });
    ASSERT_EQ(s->Runners().size(), 3u);
    // A disconnect also ends the wait, so a stalled heartbeat fails at once rather than after 30
    // seconds.
    ASSERT_TRUE(RunUntil(e, [&] { return wins == 1 || !disconnects.empty(); }));
    EXPECT_EQ(wins, 1);
    // Two full heartbeat windows (interval plus time-out) after the links opened; a stalled
    // I/O thread shows as a disconnect within one.
    const auto since = std::chrono::steady_clock::now();
    RunUntil(e, [&] {
        // Two windows of 300 + 300 ms make the 1200 ms.
        return !disconnects.empty() || std::chrono::steady_clock::now() - since > std::chrono::milliseconds(1200);
    });
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(disconnects.empty()) << disconnects.front();
    EXPECT_TRUE(gateway.IsConnected());
    EXPECT_EQ(gateway.GetSocketId(), sid);
    EXPECT_EQ(web::TlsContextCache::Shared().Builds() - contextsBefore, 1) << "one TLS context for every secure link";
    gateway.Close();
}
