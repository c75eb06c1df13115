#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/web/LoopbackHttpListener.h"

namespace {

// Started and stopped again and again, as a sign-in started once more does: every run gets a
// listener of its own, and the last one's request reaches the main thread.
TEST(LoopbackHttpListener, RestartedAgainAndAgainTheLastRunServes) {
  auto queue = std::make_shared<engine::MainThreadQueue>();
  std::vector<std::string> targets;
  web::LoopbackHttpListener listener(queue, [&](const std::string& t) { targets.push_back(t); });
  for (int run = 0; run < 50; ++run) {
    std::string error;
    ASSERT_TRUE(listener.Start(0, &error)) << error;
    EXPECT_TRUE(listener.Running());
    listener.Stop();
    EXPECT_FALSE(listener.Running());
  }
  ASSERT_TRUE(listener.Start(0));
  httplib::Client client("127.0.0.1", listener.Port());
  auto answer = client.Get("/?userKey=k&state=s");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (targets.empty() && std::chrono::steady_clock::now() < end) {
    queue->DrainFrame();
    std::this_thread::yield();
  }
  EXPECT_EQ(targets, std::vector<std::string>{"/?userKey=k&state=s"});
}

TEST(LoopbackHttpListener, TargetOfTakesOnlyAGetLineWithAPath) {
  const struct {
    const char* head;
    const char* target;
  } cases[] = {{"GET /?a=b HTTP/1.1\r\nHost: x\r\n\r\n", "/?a=b"},
               {"POST /x HTTP/1.1\r\n\r\n", ""},
               {"GET  HTTP/1.1\r\n\r\n", ""},
               {"GET x HTTP/1.1\r\n\r\n", ""},
               {"GET /only", ""}};
  for (const auto& c : cases) EXPECT_EQ(web::LoopbackHttpListener::TargetOf(c.head), c.target) << c.head;
}

}  // namespace
