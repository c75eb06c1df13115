#pragma once
// Runs transport handlers until closed; Close() waits for a handler already running on
// another thread, so no handler runs once it has returned.
#include <atomic>
#include <mutex>
#include <thread>

namespace net::detail {

class HandlerGate {
public:
    template <typename F>
    void Run(F&& f) {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (open_) f();
    }
    void Close() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        open_ = false;
    }
    bool IsOpen() const { return open_.load(); }

private:
    std::recursive_mutex mutex_;
    std::atomic<bool> open_{true};
};

}  // namespace net::detail
