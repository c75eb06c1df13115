#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/web/LoopbackHttpListener.h"

namespace {

using namespace std::chrono_literals;

int OpenDevNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

// A TCP connection to the listener that sends nothing; -1 when none can be made.
int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether the listener has closed the connection, waiting up to `limit` for it.
bool ClosedByListener(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(limit.count())) <= 0) return false;
    char b[256];
    const ssize_t n = recv(fd, b, sizeof b, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

// Drains the main thread's queue until `done` or ten seconds.
bool PumpUntil(engine::MainThreadQueue& queue, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < end) {
        queue.DrainFrame();
        std::this_thread::yield();
    }
    return done();
}

// Idle local connections (any process can make them while a sign-in waits) are held no more
// than the cap, the oldest making room, and each is dropped when idle; a browser's request that
// comes among them is served.
TEST(LoopbackHttpListener, IdleConnectionsAreCappedAndDroppedWhileARequestIsServed) {
    auto queue = std::make_shared<engine::MainThreadQueue>();
    std::vector<std::string> targets;
    web::LoopbackHttpListener listener(queue, [&](const std::string& t) { targets.push_back(t); });
    ASSERT_TRUE(listener.Start(0));
    constexpr size_t kExtra = 8;
    std::vector<int> idle;
    for (size_t i = 0; i < web::LoopbackHttpListener::kMaxConnections + kExtra; ++i) {
        const int fd = Connect(listener.Port());
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
    }
    httplib::Client client("127.0.0.1", listener.Port());
    auto answer = client.Get("/?userKey=k&state=s");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    ASSERT_TRUE(PumpUntil(*queue, [&] { return !targets.empty(); }));
    size_t closed = 0;
    for (int fd : idle) closed += ClosedByListener(fd, 0ms) ? 1 : 0;
    EXPECT_GE(closed, kExtra + 1) << "no more than the cap held once the request was served";
    for (int fd : idle) {
        EXPECT_TRUE(ClosedByListener(fd, 15s)) << "an idle connection is dropped";
        close(fd);
    }
}

// Descriptors run out while connections wait: the accept error is logged once, and once
// descriptors are free again the waiting requests are accepted and served.
TEST(LoopbackHttpListener, DescriptorExhaustionIsLoggedOnceAndAcceptingResumes) {
    engine::LogCapture log;
    auto queue = std::make_shared<engine::MainThreadQueue>();
    std::vector<std::string> targets;
    web::LoopbackHttpListener listener(queue, [&](const std::string& t) { targets.push_back(t); });
    ASSERT_TRUE(listener.Start(0));
    // One request served first: the sanitizer's type check opens a pipe the first time it meets a
    // type, which it cannot do once the table is full.
    {
        httplib::Client client("127.0.0.1", listener.Port());
        ASSERT_TRUE(client.Get("/?first=1"));
        ASSERT_TRUE(PumpUntil(*queue, [&] { return targets.size() == 1; }));
        targets.clear();
    }

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    size_t inUse = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++inUse;
    rlimit low = saved;
    low.rlim_cur = inUse + 64;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    // The client sockets are made first, then the table is filled: connecting takes no descriptor
    // on this side, while the listener needs one for each connection it accepts.
    std::vector<int> sockets;
    for (int i = 0; i < 3; ++i)
        if (const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0); fd >= 0) sockets.push_back(fd);
    std::vector<int> filler;
    for (int fd; (fd = OpenDevNull()) >= 0;) filler.push_back(fd);
    std::vector<int> waiting;
    for (int fd : sockets) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(listener.Port()));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
            waiting.push_back(fd);
        else
            close(fd);
    }
    const bool refused = !waiting.empty() && PumpUntil(*queue, [&] {
        return log.Contains("Sign-in listener: cannot accept a connection");
    });
    for (int fd : filler) close(fd);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_FALSE(waiting.empty());
    ASSERT_TRUE(refused);

    for (size_t i = 0; i < waiting.size(); ++i) {
        const std::string request = "GET /?n=" + std::to_string(i) + " HTTP/1.1\r\nHost: x\r\n\r\n";
        ASSERT_EQ(send(waiting[i], request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    }
    ASSERT_TRUE(PumpUntil(*queue, [&] { return targets.size() == waiting.size(); })) << targets.size();
    for (int fd : waiting) close(fd);
    size_t logged = 0;
    for (const auto& line : log.Lines()) logged += line.text.find("cannot accept a connection") != std::string::npos;
    EXPECT_EQ(logged, 1u);
    httplib::Client client("127.0.0.1", listener.Port());
    auto answer = client.Get("/?after=1");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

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
