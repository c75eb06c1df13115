#pragma once
// The runtime's one I/O thread. It owns a boost::asio::io_context kept alive by a work guard;
// transports (WebSocket, Socket.IO, match TCP/WSS) post their handlers to it. Handlers only
// decode and hand results to the main-thread queue.
#include <utility>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace web {

class IoRuntime {
public:
    IoRuntime();
    ~IoRuntime();  // Stop()
    IoRuntime(const IoRuntime&) = delete;
    IoRuntime& operator=(const IoRuntime&) = delete;

    // Starts the thread; no-op when already running. Restartable after Stop().
    void Start();
    // Releases the work guard, gives pending handlers up to `grace` to finish, then stops the
    // context and joins. Never waits longer than grace plus one handler. Safe to call twice,
    // and safe from the I/O thread itself (then it only stops the context, no join).
    void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(500));
    bool Running() const { return running_.load(); }
    bool OnIoThread() const;

    boost::asio::io_context& Context() { return context_; }
    // Posts fn to the I/O thread (runs even if Start() comes later).
    void Post(std::function<void()> fn);

    // Runs work on the runtime's helper thread, one item at a time in order: blocking set-up
    // (loading a trust store) that must not hold up the I/O thread. Work may Post() its result.
    // Items not yet started when Stop() is called are dropped; Stop() waits for the running one.
    void Offload(std::function<void()> work);

    // The process-wide runtime used by the client's services; started on first use.
    static IoRuntime& Shared();

private:
    boost::asio::io_context context_;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard_;
    std::thread thread_;
    std::thread::id threadId_;
    std::atomic<bool> running_{false};
    std::mutex mutex_;

    void StopHelper();
    std::mutex helperMutex_;
    std::condition_variable helperCv_;
    std::deque<std::function<void()>> helperQueue_;
    std::thread helper_;
    bool helperStopping_ = false;
};

}  // namespace web
