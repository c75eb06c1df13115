#include "tools/standin/backend/BackendStandIn.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/web/HttpClient.h"
#include "platform/web/HttpEscape.h"
#include "tests/support/ChildProcess.h"

namespace {

using nlohmann::json;
using standin::BackendStandIn;

web::HttpResponse Exchange(web::HttpClient& client, web::HttpMethod method, const std::string& url,
                           std::vector<std::pair<std::string, std::string>> form = {}) {
    web::HttpRequest request;
    request.method = method;
    request.url = url;
    request.formFields = std::move(form);
    web::HttpResponse out;
    bool done = false;
    client.Send(request, [&](const web::HttpResponse& r) {
        out = r;
        done = true;
    });
    for (int i = 0; i < 2000 && !done; ++i) client.Poll(10);
    EXPECT_TRUE(done);
    return out;
}

TEST(BackendStandInTest, ProgramPrintsItsPortAndServes) {
    auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    testsupport::ChildProcess child({(dir / "standin_backend_server").string(), "--port", "0"});
    auto port = child.WaitForLinePrefix("port=", std::chrono::seconds(30));
    ASSERT_TRUE(port);
    web::HttpClient client;
    auto r = Exchange(client, web::HttpMethod::Get,
                      "http://127.0.0.1:" + *port + "/api/session/start?userKey=&platform=linux&version=1");
    ASSERT_TRUE(r.received);
    EXPECT_EQ(r.status, 200);
    auto body = json::parse(r.Text());
    EXPECT_EQ(body["status"], "success");
    EXPECT_TRUE(body["config"].is_object());
    child.Stop();
}

TEST(BackendStandInTest, SampleDataScriptsAndAccounts) {
    BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    web::HttpClient client;
    const std::string base = "http://" + backend.Domain();
    const std::string key = "uk-7f3c9a2e5b814d60a1c2";

    auto game = Exchange(client, web::HttpMethod::Get, base + "/api/data/game?version=latest");
    EXPECT_EQ(game.status, 200);
    auto document = json::parse(game.Text());
    EXPECT_EQ(document["status"], "success");
    EXPECT_TRUE(document["cosmetics"].is_array());

    EXPECT_EQ(Exchange(client, web::HttpMethod::Get, base + "/api/user/nobody").status, 401);
    auto user = json::parse(Exchange(client, web::HttpMethod::Get, base + "/api/user/" + key).Text());
    EXPECT_EQ(user["user"]["coins"], 5000);

    // Buying the starter pack costs 500 coins and adds a pack; too few gems is a refusal.
    auto bought = json::parse(Exchange(client, web::HttpMethod::Post, base + "/api/user/" + key + "/buy",
                                       {{"packId", "1"}, {"quantity", "1"}})
                                  .Text());
    EXPECT_EQ(bought["status"], "success");
    EXPECT_EQ(bought["user"]["coins"], 4500);
    auto refused = json::parse(Exchange(client, web::HttpMethod::Post, base + "/api/user/uk-1b6d0e8f2a9c4b37e5f0/buy",
                                        {{"dealId", "1"}, {"quantity", "1"}})
                                   .Text());
    EXPECT_EQ(refused["message"], "Not enough gems");
    auto friendCode =
        json::parse(Exchange(client, web::HttpMethod::Post,
                             base + "/api/user/uk-1b6d0e8f2a9c4b37e5f0/friend-code/update", {{"name", "Bo"}})
                        .Text());
    EXPECT_EQ(friendCode["user"]["friend_code"].get<std::string>().rfind("Bo#", 0), 0u);

    // One-shot replies come first, then the script, then the sample data.
    backend.Queue("/api/quest/available", {418, "first", "text/plain", {}});
    backend.Script("/api/quest/available", {202, "scripted", "text/plain", {}});
    EXPECT_EQ(Exchange(client, web::HttpMethod::Get, base + "/api/quest/available?userKey=" + key).status, 418);
    EXPECT_EQ(Exchange(client, web::HttpMethod::Get, base + "/api/quest/available?userKey=" + key).status, 202);
    backend.ClearScripts();
    EXPECT_EQ(Exchange(client, web::HttpMethod::Get, base + "/api/quest/available?userKey=" + key).status, 200);
    EXPECT_EQ(backend.CountRequests("/api/quest/available"), 3u);
    EXPECT_EQ(backend.Requests().back().queryParams.at(0).second, key);
    backend.Stop();
    EXPECT_EQ(backend.Port(), 0);
}

// A JSON answer comes in brotli only to a client that takes it; a coding at q=0 is refused. The
// client's own decoder reads the compressed answer as the same document as the plain one.
TEST(BackendStandInTest, JsonAnswersComeInBrotliOnlyWhereAccepted) {
    BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    httplib::Client raw("127.0.0.1", backend.Port());
    raw.set_decompress(false);
    const std::string path = "/api/data/game?version=latest";
    auto plain = raw.Get(path, {{"Accept-Encoding", "identity"}});
    ASSERT_TRUE(plain);
    ASSERT_FALSE(plain->has_header("Content-Encoding"));
    const json document = json::parse(plain->body);

    struct Case {
        const char* accept;
        bool brotli;
    };
    const Case cases[] = {
        {"br", true},      {"deflate, gzip, br, zstd", true}, {"gzip;q=1.0, BR;q=0.5", true}, {"*", true},
        {"br;q=0", false}, {"gzip, br; q=0.000", false},      {"*, br;q=0", false},           {"*;q=0", false},
        {"brotli", false},
    };
    for (const Case& c : cases) {
        auto r = raw.Get(path, {{"Accept-Encoding", c.accept}});
        ASSERT_TRUE(r) << c.accept;
        EXPECT_EQ(r->status, 200) << c.accept;
        EXPECT_EQ(r->get_header_value("Content-Encoding") == "br", c.brotli) << c.accept;
        if (c.brotli) EXPECT_LT(r->body.size(), plain->body.size() / 2) << c.accept;
    }

    web::HttpClient client;
    auto decoded = Exchange(client, web::HttpMethod::Get, "http://" + backend.Domain() + path);
    EXPECT_EQ(decoded.status, 200);
    EXPECT_EQ(json::parse(decoded.Text()), document);
    backend.Stop();
}

TEST(BackendStandInTest, OwnedItemsAreNotForSaleAndEventsEndWithinTheWeek) {
    BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    web::HttpClient client;
    const std::string base = "http://" + backend.Domain();
    const std::string key = "uk-7f3c9a2e5b814d60a1c2";  // holds a license for item 10, "hat_cowboy"
    auto canPurchase = [&](const std::string& userKey, long long id) {
        auto shop =
            json::parse(Exchange(client, web::HttpMethod::Get, base + "/api/shop/available?userKey=" + userKey).Text());
        for (const auto& item : shop["items"])
            if (item["id"] == id) return item["can_purchase"].get<bool>();
        ADD_FAILURE() << "no item " << id;
        return false;
    };
    EXPECT_FALSE(canPurchase(key, 10));
    EXPECT_TRUE(canPurchase(key, 14));
    EXPECT_TRUE(canPurchase("", 10)) << "a guest owns nothing";
    auto refused = json::parse(Exchange(client, web::HttpMethod::Post, base + "/api/user/" + key + "/buy",
                                        {{"itemId", "10"}, {"quantity", "1"}})
                                   .Text());
    EXPECT_EQ(refused["message"], "Item already owned");
    auto bought = json::parse(Exchange(client, web::HttpMethod::Post, base + "/api/user/" + key + "/buy",
                                       {{"itemId", "14"}, {"quantity", "1"}})
                                  .Text());
    EXPECT_EQ(bought["status"], "success");
    EXPECT_FALSE(canPurchase(key, 14)) << "bought once, not for sale again";

    // Event ends lie after today and no more than a week ahead.
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    auto daysAhead = [&](const json& date) {
        const std::string text = date["date"].get<std::string>();
        std::tm tm{};
        EXPECT_TRUE(strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &tm)) << text;
        const auto day = std::chrono::sys_days(std::chrono::year(tm.tm_year + 1900) / (tm.tm_mon + 1) / tm.tm_mday);
        return (day - today).count();
    };
    auto session =
        json::parse(Exchange(client, web::HttpMethod::Get, base + "/api/session/start?userKey=" + key).Text());
    const long long hideAndSeek = daysAhead(session["extra"]["hide_and_seek"]["active_until"]);
    EXPECT_GE(hideAndSeek, 1);
    EXPECT_LE(hideAndSeek, 7);
    auto quests =
        json::parse(Exchange(client, web::HttpMethod::Get, base + "/api/quest/available?userKey=" + key).Text());
    EXPECT_LE(daysAhead(quests["quests"][0]["ends"]), 7);
    backend.Stop();
}

// The provider's page: a form for the login account that posts back; the post sends the browser
// to the client's loopback address with the key and the state. Any other return address, or a
// state that is not a plain token, is refused on both steps.
TEST(BackendStandInTest, SignInPageFormSendsTheBrowserBackToTheLoopbackListener) {
    BackendStandIn backend;
    ASSERT_TRUE(backend.Start());
    backend.SetLoginUser("uk-7f3c9a2e5b814d60a1c2");
    httplib::Client browser("127.0.0.1", backend.Port());
    const std::string back = "http://127.0.0.1:7163/";
    auto page = browser.Get("/user/login/zelt?platform=linux&state=Ab12&redirect_uri=" + web::UrlEscape(back));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type").rfind("text/html", 0), 0u);
    EXPECT_NE(page->body.find("<form method=\"post\" action=\"/user/login/zelt\">"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("<input type=\"hidden\" name=\"state\" value=\"Ab12\">"), std::string::npos);
    EXPECT_NE(page->body.find("<input type=\"hidden\" name=\"redirect_uri\" value=\"" + back + "\">"),
              std::string::npos);
    EXPECT_NE(page->body.find("id=\"login\""), std::string::npos);
    EXPECT_EQ(page->body.find("uk-7f3c9a2e5b814d60a1c2"), std::string::npos) << "the page does not carry the key";

    auto signedIn = browser.Post("/user/login/zelt", httplib::Params{{"state", "Ab12"}, {"redirect_uri", back}});
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->status, 303);
    EXPECT_EQ(signedIn->get_header_value("Location"), back + "?userKey=uk-7f3c9a2e5b814d60a1c2&state=Ab12");

    struct Case {
        const char* what;
        std::string redirect;
        std::string state;
    };
    const Case refused[] = {
        {"another host", "http://example.org/", "Ab12"},
        {"a host behind a user part", "http://127.0.0.1:7163@example.org/", "Ab12"},
        {"a path", "http://127.0.0.1:7163/steal", "Ab12"},
        {"no port", "http://127.0.0.1:/", "Ab12"},
        {"a port out of range", "http://127.0.0.1:70000/", "Ab12"},
        {"https to the loopback", "https://127.0.0.1:7163/", "Ab12"},
        {"markup in the state", back, "\"><script>x</script>"},
        {"no state", back, ""},
    };
    for (const Case& c : refused) {
        auto get = browser.Get("/user/login/zelt?platform=linux&state=" + web::UrlEscape(c.state) +
                               "&redirect_uri=" + web::UrlEscape(c.redirect));
        ASSERT_TRUE(get) << c.what;
        EXPECT_EQ(get->status, 400) << c.what;
        EXPECT_EQ(get->body.find("<script>"), std::string::npos) << c.what;
        auto post = browser.Post("/user/login/zelt", httplib::Params{{"state", c.state}, {"redirect_uri", c.redirect}});
        ASSERT_TRUE(post) << c.what;
        EXPECT_EQ(post->status, 400) << c.what;
        EXPECT_TRUE(post->get_header_value("Location").empty()) << c.what;
    }
}

}  // namespace
