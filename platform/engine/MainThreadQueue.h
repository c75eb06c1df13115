#pragma once
// Work posted from any thread to run on the main thread inside the frame loop. Two queues: one
// drained at the start of the next fixed step (the match networking dispatcher), one drained
// once per frame before the per-frame hooks (gateway and other callbacks). Keep the shared_ptr
// you get from Engine::MainThread(): posting after the engine is gone is dropped silently.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    MainThreadQueue();
    void PostToFixedStep(std::function<void()> work);
    void PostToFrame(std::function<void()> work);
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Engine side: run what was queued (work posted while draining waits for the next drain).
    // A throwing item is logged; the rest still run. Returns how many ran.
    size_t DrainFixedStep();
    size_t DrainFrame();
    // Drops what is queued and everything posted later.
    void Close();

private:
    size_t Drain(std::vector<std::function<void()>>& queue);
    std::mutex mutex_;
    std::vector<std::function<void()>> fixed_;
    std::vector<std::function<void()>> frame_;
    bool closed_ = false;
    std::thread::id mainThread_;
};

}  // namespace engine
