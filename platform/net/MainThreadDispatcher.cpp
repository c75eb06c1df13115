/*
 * Holds posted closures in a locked queue and moves them out as one batch per step, unless an
 * engine queue was given, which then receives them directly and leaves this class's own queue
 * empty.
 */
#include "platform/net/MainThreadDispatcher.h"

#include "platform/engine/Log.h"
#include <exception>

#include "platform/engine/MainThreadQueue.h"

namespace net {

void MainThreadDispatcher::Post(Work work) {
    if (engine_) {
        engine_->PostToFixedStep(std::move(work));
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(work));
}

size_t MainThreadDispatcher::RunFixedStep() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping takes the whole batch under a short lock, so work that calls Post can lock the
        // mutex again without deadlock.
        running_.swap(queue_);
    }
    size_t ran = 0;
    while (!running_.empty()) {
        Work w = std::move(running_.front());
        running_.pop_front();
        ++ran;
        try {
            w();
        } catch (const std::exception& e) {
            if (log_)
                log_(std::string("Main-thread work failed: ") + e.what());
            else
                engine::Log::Error(std::string("Main-thread work failed: ") + e.what());
        }
    }
    return ran;
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace net
