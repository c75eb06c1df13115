// TLS peer verification cannot be turned off: a server whose certificate no authority signed
// gets no answer through.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/web/HttpClient.h"
#include "tests/support/TempDir.h"

namespace {

// One GET of https://127.0.0.1:port/x, polled until it ends; nothing when it never does.
std::optional<web::HttpResponse> FetchOverTls(int port) {
    web::HttpClient client;
    web::HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/x";
    std::optional<web::HttpResponse> out;
    client.Send(request, [&](const web::HttpResponse& r) { out = r; });
    // The number of rounds is bounded, so a callback that never comes gives an empty result
    // instead of a hang.
    for (int i = 0; i < 2000 && !out; ++i) client.Poll(10);
    return out;
}

TEST(HttpTlsTest, SelfSignedServerIsRefused) {
    testsupport::TempDir dir;
    // Makes a new key and a certificate signed by that same key. The key is left unencrypted so
    // that the server can load it without a passphrase.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                          dir.File("key.pem") + " -out " + dir.File("cert.pem") + " >/dev/null 2>&1";
    // A non-zero result, for instance when the openssl tool is not installed, ends the test here.
    ASSERT_EQ(std::system(command.c_str()), 0);
    httplib::SSLServer server(dir.File("cert.pem").c_str(), dir.File("key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    // Set on the server's thread and read only after the join, so it needs no lock.
    bool served = false;
    server.Get("/x", [&](const httplib::Request&, httplib::Response& res) {
        served = true;
        res.set_content("secret", "text/plain");
    });
    // Binding before the thread starts makes the port known here and lets the system pick a free
    // one.
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto answer = FetchOverTls(port);
    // Stopping makes the listen call return, so the join can finish. Both must come before the
    // ASSERT below: it returns from the test on failure, and destroying a thread that is still
    // joinable ends the program.
    server.stop();
    thread.join();
    ASSERT_TRUE(answer) << "no callback";
    const web::HttpResponse& response = *answer;
    EXPECT_FALSE(response.received);
    EXPECT_TRUE(response.body.empty());
    // The refusal must come during the handshake, before the request reaches the handler.
    EXPECT_FALSE(served);
    EXPECT_FALSE(response.error.empty());
    EXPECT_EQ(response.failure, web::HttpFailure::TlsCertificate) << response.error;
}

TEST(HttpTlsTest, APeerThatSpeaksNoTlsIsAHandshakeFailure) {
    // This server speaks plain HTTP while the client opens with TLS, so the handshake cannot
    // succeed and no certificate is ever seen.
    httplib::Server server;
    server.Get("/x", [&](const httplib::Request&, httplib::Response& res) { res.set_content("plain", "text/plain"); });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    auto answer = FetchOverTls(port);
    server.stop();
    thread.join();
    ASSERT_TRUE(answer) << "no callback";
    const web::HttpResponse& response = *answer;
    EXPECT_FALSE(response.received);
    EXPECT_EQ(response.failure, web::HttpFailure::TlsHandshake) << response.error;
}

TEST(HttpTlsTest, CurlResultsAreToldApartByKind) {
    struct Case {
        int code;
        const char* message;
        web::HttpFailure kind;
        const char* name;
    };
    // Code 60 stands for both an untrusted certificate and a wrong host name, so the message has
    // to decide between them. Codes 60 and 77 can both end as a certificate failure.
    const Case cases[] = {
        {60, "SSL certificate problem: self-signed certificate", web::HttpFailure::TlsCertificate, "certificate"},
        {60, "SSL: no alternative certificate subject name matches target host name '127.0.0.1'",
         web::HttpFailure::TlsHostName, "host name"},
        {35, "error:0A00010B:SSL routines::wrong version number", web::HttpFailure::TlsHandshake, "handshake"},
        {77, "error setting certificate file", web::HttpFailure::TlsCertificate, "certificate"},
        {7, "Failed to connect to 127.0.0.1 port 1: Connection refused", web::HttpFailure::Connect, "connect"},
        {28, "Operation timed out", web::HttpFailure::TimedOut, "time-out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto kind = web::ClassifyCurlFailure(c.code, c.message);
        EXPECT_EQ(kind, c.kind);
        // The printed name is checked with the kind, so the two cannot drift apart for these rows.
        EXPECT_STREQ(web::HttpFailureName(kind), c.name);
    }
}

}  // namespace
