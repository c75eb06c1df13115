/*
 * Carries closures from the posting threads to the thread that drains them, with one mutex
 * guarding both lists and the closed flag.
 */
#include "platform/engine/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::PostToFixedStep(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) fixed_.push_back(std::move(work));
}

void MainThreadQueue::PostToFrame(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_) frame_.push_back(std::move(work));
}

size_t MainThreadQueue::DrainFixedStep() { return Drain(fixed_); }
size_t MainThreadQueue::DrainFrame() { return Drain(frame_); }

size_t MainThreadQueue::Drain(std::vector<std::function<void()>>& queue) {
    std::vector<std::function<void()>> work;
    {
        // Only the swap happens under the lock. An item may then post again without deadlocking on
        // the non-recursive mutex, and its work lands in the emptied queue.
        std::lock_guard<std::mutex> lock(mutex_);
        work.swap(queue);
    }
    for (auto& fn : work) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread work failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread work failed");
        }
    }
    return work.size();
}

void MainThreadQueue::Close() {
    // Declared before the lock, so they are destroyed after it is released; a captured object's
    // destructor may then post without deadlocking.
    std::vector<std::function<void()>> a, b;
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    a.swap(fixed_);
    b.swap(frame_);
}

}  // namespace engine
