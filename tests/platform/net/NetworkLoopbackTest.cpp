/*
 * Runs a real NetworkServer and NetworkClient against each other on this machine, once over plain
 * TCP and once over a secure WebSocket. Server handlers and client callbacks record into atomics
 * and mutex-guarded fields, while objects, calls and field changes reach the Probe components as
 * Pump steps the engine. A test connects, waits for acceptance, makes a NetworkManager and flushes
 * it; until that flush, incoming objects and calls are held back. The last test needs no running
 * server and checks a refused connection.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/NetworkBehavior.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkManager.h"
#include "platform/net/NetworkObject.h"
#include "platform/net/NetworkServer.h"
#include "platform/net/WireWriter.h"
#include "platform/web/IoRuntime.h"
#include "platform/web/WebSocketClient.h"
#include "tests/support/TempDir.h"
#include "tools/standin/match/SelfSignedCertificate.h"

namespace {

using net::WireType;
// The order here is the argument order of Echo and Reply, so Sample() and the types bound in Probe
// must follow it.
const std::vector<WireType> kAll = {WireType::Byte,    WireType::Bool,      WireType::Int,    WireType::UInt,
                                    WireType::ULong,   WireType::Float,     WireType::String, WireType::Bytes,
                                    WireType::Vector3, WireType::Quaternion};

// Both registries share this one schema. The order of the Add calls matters: call ids count up
// from 5 and fields from 0, and the tests use those numbers directly, as in SendValues(6, ...) and
// the raw frames.
std::shared_ptr<const net::ObjectSchema> ProbeSchema() {
    static auto schema = [] {
        auto s = std::make_shared<net::ObjectSchema>(7, "Probe");
        s->AddCall("Echo", net::CallDirection::ServerToClient, kAll);   // 5
        s->AddCall("Reply", net::CallDirection::ClientToServer, kAll);  // 6
        s->AddCall("Poke", net::CallDirection::ServerToClient, {});     // 7
        s->AddField("count", WireType::Int);
        s->AddField("pos", WireType::Vector3);
        return s;
    }();
    return schema;
}

std::shared_ptr<net::SchemaRegistry> Registry() {
    auto r = std::make_shared<net::SchemaRegistry>();
    r->Add(ProbeSchema());
    return r;
}

// The values would expose a wrong width or sign: 200 does not fit a signed byte, 4000000000 does
// not fit an int32_t, and 1 << 40 needs more than 32 bits. The string literal is split because "b"
// and "e" are hex digits and would otherwise become part of the \xBC escape.
net::Values Sample() {
    return {uint8_t{200},
            true,
            int32_t{-7},
            uint32_t{4000000000u},
            uint64_t{1ull << 40},
            0.25f,
            std::string("\xC3\xBC"
                        "ber"),
            std::vector<uint8_t>{1, 2, 3},
            net::Vector3{1, 2, 3},
            net::Quaternion{0, 0.5f, 0, 1}};
}

// Client-side object that records what reaches it, so that tests can compare calls, field changes
// and start-up with what the server sent.
struct Probe : engine::Component, net::NetworkBehavior {
    net::NetworkObject object{ProbeSchema()};
    std::vector<net::Values> echoes;
    std::vector<size_t> changed;
    int pokes = 0;
    bool started = false;
    Probe() {
        object.Bind<uint8_t, bool, int32_t, uint32_t, uint64_t, float, std::string, std::vector<uint8_t>, net::Vector3,
                    net::Quaternion>(
            "Echo", [this](uint8_t a, bool b, int32_t c, uint32_t d, uint64_t e, float f, std::string g,
                           std::vector<uint8_t> h, net::Vector3 i, net::Quaternion j) {
                // Packs the typed arguments back into Values, so the whole call can be compared
                // with Sample().
                echoes.push_back({a, b, c, d, e, f, g, h, i, j});
            });
        // Reply only goes from client to server. If the server sends it anyway, the call is logged
        // as an error and the connection stays open.
        object.BindNotCallable("Reply");
        object.Bind<>("Poke", [this] { ++pokes; });
        object.SetFieldListener([this](size_t i) { changed.push_back(i); });
    }
    net::NetworkObject& GetNetworkObject() override { return object; }
    void NetworkStart() override { started = true; }
};

class ClientAuth : public net::Authenticator {
public:
    // Ignores the challenge and answers at once with the token as a wire string, the form
    // ServerAuth reads back.
    void AcceptChallenge(net::NetworkClient&, const std::vector<uint8_t>&, AcceptFn accept, RejectFn) override {
        std::vector<uint8_t> out;
        net::WireWriter(out).String("secret-token");
        accept(out);
    }
};

class ServerAuth : public net::Authenticator {
public:
    void AcceptChallenge(net::NetworkClient&, const std::vector<uint8_t>&, AcceptFn, RejectFn) override {}
    void VerifyResponse(net::ServerConnection&, const std::vector<uint8_t>& response, DecideFn decide) override {
        net::WireReader r(response.data(), response.size());
        std::string token;
        // The token must be the whole response: AtEnd turns down extra bytes after a correct
        // string.
        bool ok = r.String(token) && r.AtEnd() && token == expected;
        // The reason given here travels to the client, where it arrives as the text of the failed
        // attempt.
        decide(ok, ok ? "" : "bad token");
    }
    // A test that wants a rejection changes this before it connects.
    std::string expected = "secret-token";
};

// Counts the client's callbacks. They can arrive on a thread other than the test's, hence the
// atomics and the mutex around reason.
struct Events {
    std::atomic<int> accepted{0}, bind{0}, failed{0}, dropped{0}, forced{0};
    std::mutex m;
    std::string reason;
};

// Fixture with a running server and an unconnected client. The parameter selects the transport:
// true for the secure WebSocket, false for TCP.
class Loopback : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        io.Start();
        serverAuth = std::make_shared<ServerAuth>();
        server = std::make_unique<net::NetworkServer>(Registry(), serverAuth);
        net::NetworkServer::Handlers h;
        // Holds the id of the connection accepted last; zero means none yet, which is what the
        // tests wait on.
        h.accepted = [this](uint32_t c) { conn = c; };
        h.call = [this](uint32_t, const net::RemoteCallMsg& m) {
            std::lock_guard<std::mutex> l(callsMutex);
            calls.push_back(m);
        };
        server->SetHandlers(h);
        net::NetworkServerOptions o;
        if (Secure()) {
            cert = standin::SelfSignedCertificate::Generate();
            o.certificatePem = cert.certificatePem;
            o.privateKeyPem = cert.privateKeyPem;
            // The self-signed certificate doubles as the CA file that Connect() hands to the
            // client, so verification can succeed.
            cert.WriteCertificate(dir.File("ca.pem"));
        }
        std::string error;
        ASSERT_TRUE(server->Start(o, error)) << error;
        // Client work is queued on this engine's main thread and therefore runs only while the
        // engine is stepped.
        dispatcher = std::make_unique<net::MainThreadDispatcher>(e.MainThread());
        client = MakeClient();
    }
    void TearDown() override {
        // The client goes first, while the server and the I/O runtime it uses are still running.
        client.reset();
        server->Stop();
        io.Stop();
    }

    bool Secure() const { return GetParam(); }

    std::shared_ptr<net::NetworkClient> MakeClient() {
        auto c = std::make_shared<net::NetworkClient>(io, *dispatcher, Registry(), std::make_shared<ClientAuth>());
        net::NetworkClient::Callbacks cb;
        cb.serverAccepted = [this] { ++ev.accepted; };
        cb.bindFailure = [this] { ++ev.bind; };
        // The reason is stored before the counter goes up, so a test that sees the count can
        // already read the matching text.
        cb.connectAttemptFailed = [this](const std::string& r) { Note(r), ++ev.failed; };
        cb.disconnected = [this](const std::string& r) { Note(r), ++ev.dropped; };
        cb.forcedDisconnect = [this](const std::string& r) { Note(r), ++ev.forced; };
        c->SetCallbacks(cb);
        return c;
    }
    void Note(const std::string& r) {
        std::lock_guard<std::mutex> l(ev.m);
        ev.reason = r;
    }
    std::string Reason() {
        std::lock_guard<std::mutex> l(ev.m);
        return ev.reason;
    }

    void Connect() {
        if (Secure()) {
            web::WebSocketOptions o;
            o.caFile = dir.File("ca.pem");
            ASSERT_TRUE(client->ConnectWebSocket(
                "wss://localhost:" + std::to_string(server->WssPort()) + "/servers/abc/7777", o));
        } else {
            ASSERT_TRUE(client->ConnectTcp("127.0.0.1", server->TcpPort()));
        }
    }

    template <typename P>
    bool Pump(P pred, int ms = 15000) {
        // Steps the engine until the condition holds or the time runs out. Waiting without
        // stepping would never deliver queued main-thread work. The condition is checked once more
        // at the end, in case it came true during the last sleep.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            e.Step(1.0f / 50);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }

    net::NetworkManager* MakeManager() {
        auto* go = e.CreateObject("NetworkManager");
        auto* m = go->AddComponent<net::NetworkManager>();
        m->SetFactory([this](const net::ObjectCreateMsg&) -> net::NetworkBehavior* {
            auto* p = e.CreateObject("Probe")->AddComponent<Probe>();
            // Probes are listed in creation order, which lets tests refer to them by index. The
            // engine owns them, so an entry must not be used after its object is destroyed.
            probes.push_back(p);
            return p;
        });
        m->Initialize(client);
        return m;
    }

    // Connects, then waits for one probe owned by this client; its network id goes to id.
    void ConnectWithOwnedProbe(net::NetworkManager*& manager, uint32_t& id) {
        Connect();
        // Both sides have to be ready: the client's callback sets accepted, and the server's
        // handler sets conn, which is needed below as the owner.
        ASSERT_TRUE(Pump([&] { return ev.accepted == 1 && conn != 0; }));
        manager = MakeManager();
        // Nothing has to be waiting at this point. After the flush, objects are created as they
        // arrive, with no further flush needed.
        manager->FlushPendingObjects();
        id = server->CreateObject(7, conn.load());
        ASSERT_TRUE(Pump([&] { return probes.size() == 1; }));
    }

    size_t CallCount() {
        std::lock_guard<std::mutex> l(callsMutex);
        return calls.size();
    }

    web::IoRuntime io;  // outlives the engine, whose objects hold the client
    engine::Engine e;
    testsupport::TempDir dir;
    standin::SelfSignedCertificate cert;
    std::shared_ptr<ServerAuth> serverAuth;
    std::unique_ptr<net::NetworkServer> server;
    std::unique_ptr<net::MainThreadDispatcher> dispatcher;
    std::shared_ptr<net::NetworkClient> client;
    std::atomic<uint32_t> conn{0};
    std::mutex callsMutex;
    std::vector<net::RemoteCallMsg> calls;
    std::vector<Probe*> probes;
    Events ev;
};

TEST_P(Loopback, HandshakeObjectsHeldUntilFlushCallsBothWaysFieldsAndClock) {
    // Created before any client exists and without an owner, so the client must be told about it,
    // with its field values, when it joins.
    uint32_t early = server->CreateObject(7, std::nullopt, {int32_t{3}, net::Vector3{0, 1, 0}});
    Connect();
    ASSERT_TRUE(Pump([&] { return ev.accepted == 1 && conn != 0; }));
    auto* manager = MakeManager();
    uint32_t owned = server->CreateObject(7, conn.load());
    ASSERT_TRUE(server->SendCall(owned, "Echo", Sample()));
    ASSERT_TRUE(server->SendCall(owned, "Poke", {}));
    // Four messages are held: two object creations and two calls, Echo and Poke.
    ASSERT_TRUE(Pump([&] { return manager->PendingCount() >= 4; }));
    EXPECT_TRUE(probes.empty()) << "created before the flush";

    manager->FlushPendingObjects();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->object.NetworkId(), early);
    EXPECT_FALSE(probes[0]->object.IsOwner());
    EXPECT_EQ(probes[0]->object.FieldAs<int32_t>(0), 3);
    EXPECT_TRUE(probes[1]->object.IsOwner());
    EXPECT_TRUE(probes[1]->started);
    ASSERT_EQ(probes[1]->echoes.size(), 1u);
    // The held calls run after the creation of the object they address, so none is lost by
    // arriving before the flush.
    EXPECT_EQ(probes[1]->echoes[0], Sample());
    EXPECT_EQ(probes[1]->pokes, 1);

    // Client to server, every wire type.
    EXPECT_TRUE(probes[1]->object.SendValues(6, Sample()));
    ASSERT_TRUE(Pump([&] { return CallCount() == 1; }));
    {
        // The server's handler fills calls from its own side, so reading them takes the same lock.
        // The block releases it before the test goes on.
        std::lock_guard<std::mutex> l(callsMutex);
        EXPECT_EQ(calls[0].networkId, owned);
        EXPECT_EQ(calls[0].callId, 6);
        EXPECT_EQ(calls[0].args, Sample());
    }
    // Wrong types never leave the client.
    EXPECT_FALSE(probes[1]->object.SendValues(6, {uint8_t{1}}));

    // Field change reaches the main thread with its notification.
    ASSERT_TRUE(server->SetFields(owned, {{1, net::Value(net::Vector3{4, 5, 6})}}));
    ASSERT_TRUE(Pump([&] { return !probes[1]->changed.empty(); }));
    EXPECT_EQ(probes[1]->changed, std::vector<size_t>{1});
    EXPECT_EQ(probes[1]->object.FieldAs<net::Vector3>(1), (net::Vector3{4, 5, 6}));
    EXPECT_EQ(probes[1]->object.FieldAs<int32_t>(0), 0);

    // Clock and round trip from the first pong.
    double rtt = -1;
    client->SetRoundTripListener([&](double ms) { rtt = ms; });
    ASSERT_TRUE(Pump([&] { return rtt >= 0; }, 3000));
    EXPECT_TRUE(client->Clock().HasSample());
    uint64_t t = client->Clock().Now();
    uint64_t s = server->NetworkTime();
    // The times are unsigned, so the smaller is subtracted from the larger; a plain t - s would
    // wrap around whenever the client is slightly behind.
    EXPECT_LE(t > s ? t - s : s - t, 250u);

    // The server destroys an object: a later call for it has no effect.
    engine::Ref<Probe> first(probes[0]);
    server->DestroyObject(early);
    ASSERT_TRUE(Pump([&] { return !first; }));
    EXPECT_EQ(manager->Find(early), nullptr);

    server->DisconnectClient(conn, "match over");
    ASSERT_TRUE(Pump([&] { return ev.forced == 1; }));
    EXPECT_EQ(Reason(), "match over");
    // A disconnect ordered by the server is reported as forced only, not also as a dropped
    // connection.
    EXPECT_EQ(ev.dropped, 0);
}

TEST_P(Loopback, ServerRejectsABadTokenAndTheAttemptFails) {
    serverAuth->expected = "other";
    Connect();
    // A rejection during the handshake counts as a failed attempt, since the connection was never
    // accepted.
    ASSERT_TRUE(Pump([&] { return ev.failed == 1; }));
    EXPECT_EQ(Reason(), "bad token");
    EXPECT_EQ(ev.accepted, 0);
}

TEST_P(Loopback, NotCallableBodyIsLoggedAndTheConnectionStays) {
    Connect();
    ASSERT_TRUE(Pump([&] { return conn != 0; }));
    auto* manager = MakeManager();
    manager->FlushPendingObjects();
    uint32_t id = server->CreateObject(7, conn.load());
    engine::LogCapture log;
    ASSERT_TRUE(server->SendCall(id, "Reply", Sample()));
    // Sent after Reply on the same connection, so once the poke has arrived the refused call has
    // been handled and its log entry can be checked.
    ASSERT_TRUE(server->SendCall(id, "Poke", {}));
    ASSERT_TRUE(Pump([&] { return !probes.empty() && probes[0]->pokes == 1; }));
    EXPECT_TRUE(log.Contains("Probe.Reply failed: Not callable on client"));
    EXPECT_EQ(ev.dropped, 0);
}

// One raw frame for the client, whether it must end the connection, and a piece of the text it
// must log.
struct HostileCase {
    const char* name;
    std::string hex;  // {id} is replaced by the object's network id
    bool closes;
    const char* logged;
};

// Builds the bytes of a frame from readable hex. The id goes in lowest byte first, so 0x0102
// becomes 02010000. It has to be filled in before the digits are filtered, because the "d" of a
// leftover {id} would pass as a hex digit.
std::vector<uint8_t> HexWithId(std::string hex, uint32_t id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", id & 0xFF, (id >> 8) & 0xFF, (id >> 16) & 0xFF,
                  (id >> 24) & 0xFF);
    auto pos = hex.find("{id}");
    if (pos != std::string::npos) hex.replace(pos, 4, buf);
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

TEST_P(Loopback, HostileFramesCloseOrDropAsDocumented) {
    // A frame is a four-byte length, lowest byte first, then a kind byte and its body. In the
    // first row 06 covers the kind (1), the network id (4) and the call id (1). Mask 04 selects
    // field 2, but Probe has only fields 0 and 1. Length bytes 01001000 announce 1048577 bytes.
    const std::vector<HostileCase> cases = {
        {"unknown network id", "06000000 20 FFFF0000 07", false, "unknown network id"},
        {"unknown call id", "06000000 20 {id} 30", false, "unknown remote call 48"},
        {"built-in call id", "06000000 20 {id} 02", false, "unknown remote call 2"},
        {"field change for unknown id", "0A000000 21 EEEE0000 01 05000000", false, "unknown network id"},
        {"arguments cut short", "07000000 20 {id} 05 01", true, "do not match its table"},
        {"trailing argument bytes", "07000000 20 CCCC 07 00", true, "do not match its table"},
        {"field mask past the table", "0A000000 21 {id} 04 05000000", true, "does not fit Probe"},
        {"unknown kind", "01000000 7F", true, "unknown message kind 127"},
        {"length past the limit", "01001000 20", true, "out of range"},
        {"handshake message after accept", "07000000 01 0100 00000000", true, "unexpected Challenge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new client, since the previous connection may have been closed, and
        // starts with cleared counters and probes so that nothing carries over.
        client = MakeClient();
        ev.dropped = 0;
        ev.accepted = 0;
        conn = 0;
        probes.clear();
        net::NetworkManager* manager = nullptr;
        uint32_t id = 0;
        ASSERT_NO_FATAL_FAILURE(ConnectWithOwnedProbe(manager, id));
        engine::LogCapture log;
        std::string hex = c.hex;
        // CCCC is another way of writing the object's id in the table; it becomes {id} here so
        // that HexWithId can fill it in.
        if (hex.find("CCCC") != std::string::npos) hex.replace(hex.find("CCCC"), 4, "{id}");
        server->SendRaw(conn, HexWithId(hex, id));
        // The poke follows the bad frame and shows what became of the connection: it arrives if
        // the frame was merely dropped and never runs if the frame closed it.
        ASSERT_TRUE(server->SendCall(id, "Poke", {}));
        if (c.closes) {
            ASSERT_TRUE(Pump([&] { return ev.dropped == 1; }));
            EXPECT_TRUE(log.Contains(c.logged)) << Reason();
            EXPECT_EQ(probes[0]->pokes, 0);
        } else {
            ASSERT_TRUE(Pump([&] { return probes[0]->pokes == 1; }));
            EXPECT_TRUE(log.Contains(c.logged));
            EXPECT_EQ(ev.dropped, 0);
        }
        // Removes this row's object and manager before the next row makes its own, and the Step
        // gives the engine a frame to process that.
        server->DestroyObject(id);
        engine::Destroy(&manager->GetGameObject());
        client->Disconnect();
        e.Step(0.02f);
    }
}

TEST_P(Loopback, APongWithAServerTimeAtTwoToTheSixtyThreeIsDroppedAndTheClockKeepsTheServer) {
    net::NetworkManager* manager = nullptr;
    uint32_t id = 0;
    ASSERT_NO_FATAL_FAILURE(ConnectWithOwnedProbe(manager, id));
    std::vector<double> rtts;
    client->SetRoundTripListener([&](double ms) { rtts.push_back(ms); });
    // Length 0x11 is 17: one kind byte and two eight-byte times. The second has only its top byte
    // set, to 80, which makes it 2^63. There is no {id} in the text, so the id argument has no
    // effect.
    server->SendRaw(conn, HexWithId("11000000 31 0000000000000000 0000000000000080", id));
    ASSERT_TRUE(server->SendCall(id, "Poke", {}));
    // The arrival of the poke proves that the bad pong was already read and did not close the
    // connection.
    ASSERT_TRUE(Pump([&] { return probes[0]->pokes == 1; }));
    EXPECT_EQ(ev.dropped, 0);
    // The next genuine pong still sets the clock.
    ASSERT_TRUE(Pump([&] { return !rtts.empty(); }));
    for (double ms : rtts) EXPECT_LE(ms, 60000.0);
    uint64_t t = client->Clock().Now();
    uint64_t s = server->NetworkTime();
    EXPECT_LE(t > s ? t - s : s - t, 250u);
}

// Runs every Loopback test on both transports and names the variants Tcp and Wss.
INSTANTIATE_TEST_SUITE_P(Transports, Loopback, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wss" : "Tcp"; });

TEST(NetworkClientFailures, RefusedPortFailsTheAttempt) {
    engine::Engine e;
    web::IoRuntime io;
    io.Start();
    net::MainThreadDispatcher d;
    // A port that was just free: bind and close a listener to find one.
    net::NetworkServer probe(Registry(), std::make_shared<ServerAuth>());
    std::string error;
    ASSERT_TRUE(probe.Start({}, error));
    // The port is read before the server stops; once it has stopped, nothing listens there and the
    // connection is refused.
    uint16_t port = probe.TcpPort();
    probe.Stop();
    auto c = std::make_shared<net::NetworkClient>(io, d, Registry(), std::make_shared<ClientAuth>());
    std::atomic<int> failed{0};
    std::string reason;
    std::mutex m;
    net::NetworkClient::Callbacks cb;
    cb.connectAttemptFailed = [&](const std::string& r) {
        std::lock_guard<std::mutex> l(m);
        reason = r;
        ++failed;
    };
    c->SetCallbacks(cb);
    ASSERT_TRUE(c->ConnectTcp("127.0.0.1", port));
    EXPECT_FALSE(c->ConnectTcp("127.0.0.1", port)) << "one connection per client";
    // Waits up to 5 seconds (500 times 10 ms). The engine is not stepped here, so the failure has
    // to arrive from another thread.
    for (int i = 0; i < 500 && failed == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(failed, 1);
    std::lock_guard<std::mutex> l(m);
    EXPECT_NE(reason.find("refused"), std::string::npos) << reason;
}

}  // namespace
