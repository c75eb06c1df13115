#include "platform/web/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/web/HttpEscape.h"
#include "tools/standin/backend/BackendStandIn.h"

namespace {

using standin::BackendStandIn;
using web::HttpClient;
using web::HttpMethod;
using web::HttpRequest;
using web::HttpResponse;

// Polls until the callback has run (or a generous deadline passes).
HttpRequest Req(HttpMethod method, std::string url) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    return request;
}

HttpResponse Exchange(HttpClient& client, HttpRequest request) {
    // The callback runs inside Poll on this same thread, so a plain bool is enough to signal the
    // end.
    bool done = false;
    HttpResponse out;
    client.Send(std::move(request), [&](const HttpResponse& r) {
        out = r;
        done = true;
    });
    // The deadline only keeps a lost callback from hanging the test; a normal exchange leaves the
    // loop as soon as it is done.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done && std::chrono::steady_clock::now() < deadline) client.Poll(10);
    EXPECT_TRUE(done);
    return out;
}

class HttpClientTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a server.
    void SetUp() override { ASSERT_TRUE(backend.Start()); }
    std::string Url(const std::string& path) { return "http://" + backend.Domain() + path; }
    BackendStandIn backend;
    HttpClient client;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;  // progress reports
};

TEST(HttpEscapeTest, EscapesEverythingButUnreservedBytes) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Ann#4242", "Ann%234242"},   {"a b&c=d/e?f", "a%20b%26c%3Dd%2Fe%3Ff"},
        {"AZaz09-._~", "AZaz09-._~"}, {"id|name", "id%7Cname"},
        {"\xC3\xA9", "%C3%A9"},       {"", ""},
    };
    // Each pair is checked in both directions. Escaping works byte by byte, so a two-byte UTF-8
    // character becomes two escapes.
    for (const auto& c : cases) {
        EXPECT_EQ(web::UrlEscape(c.in), c.out) << c.in;
        EXPECT_EQ(web::UrlUnescape(c.out), c.in) << c.out;
    }
    // A percent sign without two hex digits after it is copied as it stands instead of being
    // dropped or refused.
    EXPECT_EQ(web::UrlUnescape("100%"), "100%");
    EXPECT_EQ(web::UrlUnescape("%zz%4"), "%zz%4");
    // With the flag set, a plus sign is read as a space, as in form encoding.
    EXPECT_EQ(web::UrlUnescape("a+b", true), "a b");
}

TEST_F(HttpClientTest, SendsMethodAndBodyInTheRightForm) {
    // Longer than the 256 characters that still go url-encoded, so this one value turns the whole
    // form into multipart.
    const std::string longValue(300, 'r');
    struct Case {
        const char* name;
        HttpMethod method;
        std::vector<std::pair<std::string, std::string>> fields;
        std::optional<std::string> raw;
        const char* method_;
        const char* contentTypePrefix;
        std::string body;  // exact body, unless multipart
        bool multipart;
    } cases[] = {
        {"get", HttpMethod::Get, {}, std::nullopt, "GET", "", "", false},
        {"delete", HttpMethod::Delete, {}, std::nullopt, "DELETE", "", "", false},
        {"post without body", HttpMethod::Post, {}, std::nullopt, "POST", "", "", false},
        {"short form",
         HttpMethod::Post,
         {{"name", "Ann & Bo"}, {"pw", "p=ss+w/ord \xC3\xA9"}},
         std::nullopt,
         "POST",
         "application/x-www-form-urlencoded",
         "name=Ann%20%26%20Bo&pw=p%3Dss%2Bw%2Ford%20%C3%A9",
         false},
        {"exactly 256 stays url-encoded",
         HttpMethod::Post,
         {{"v", std::string(256, 'x')}},
         std::nullopt,
         "POST",
         "application/x-www-form-urlencoded",
         "v=" + std::string(256, 'x'),
         false},
        {"long value goes multipart",
         HttpMethod::Post,
         {{"receipt", longValue}, {"a", "1"}},
         std::nullopt,
         "POST",
         "multipart/form-data",
         "",
         true},
        {"raw json", HttpMethod::Post, {}, std::string(R"({"a":1})"), "POST", "application/json", R"({"a":1})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of earlier cases are dropped, so that exactly one is expected below.
        backend.ClearRequests();
        HttpRequest request;
        request.method = c.method;
        request.url = Url("/echo");
        request.formFields = c.fields;
        // A raw body brings its own content type and is set only in the case that has no form
        // fields.
        if (c.raw) request.SetRawBody(*c.raw, "application/json");
        HttpResponse response = Exchange(client, request);
        ASSERT_TRUE(response.received);
        auto got = backend.Requests();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].method, c.method_);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It leaves room for parameters after the type, such as a multipart boundary.
        EXPECT_EQ(got[0].contentType.rfind(c.contentTypePrefix, 0), 0u) << got[0].contentType;
        // An empty prefix matches any type, so requests without a body need this exact check that
        // no type was sent.
        if (std::string(c.contentTypePrefix).empty()) {
            EXPECT_EQ(got[0].contentType, "");
        }
        EXPECT_EQ(got[0].multipart, c.multipart);
        if (c.multipart) {
            // The multipart form is compared in sorted order: "receipt" then "a" was sent, and "a"
            // then "receipt" is expected. The body is not compared in this branch.
            std::vector<std::pair<std::string, std::string>> sorted = c.fields;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(got[0].form, sorted);
        } else {
            EXPECT_EQ(got[0].body, c.body);
            if (!c.fields.empty()) {
                EXPECT_EQ(got[0].form, c.fields);
            }
        }
    }
}

TEST_F(HttpClientTest, ReportsStatusReasonAndBodyBytes) {
    // The explicit length of 7 keeps the zero byte in the middle, so a body handled as a C string
    // would come back cut short.
    const std::string binary("\x89PNG\0\x01\xFF", 7);
    struct Case {
        int status;
        std::string body;
        const char* reason;
    } cases[] = {
        {200, R"({"status":"success"})", "OK"},
        {201, "", "Created"},
        {304, "", "Not Modified"},
        {401, R"({"status":"error"})", "Unauthorized"},
        {500, "", "Internal Server Error"},
        {200, binary, "OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The same path is scripted anew for each case, so every request gets the answer of its
        // own row.
        backend.Script("/x", {c.status, c.body, "application/octet-stream", {}});
        HttpResponse r = Exchange(client, Req(HttpMethod::Get, Url("/x")));
        ASSERT_TRUE(r.received);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.reason, c.reason);
        // HTTP allows no body with a 304, so none is expected whatever the row holds.
        EXPECT_EQ(r.Text(), c.status == 304 ? "" : c.body);
        EXPECT_EQ(r.Bytes().size(), c.status == 304 ? 0u : c.body.size());
    }
}

TEST_F(HttpClientTest, NoAnswerOnRefusedConnectionTimeOutOrBadScheme) {
    // The port is read while the server still runs; once it stops, that port should have no
    // listener and the connection is refused.
    int freePort = backend.Port();
    backend.Stop();
    HttpResponse refused =
        Exchange(client, Req(HttpMethod::Get, "http://127.0.0.1:" + std::to_string(freePort) + "/x"));
    EXPECT_FALSE(refused.received);
    // A refusal must be told apart from a time-out, although neither counts as received.
    EXPECT_FALSE(refused.timedOut);
    EXPECT_FALSE(refused.error.empty());

    ASSERT_TRUE(backend.Start());
    backend.Script("/slow", {200, "{}", "application/json", std::chrono::milliseconds(1500)});
    HttpRequest slow = Req(HttpMethod::Get, Url("/slow"));
    // The limit of 200 ms runs out long before the answer, which is held back for 1500 ms.
    slow.totalTimeout = std::chrono::milliseconds(200);
    HttpResponse timedOut = Exchange(client, slow);
    EXPECT_FALSE(timedOut.received);
    EXPECT_TRUE(timedOut.timedOut);

    // A file address must give no answer and no bytes, even where the file exists and can be read.
    HttpResponse badScheme = Exchange(client, Req(HttpMethod::Get, "file:///etc/passwd"));
    EXPECT_FALSE(badScheme.received);
    EXPECT_TRUE(badScheme.body.empty());
}

TEST_F(HttpClientTest, CallbacksRunInsidePollAndMaySendAgain) {
    int calls = 0;
    bool second = false;
    client.Send(Req(HttpMethod::Get, Url("/a")), [&](const HttpResponse&) {
        ++calls;
        // Sending from inside a callback adds to the client's requests while Poll is still at
        // work, so Poll must cope with the change.
        client.Send(Req(HttpMethod::Get, Url("/b")), [&](const HttpResponse& r) { second = r.received; });
    });
    EXPECT_EQ(calls, 0);  // nothing happens outside Poll
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!second && std::chrono::steady_clock::now() < deadline) client.Poll(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(second);
    // Both requests have to be gone after their callbacks, including the one added midway.
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, OversizedAnswerIsNoAnswer) {
    backend.Script("/big", {200, std::string(5000, 'z'), "text/plain", {}});
    HttpRequest request = Req(HttpMethod::Get, Url("/big"));
    // The body of 5000 bytes is over this limit. The whole answer is then given up, so the caller
    // never sees a cut body as if it were complete.
    request.maxBodyBytes = 1000;
    HttpResponse r = Exchange(client, request);
    EXPECT_FALSE(r.received);
    EXPECT_TRUE(r.body.empty());
}

}  // namespace

namespace {

TEST_F(HttpClientTest, ReportsTheBodysProgressAgainstItsAnnouncedLength) {
    const std::string body(300000, 'b');
    backend.Script("/big", {200, body, "application/octet-stream", {}});
    HttpRequest request = Req(HttpMethod::Get, Url("/big"));
    // Each report is kept in order, as the bytes so far and the expected total.
    request.onProgress = [&](std::uint64_t received, std::uint64_t expected) { seen.push_back({received, expected}); };
    HttpResponse r = Exchange(client, std::move(request));
    ASSERT_TRUE(r.received);
    ASSERT_FALSE(seen.empty());
    // Repeated counts are allowed, but the count may never go back.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].first, seen[i - 1].first);
    // The last report must have reached the full 300000 bytes, not stopped at an earlier chunk.
    EXPECT_EQ(seen.back().first, body.size());
    EXPECT_EQ(seen.back().second, body.size());
}

}  // namespace
