/*
 * Runs the Socket.IO client against Node server processes and checks what its owner sees of it:
 * connects, disconnect reasons, errors, events and acknowledgements. The fixture starts `io`
 * first; a test then starts a server, builds a Session, registers its handlers, calls Open and
 * pumps `q` until a condition holds. The client hands its callbacks to the poster of `q`, so they
 * run on the test thread while it pumps and the counters need no lock. The script server.js plays
 * a working gateway, while rawsio.js is steered through the query string, where `after` carries a
 * URL-encoded JSON array of frames. Only the address test needs neither a server nor the queue.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/Log.h"
#include "platform/web/IoRuntime.h"
#include "platform/web/SocketIoClient.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/PumpQueue.h"

using nlohmann::json;
using testsupport::NodeStandin;
using testsupport::PumpQueue;
using namespace std::chrono_literals;

namespace {

// Percent-encodes each byte other than a letter, a digit, '-', '_' or '.', so that JSON full of
// quotes, brackets and commas travels as one query value. '[' is 0x5B: the high half 5 gives '5'
// and the low half 11 gives 'B', hence "%5B".
std::string UrlEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned here: where char is signed, one above 0x7F would be negative,
    // which isalnum does not accept and which would index before the start of `hex`.
    for (unsigned char c : s) {
        if (isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A client with every callback recorded on the test thread.
struct Session {
    // The handlers capture `this`, so a Session has to stay at one address; tests keep it on the
    // stack or behind a unique_ptr. They are registered before the test can call Open, so the
    // first connect or error is not missed.
    Session(web::IoRuntime& io, PumpQueue& q, const std::string& url, web::SocketIoOptions options = {})
        : client(io, q.Poster(), url, std::move(options)) {
        client.OnConnect([this] { ++connects; });
        client.OnDisconnect([this](const std::string& reason) { disconnects.push_back(reason); });
        client.OnError([this](const web::SocketIoError& e) { errors.push_back(e); });
    }
    web::SocketIoClient client;
    int connects = 0;
    std::vector<std::string> disconnects;
    std::vector<web::SocketIoError> errors;
};

// For tests in which the first drop or failure has to be final: with reconnection off, a later
// attempt cannot add connects or errors to those the test counts.
web::SocketIoOptions NoReconnect() {
    web::SocketIoOptions o;
    o.reconnection = false;
    o.connectTimeout = 2s;
    return o;
}

// `io` is declared before `q` and so outlives it. Sessions are locals of the test bodies and are
// gone before either of them is destroyed.
class SocketIoClientTest : public ::testing::Test {
protected:
    void SetUp() override { io.Start(); }
    web::IoRuntime io;
    PumpQueue q;
};

}  // namespace

// http and https turn into ws and wss, and a missing port is written out (443 for https). An empty
// path or a bare "/" becomes /socket.io/, while another path is kept and ends in a slash. The
// caller's own query follows the engine's parameters. An unsupported scheme or a missing host
// gives an empty string.
TEST(SocketIoUrl, BuildsTheEngineAddressFromTheGatewayUrl) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"https://gw.example.com/gateway/", "wss://gw.example.com:443/gateway/?EIO=4&transport=websocket"},
        {"http://127.0.0.1:9000/live/gateway", "ws://127.0.0.1:9000/live/gateway/?EIO=4&transport=websocket"},
        {"ws://127.0.0.1:9000", "ws://127.0.0.1:9000/socket.io/?EIO=4&transport=websocket"},
        {"ws://h:1/?a=b", "ws://h:1/socket.io/?EIO=4&transport=websocket&a=b"},
        {"ftp://h/", ""},
        {"https://", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(web::SocketIoClient::BuildEngineUrl(c.in), c.out) << c.in;
}

TEST_F(SocketIoClientTest, TalksToTheRealServer) {
    // Short intervals let the test see several pings: in the 1500 ms pumped below, about five are
    // due, and a client that left them unanswered would be dropped by the server.
    NodeStandin gw("server.js", {"--ping-interval", "300", "--ping-timeout", "300"});
    ASSERT_TRUE(gw.Started());
    Session s(io, q, gw.HttpBase() + "/gateway/", NoReconnect());
    std::vector<json> got;
    int second = 0;
    s.client.On("partyStateUpdated", [&](const json& args, const auto&) { got.push_back(args); });
    // A second handler for the same event: both have to run for one packet, which the count of
    // `second` confirms further down.
    s.client.On("partyStateUpdated", [&](const json&, const auto&) { ++second; });
    s.client.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return s.connects == 1; }));
    EXPECT_TRUE(s.client.IsConnected());
    const std::string sid = s.client.GetSocketId();
    EXPECT_FALSE(sid.empty());

    s.client.Emit("setStatus", json::array({"online"}));
    // Each element of the array is one argument of the event. Mixed types, null included, show
    // that none is converted or left out on the way.
    s.client.Emit("sendPartyInvite", json::array({42, true, json{{"k", "v"}}, nullptr}));
    s.client.Emit("refresh");
    json received;
    // The predicate stores what it fetched, so the checks below look at the same list that
    // satisfied the count.
    ASSERT_TRUE(q.PumpUntil([&] {
        received = gw.Received();
        return received.size() == 3;
    }));
    // The server's record carries its own id for the connection, which ties GetSocketId to the id
    // the server really uses.
    EXPECT_EQ(received[0], (json{{"sid", sid}, {"event", "setStatus"}, {"args", {"online"}}}));
    EXPECT_EQ(received[1]["args"], json::array({42, true, json{{"k", "v"}}, nullptr}));
    EXPECT_EQ(received[2]["args"], json::array());

    // The server pings every 300 ms; the link must stay up well beyond pingInterval+pingTimeout.
    q.PumpFor(1500ms);
    EXPECT_TRUE(s.client.IsConnected());
    EXPECT_TRUE(s.disconnects.empty());

    gw.Emit("partyStateUpdated", json::array({"waiting", 2}), sid);
    ASSERT_TRUE(q.PumpUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0], json::array({"waiting", 2}));
    EXPECT_EQ(second, 1);

    // A server-side disconnect ends the session without reconnection.
    gw.DisconnectAll();
    ASSERT_TRUE(q.PumpUntil([&] { return s.disconnects.size() == 1; }));
    EXPECT_EQ(s.disconnects[0], "io server disconnect");
    EXPECT_FALSE(s.client.IsConnected());
    // An emit after the disconnect must not reach the server: its count stays at the three events
    // sent while connected.
    s.client.Emit("setStatus", json::array({"dropped"}));
    q.PumpFor(300ms);
    EXPECT_EQ(gw.Received().size(), 3u);
}

TEST_F(SocketIoClientTest, ReconnectsAfterTheServerComesBack) {
    // Held by pointer so that the test can end the server process and later start another in its
    // place.
    auto gw = std::make_unique<NodeStandin>("server.js");
    ASSERT_TRUE(gw->Started());
    const int port = gw->Port();
    web::SocketIoOptions o;
    o.connectTimeout = 4s;
    // Reconnection is left at its default here, unlike in the tests that pass NoReconnect.
    Session s(io, q, gw->HttpBase() + "/gateway/", o);
    s.client.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return s.connects == 1; }));
    const std::string firstSid = s.client.GetSocketId();

    gw.reset();
    ASSERT_TRUE(q.PumpUntil([&] { return s.disconnects.size() == 1; }));
    EXPECT_EQ(s.disconnects[0], "transport close");
    // While the server is away every attempt fails with an internal error.
    ASSERT_TRUE(q.PumpUntil([&] { return !s.errors.empty(); }, 30s));
    EXPECT_EQ(s.errors[0].code, web::SocketIoErrorCode::Internal);

    // The new process has to take the old port, because the client goes on trying the address it
    // was built with.
    gw = std::make_unique<NodeStandin>("server.js", std::vector<std::string>{"--port", std::to_string(port)});
    ASSERT_TRUE(gw->Started());
    // The wait is longer than usual since the delay between attempts grows while the server is
    // away.
    ASSERT_TRUE(q.PumpUntil([&] { return s.connects == 2; }, 30s));
    EXPECT_TRUE(s.client.IsConnected());
    // The second connect is a new session on the server, so an id kept from the first one would be
    // stale.
    EXPECT_NE(s.client.GetSocketId(), firstSid);
}

TEST_F(SocketIoClientTest, AcknowledgementsBothWays) {
    NodeStandin raw("rawsio.js");
    ASSERT_TRUE(raw.Started());
    // The frame reads from the left: 4 is an engine message, 2 an event, 1 the acknowledgement id,
    // and the rest the event's name and argument. Because an id is present, the handler below must
    // receive a callable `ack`.
    const std::string after = UrlEncode(json::array({"421[\"question\",\"q?\"]"}).dump());
    Session s(io, q, raw.HttpBase() + "/?after=" + after, NoReconnect());
    std::vector<json> acked;
    s.client.On("question", [&](const json& args, const std::function<void(json)>& ack) {
        ASSERT_TRUE(ack);
        EXPECT_EQ(args, json::array({"q?"}));
        ack(json::array({"yes"}));
    });
    s.client.On("acked", [&](const json& args, const auto&) { acked.push_back(args); });
    s.client.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return s.connects == 1; }));
    std::vector<std::pair<bool, json>> answers;
    // Both answers go into one vector, so the checks below also fix their order: the answer to
    // "multi" comes before that to "single".
    s.client.EmitWithAck("multi", json::array({1, "two", {{"three", 3}}}), [&](bool ok, const json& args) {
        answers.push_back({ok, args});
    });
    s.client.EmitWithAck("single", json::array({"x"}), [&](bool ok, const json& args) {
        answers.push_back({ok, args});
    });
    ASSERT_TRUE(q.PumpUntil([&] { return answers.size() == 2 && acked.size() == 1; }));
    EXPECT_EQ(answers[0], (std::pair<bool, json>{true, json::array({1, "two", {{"three", 3}}})}));
    EXPECT_EQ(answers[1], (std::pair<bool, json>{true, json::array({"x"})}));
    // The server reports back what it received: the id 1 taken from the frame "421...", then the
    // arguments that were passed to `ack`.
    EXPECT_EQ(acked[0], json::array({1, json::array({"yes"})}));
}

// The server announces an interval and a timeout of 200 ms each but sends no pings, so the link is
// due to be declared dead after about 400 ms. The loop can send for 40 times 25 ms, a full second,
// which would keep the link up if other traffic counted as a sign of life.
TEST_F(SocketIoClientTest, DeclaresTheLinkDeadWithoutServerPingsEvenWhileSending) {
    NodeStandin raw("rawsio.js");
    ASSERT_TRUE(raw.Started());
    Session s(io, q, raw.HttpBase() + "/?ping=0&interval=200&timeout=200", NoReconnect());
    int echoes = 0;
    s.client.On("echo", [&](const json&, const auto&) { ++echoes; });
    s.client.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return s.connects == 1; }));
    // Traffic both ways must not postpone the watchdog.
    for (int i = 0; i < 40 && s.disconnects.empty(); ++i) {
        s.client.Emit("echo", json::array({i}));
        q.PumpFor(25ms);
    }
    ASSERT_TRUE(q.PumpUntil([&] { return !s.disconnects.empty(); }, 30s));
    EXPECT_EQ(s.disconnects[0], "ping timeout");
    // Without an echo the link would have been silent, and the test would show nothing about
    // traffic.
    EXPECT_GT(echoes, 0);
}

TEST_F(SocketIoClientTest, HandlesBadServerBehaviour) {
    NodeStandin raw("rawsio.js");
    ASSERT_TRUE(raw.Started());
    struct Case {
        const char* query;
        std::vector<std::string> after;
        const char* outcome;  // "connected", a disconnect reason, or "error:<message>"
    };
    const Case cases[] = {
        {"", {"42[]"}, "parse error"},
        {"", {"9"}, "parse error"},
        {"", {"42[\"a\""}, "parse error"},
        {"", {"42/other,[\"x\"]", "43999[1]", "6", "3"}, "connected"},  // not ours, unknown ack, noop, pong
        {"", {"41"}, "io server disconnect"},
        {"", {"44{\"message\":\"bad token\"}"}, "error:bad token"},
        {"noconnect=1", {}, "error:timeout"},
        {"noopen=1", {}, "error:timeout"},
    };
    // Each case gets its own log and Session, so a disconnect, an error or a log line of one case
    // cannot satisfy the next.
    for (const auto& c : cases) {
        engine::LogCapture log;
        web::SocketIoOptions o = NoReconnect();
        // Two cases end only by this timeout, so it is kept short; the others have to finish their
        // handshake within it.
        o.connectTimeout = 400ms;
        // An empty `after` list still encodes as an array, "%5B%5D", so the server always gets
        // JSON to parse.
        std::string query = std::string(c.query) + "&after=" + UrlEncode(json(c.after).dump());
        Session s(io, q, raw.HttpBase() + "/?" + query, o);
        s.client.Open();
        const std::string outcome = c.outcome;
        if (outcome == "connected") {
            ASSERT_TRUE(q.PumpUntil([&] { return s.connects == 1; }));
            // Staying connected is the absence of an event, so the ignored frames get a fixed time
            // in which they could still break the link.
            q.PumpFor(300ms);
            EXPECT_TRUE(s.client.IsConnected()) << c.after[0];
            EXPECT_TRUE(s.disconnects.empty()) << c.after[0];
        } else if (outcome.rfind("error:", 0) == 0) {
            ASSERT_TRUE(q.PumpUntil([&] { return !s.errors.empty(); })) << query;
            EXPECT_EQ(s.errors[0].message, outcome.substr(6)) << query;
            EXPECT_FALSE(s.client.IsConnected());
        } else {
            ASSERT_TRUE(q.PumpUntil([&] { return !s.disconnects.empty(); })) << query;
            EXPECT_EQ(s.disconnects[0], outcome) << query;
            if (outcome == "parse error") {
                EXPECT_TRUE(log.Contains("malformed packet")) << query;
            }
        }
    }
}

TEST_F(SocketIoClientTest, RebuildsBinaryAttachmentsAndSurvivesTeardownFromAHandler) {
    NodeStandin raw("rawsio.js");
    ASSERT_TRUE(raw.Started());
    // "bin:" marks a binary frame given in hex. In "452-" the 4 is an engine message, the 5 a
    // binary event and the 2 the number of binary frames that must follow before the event is
    // delivered.
    const std::string after = UrlEncode(json::array({"bin:ff",  // no packet waits for it: dropped
                                                     "452-[\"blob\",{\"_placeholder\":true,\"num\":1},"
                                                     "{\"_placeholder\":true,\"num\":0}]",
                                                     "bin:010203", "bin:", "42[\"bye\"]"})
                                            .dump());
    auto s = std::make_unique<Session>(io, q, raw.HttpBase() + "/?after=" + after, NoReconnect());
    std::vector<json> blobs;
    bool bye = false;
    s->client.On("blob", [&](const json& args, const auto&) { blobs.push_back(args); });
    // Destroying the client from inside its own handler must be safe.
    s->client.On("bye", [&](const json&, const auto&) {
        // Set before the reset, because destroying the client may destroy this handler and its
        // captures too.
        bye = true;
        s.reset();
    });
    // A second handler for the same packet: once the first has closed the client, dispatch must
    // not go on to it.
    s->client.On("bye", [&](const json&, const auto&) { ADD_FAILURE() << "ran after the client was closed"; });
    s->client.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return bye; }));
    q.PumpFor(100ms);
    ASSERT_EQ(blobs.size(), 1u);
    // The placeholders name their attachments in reverse: the first argument asks for number 1,
    // the empty frame, and the second for number 0, the bytes 1, 2, 3.
    EXPECT_EQ(blobs[0][0].get_binary(), std::vector<uint8_t>{});
    EXPECT_EQ(blobs[0][1].get_binary(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(s);
}

TEST_F(SocketIoClientTest, DropsPacketsAboveTheServersMaxPayload) {
    NodeStandin raw("rawsio.js");
    ASSERT_TRUE(raw.Started());
    Session s(io, q, raw.HttpBase() + "/?maxPayload=40", NoReconnect());
    std::vector<json> echoes;
    s.client.On("echo", [&](const json& args, const auto&) { echoes.push_back(args); });
    s.client.Open();
    ASSERT_TRUE(q.PumpUntil([&] { return s.connects == 1; }));
    // Capturing begins after the connect, so the line about maxPayload can only come from what
    // happens after the handshake.
    engine::LogCapture log;
    // With its framing this packet is 73 characters long, above the 40 the server announced, while
    // the one for "small" takes 18. The large one goes first, so its echo, had it been sent, would
    // be expected ahead of the small one.
    s.client.Emit("echo", json::array({std::string(60, 'x')}));
    s.client.Emit("echo", json::array({"small"}));
    ASSERT_TRUE(q.PumpUntil([&] { return !echoes.empty(); }));
    q.PumpFor(200ms);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0], json::array({"small"}));
    EXPECT_TRUE(log.Contains("maxPayload"));
}

// Teardown at any moment: while connecting, connected, or waiting to reconnect.
TEST_F(SocketIoClientTest, TearsDownAtAnyMomentWithoutCrashOrHang) {
    NodeStandin gw("server.js");
    ASSERT_TRUE(gw.Started());
    // A port with nothing behind it: every attempt is refused and the client backs off.
    int deadPort = 0;
    {
        // Starting a server and letting it go out of scope yields a port that was free a moment
        // ago and now has no listener.
        NodeStandin gone("rawsio.js");
        ASSERT_TRUE(gone.Started());
        deadPort = gone.Port();
    }
    // A fixed seed repeats the same series of waits in each run.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        // The three states take turns: 0 is still connecting, 1 is connected with an emit just
        // issued, 2 has had an attempt refused.
        const int mode = i % 3;
        web::SocketIoOptions o;
        o.connectTimeout = 4s;
        o.reconnectionDelay = 200ms;
        const std::string url =
            mode == 2 ? "http://127.0.0.1:" + std::to_string(deadPort) + "/gateway/" : gw.HttpBase() + "/gateway/";
        auto s = std::make_unique<Session>(io, q, url, o);
        s->client.On("partyData", [](const json&, const auto&) {});
        s->client.Open();
        if (mode == 0) {
            // Connecting: somewhere between nothing sent and the handshake.
            q.PumpFor(std::chrono::milliseconds(rng() % 3));
        } else if (mode == 1) {
            ASSERT_TRUE(q.PumpUntil([&] { return s->connects == 1; })) << i;
            s->client.Emit("setStatus", json::array({"online"}));
        } else {
            ASSERT_TRUE(q.PumpUntil([&] { return !s->errors.empty(); })) << i;
        }
        const auto start = std::chrono::steady_clock::now();
        // Destroyed through the pointer so that the teardown alone is timed; waiting out the 4 s
        // connect timeout would already break the 3 s limit.
        s.reset();
        ASSERT_LT(std::chrono::steady_clock::now() - start, 3s) << "teardown hung at " << i;
        q.Drain();  // late callbacks of a closed client must do nothing
    }
    q.PumpFor(100ms);
    io.Stop();
}
