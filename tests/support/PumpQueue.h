#pragma once
// Test equipment: a thread-safe work queue standing in for the main-thread queue; the test
// thread drains it while waiting for a condition.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace testsupport {

class PumpQueue {
public:
    void Post(std::function<void()> work) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            items_.push_back(std::move(work));
        }
        cv_.notify_all();
    }
    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> work) { Post(std::move(work)); };
    }
    // Runs what is queued now; returns how many ran.
    size_t Drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch.swap(items_);
        }
        for (auto& w : batch) w();
        return batch.size();
    }
    // Drains until pred holds or the time runs out; returns pred().
    template <class Pred>
    bool PumpUntil(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            Drain();
            if (pred()) return true;
            std::unique_lock<std::mutex> lock(mutex_);
            if (std::chrono::steady_clock::now() >= end) return pred();
            cv_.wait_until(lock, std::min(end, std::chrono::steady_clock::now() + std::chrono::milliseconds(20)),
                           [&] { return !items_.empty(); });
        }
    }
    // Drains for the whole duration.
    void PumpFor(std::chrono::milliseconds duration) {
        PumpUntil([] { return false; }, duration);
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::function<void()>> items_;
};

}  // namespace testsupport
