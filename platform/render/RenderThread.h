#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace render {

// The thread a GL context lives on: jobs run there one at a time, in the order they were
// posted. `start` runs on it first (making the context current there), `stop` last. When no
// thread can be started, `start` and every job run on the caller instead.
class RenderThread {
public:
    RenderThread(std::function<void()> start, std::function<void()> stop);
    // Runs what is posted, then `stop`, and joins.
    ~RenderThread();
    RenderThread(const RenderThread&) = delete;
    RenderThread& operator=(const RenderThread&) = delete;

    // Runs the job later, after those posted before it (now, when called on the thread).
    void Post(std::function<void()> job);
    // Runs the job after those posted before it and returns once it ran.
    void Call(const std::function<void()>& job);
    // Returns once every job posted so far ran.
    void Wait();
    bool Threaded() const { return thread_.joinable(); }

private:
    void Loop();
    bool OnThread() const { return std::this_thread::get_id() == id_; }

    std::function<void()> stop_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job was posted, or the thread is to end
    std::condition_variable done_;  // a job ran
    std::deque<std::function<void()>> jobs_;
    uint64_t posted_ = 0, ran_ = 0;
    bool ending_ = false;
    std::thread::id id_;
    std::thread thread_;
};

}  // namespace render
