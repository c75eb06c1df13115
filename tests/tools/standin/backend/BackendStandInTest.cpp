#include "tools/standin/backend/BackendStandIn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/web/HttpClient.h"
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
  auto r = Exchange(client, web::HttpMethod::Get, "http://127.0.0.1:" + *port + "/api/session/start?userKey=&platform=linux&version=1");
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
                                     {{"packId", "1"}, {"quantity", "1"}}).Text());
  EXPECT_EQ(bought["status"], "success");
  EXPECT_EQ(bought["user"]["coins"], 4500);
  auto refused = json::parse(Exchange(client, web::HttpMethod::Post, base + "/api/user/uk-1b6d0e8f2a9c4b37e5f0/buy",
                                      {{"dealId", "1"}, {"quantity", "1"}}).Text());
  EXPECT_EQ(refused["message"], "Not enough gems");
  auto friendCode = json::parse(Exchange(client, web::HttpMethod::Post, base + "/api/user/uk-1b6d0e8f2a9c4b37e5f0/friend-code/update",
                                         {{"name", "Bo"}}).Text());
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

}  // namespace
