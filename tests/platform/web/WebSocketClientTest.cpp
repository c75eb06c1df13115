/*
 * Checks the WebSocket client from address parsing to closing, against a Node server that echoes
 * binary frames, and checks that the runtime beneath it stops and restarts. The network tests
 * start the runtime and the server, attach a Recorder to the client before Connect, then pump the
 * queue until the awaited state appears. The Recorder's callbacks only post to the queue, so its
 * fields change on the test thread while it pumps.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "platform/web/IoRuntime.h"
#include "platform/web/WebSocketClient.h"
#include "tests/support/NodeStandin.h"
#include "tests/support/PumpQueue.h"
#include "tests/support/TempDir.h"

using testsupport::NodeStandin;
using testsupport::PumpQueue;

// A missing port becomes 80 or 443 by scheme, a missing path becomes "/", also in front of a bare
// query, and the brackets of an IPv6 host are removed. Ports 0, 70000 and "12ab" are refused, as
// are user names, spaces, an unclosed bracket and schemes other than ws and wss.
TEST(WebSocketUrl, ParsesWsAndWssAddresses) {
    struct Case {
        const char* url;
        bool ok;
        bool secure;
        const char* host;
        const char* port;
        const char* target;
    };
    const Case cases[] = {
        {"ws://127.0.0.1:8080/socket.io/?EIO=4", true, false, "127.0.0.1", "8080", "/socket.io/?EIO=4"},
        {"wss://ping.example.com", true, true, "ping.example.com", "443", "/"},
        {"ws://host?x=1", true, false, "host", "80", "/?x=1"},
        {"wss://[::1]:9000/p", true, true, "::1", "9000", "/p"},
        {"http://host/", false, false, "", "", ""},
        {"ws://", false, false, "", "", ""},
        {"ws://host:0/", false, false, "", "", ""},
        {"ws://host:70000/", false, false, "", "", ""},
        {"ws://host:12ab/", false, false, "", "", ""},
        {"ws://user@host/", false, false, "", "", ""},
        {"ws://host/a b", false, false, "", "", ""},
        {"ws://[::1/", false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        web::WebSocketUrl u;
        ASSERT_EQ(web::WebSocketUrl::Parse(c.url, u), c.ok) << c.url;
        // The fields of `u` are compared only after a successful parse; a refused address is
        // judged by the return value alone.
        if (!c.ok) continue;
        EXPECT_EQ(u.secure, c.secure) << c.url;
        EXPECT_EQ(u.host, c.host) << c.url;
        EXPECT_EQ(u.port, c.port) << c.url;
        EXPECT_EQ(u.target, c.target) << c.url;
    }
}

namespace {

// Records a client's callbacks through the pump queue, as an owner on the main thread would.
struct Recorder {
    explicit Recorder(web::WebSocketClient& ws, PumpQueue& q) {
        ws.SetOnOpen([this, &q] { q.Post([this] { opened = true; }); });
        ws.SetOnMessage([this, &q](const std::string& data, bool binary) {
            // The data is copied into the posted function, which runs after this callback has
            // returned and its reference may no longer be valid.
            q.Post([this, data, binary] { messages.push_back({data, binary}); });
        });
        ws.SetOnError([this, &q](const std::string& m) { q.Post([this, m] { errors.push_back(m); }); });
        ws.SetOnClose([this, &q](int code, const std::string&) { q.Post([this, code] { closeCode = code; }); });
    }
    bool opened = false;
    std::vector<std::pair<std::string, bool>> messages;
    std::vector<std::string> errors;
    // 0 means not closed yet, which the waits below rely on.
    int closeCode = 0;
};

bool MakeCertificate(const testsupport::TempDir& dir) {
    const std::string cmd =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -addext "
        "subjectAltName=DNS:localhost -keyout " +
        dir.File("key.pem") + " -out " + dir.File("cert.pem") + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace

TEST(WebSocketClient, EchoesBinaryFramesAndReportsCloseAndFailures) {
    web::IoRuntime io;
    io.Start();
    NodeStandin node("pinger.js");
    ASSERT_TRUE(node.Started());
    PumpQueue q;
    {
        web::WebSocketClient ws(io);
        Recorder r(ws, q);
        ASSERT_TRUE(ws.Connect("ws://127.0.0.1:" + std::to_string(node.Port()) + "/"));
        ASSERT_TRUE(q.PumpUntil([&] { return r.opened; }));
        EXPECT_TRUE(ws.IsOpen());
        ws.SendBinary(std::vector<uint8_t>{0x01});
        // Sent between two binary frames: had it been echoed, it would take the second place in
        // `messages`.
        ws.SendText("text is not echoed");
        // The explicit length keeps both bytes; as a plain C string this would end at the leading
        // zero and be empty.
        ws.SendBinary(std::string("\x00\xff", 2));
        ASSERT_TRUE(q.PumpUntil([&] { return r.messages.size() == 2; }));
        EXPECT_EQ(r.messages[0], (std::pair<std::string, bool>{std::string(1, '\x01'), true}));
        EXPECT_EQ(r.messages[1], (std::pair<std::string, bool>{std::string("\x00\xff", 2), true}));
        // The peer going away is a close with 1006 after an error.
        node.Stop();
        ASSERT_TRUE(q.PumpUntil([&] { return r.closeCode != 0; }));
        EXPECT_FALSE(ws.IsOpen());
    }
    {
        // Nothing listens on this port any more.
        web::WebSocketClient ws(io);
        Recorder r(ws, q);
        // Connect returns true although nobody answers: it reports only that the attempt began,
        // and the failure arrives later as one error and a close.
        ASSERT_TRUE(ws.Connect("ws://127.0.0.1:" + std::to_string(node.Port()) + "/"));
        ASSERT_TRUE(q.PumpUntil([&] { return r.closeCode != 0; }));
        EXPECT_EQ(r.closeCode, 1006);
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_FALSE(r.opened);
    }
    // An address that cannot be parsed is the other kind of failure, reported at once by the
    // return value.
    EXPECT_FALSE(web::WebSocketClient(io).Connect("http://127.0.0.1/"));
}

TEST(WebSocketClient, EndsTheLinkOnAnOversizedMessage) {
    web::IoRuntime io;
    io.Start();
    NodeStandin node("pinger.js");
    ASSERT_TRUE(node.Started());
    PumpQueue q;
    web::WebSocketClient ws(io);
    Recorder r(ws, q);
    web::WebSocketOptions options;
    // The eight bytes sent below exceed this limit of four. The link has to end with 1009, the
    // protocol's code for a message too big, and no shortened message may be delivered.
    options.maxMessageBytes = 4;
    ASSERT_TRUE(ws.Connect("ws://127.0.0.1:" + std::to_string(node.Port()) + "/", options));
    ASSERT_TRUE(q.PumpUntil([&] { return r.opened; }));
    ws.SendBinary(std::string(8, 'x'));
    ASSERT_TRUE(q.PumpUntil([&] { return r.closeCode != 0; }));
    EXPECT_EQ(r.closeCode, 1009);
    EXPECT_TRUE(r.messages.empty());
}

TEST(WebSocketClient, VerifiesThePeerCertificateAndHostName) {
    testsupport::TempDir dir;
    ASSERT_TRUE(MakeCertificate(dir)) << "openssl could not make a test certificate";
    // The server presents the same certificate file that the trusting cases below load as
    // `caFile`.
    NodeStandin node("pinger.js", {"--cert", dir.File("cert.pem"), "--key", dir.File("key.pem")});
    ASSERT_TRUE(node.Started());
    web::IoRuntime io;
    io.Start();
    struct Case {
        const char* host;
        bool trustTestCa;
        bool verify;
        bool opens;
    };
    const Case cases[] = {
        {"localhost", true, true, true},    // trusted chain, matching name
        {"localhost", false, true, false},  // unknown issuer
        {"127.0.0.1", true, true, false},   // name does not match the certificate
        {"127.0.0.1", false, false, true},  // verification switched off
    };
    for (const auto& c : cases) {
        PumpQueue q;
        web::WebSocketClient ws(io);
        Recorder r(ws, q);
        web::WebSocketOptions options;
        options.verifyPeer = c.verify;
        // When left unset, the test certificate has no known issuer, so verification has to fail.
        if (c.trustTestCa) options.caFile = dir.File("cert.pem");
        ASSERT_TRUE(ws.Connect("wss://" + std::string(c.host) + ":" + std::to_string(node.Port()) + "/", options));
        // Waits for either outcome, so a connection that opens or fails against expectation shows
        // up in the next check and not as a timeout.
        ASSERT_TRUE(q.PumpUntil([&] { return r.opened || r.closeCode != 0; })) << c.host;
        EXPECT_EQ(r.opened, c.opens) << c.host << " trust " << c.trustTestCa;
        if (c.opens) {
            // An echo shows that the link carries data after the handshake, not merely that it was
            // reported open.
            ws.SendBinary(std::string(1, '\x01'));
            EXPECT_TRUE(q.PumpUntil([&] { return r.messages.size() == 1; })) << c.host;
        } else {
            ASSERT_FALSE(r.errors.empty());
            // The reason matters: a refused connection would also leave `opened` false without
            // having tested the certificate.
            EXPECT_NE(r.errors[0].find("TLS handshake failed"), std::string::npos) << r.errors[0];
        }
    }
}

// Three rounds on one runtime show that Start works again after Stop, even when Stop had to cut
// off a pending connect.
TEST(IoRuntime, StopsWithOutstandingWorkAndRestarts) {
    web::IoRuntime io;
    for (int round = 0; round < 3; ++round) {
        io.Start();
        EXPECT_TRUE(io.Running());
        // Atomic because the posted function is run by the runtime while the test thread reads the
        // value.
        std::atomic<int> ran{0};
        io.Post([&] { ++ran; });
        // A handler that is still waiting must not hold Stop up.
        web::WebSocketClient ws(io);
        ws.Connect("ws://10.255.255.1:9/");  // never answers; Stop must not wait for it
        const auto start = std::chrono::steady_clock::now();
        // The client is still connecting here and is destroyed only at the end of the round, after
        // the runtime has stopped. The 3 s bound leaves slack above the 200 ms given to Stop.
        io.Stop(std::chrono::milliseconds(200));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_FALSE(io.Running());
        // Work posted before Stop still runs, exactly once, even though the connect beside it
        // never finishes.
        EXPECT_EQ(ran.load(), 1);
    }
}
