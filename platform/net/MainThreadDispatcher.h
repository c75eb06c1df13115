#pragma once
// The match package's main-thread dispatcher: any thread posts work, the main thread runs it
// in posting order at the next fixed step. A throwing item is logged and skipped.
// Bound to the engine's main-thread queue in the client; standalone in tools and tests.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
class MainThreadQueue;
}

namespace net {

class MainThreadDispatcher {
public:
    using Work = std::function<void()>;
    using LogFn = std::function<void(const std::string&)>;

    // Standalone: the owner calls RunFixedStep itself (tools, unit tests).
    MainThreadDispatcher() = default;
    // Bound to the engine: work goes to the engine's fixed-step queue.
    explicit MainThreadDispatcher(std::shared_ptr<engine::MainThreadQueue> engineQueue)
        : engine_(std::move(engineQueue)) {}

    void Post(Work work);
    // Runs everything posted before this call began (work posted while running waits for the
    // next step). Returns how many ran.
    size_t RunFixedStep();
    size_t Pending() const;
    void SetLogger(LogFn log) { log_ = std::move(log); }

private:
    mutable std::mutex mutex_;
    std::deque<Work> queue_;
    std::deque<Work> running_;
    LogFn log_;
    std::shared_ptr<engine::MainThreadQueue> engine_;
};

}  // namespace net
