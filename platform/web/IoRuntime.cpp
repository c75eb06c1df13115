/*
 * Runs two threads: one serves the io_context, the other works through a queue of blocking jobs.
 * Start and Stop share one mutex, while the helper has its own and begins with the first Offload.
 * Stop ends the helper first, then drops the work guard, gives posted handlers a bounded time and
 * joins. After that, Start can run the same context again.
 */
#include "platform/web/IoRuntime.h"

#include <boost/asio/post.hpp>

#include <condition_variable>

namespace web {

namespace {
// Shared by Stop and the handler it posts, so it outlives a Stop that gave up waiting.
struct DoneSignal {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
};
}  // namespace

IoRuntime::IoRuntime() = default;

IoRuntime::~IoRuntime() {
    Stop();
    StopHelper();
}

void IoRuntime::Offload(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(helperMutex_);
    helperQueue_.push_back(std::move(work));
    // The helper is created with the first item, and again after StopHelper has taken the old
    // thread away.
    if (!helper_.joinable()) {
        helperStopping_ = false;
        helper_ = std::thread([this] {
            std::unique_lock<std::mutex> l(helperMutex_);
            for (;;) {
                helperCv_.wait(l, [&] { return helperStopping_ || !helperQueue_.empty(); });
                if (helperStopping_) return;
                auto next = std::move(helperQueue_.front());
                helperQueue_.pop_front();
                // Unlocked while the item runs, so Offload can queue more meanwhile, even from the
                // item itself.
                l.unlock();
                try {
                    next();
                } catch (...) {
                    // A throwing item must not take the helper down.
                }
                // Frees the item's captures before locking again; a destructor among them may call
                // Offload, which takes the same mutex.
                next = nullptr;
                l.lock();
            }
        });
    }
    helperCv_.notify_all();
}

void IoRuntime::StopHelper() {
    std::thread helper;
    // Declared outside the locked block, so dropped items are destroyed after the mutex is
    // released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(helperMutex_);
        helperStopping_ = true;
        dropped.swap(helperQueue_);
        helper.swap(helper_);
    }
    helperCv_.notify_all();
    if (helper.joinable()) {
        if (helper.get_id() == std::this_thread::get_id())
            helper.detach();
        else
            helper.join();
    }
}

void IoRuntime::Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_.load()) return;
    // A Stop made on the I/O thread leaves it unjoined; assigning over a joinable std::thread
    // would end the program.
    if (thread_.joinable()) thread_.join();
    context_.restart();
    guard_.emplace(boost::asio::make_work_guard(context_));
    running_ = true;
    thread_ = std::thread([this] {
        for (;;) {
            try {
                context_.run();
                break;
            } catch (...) {
                // A throwing handler must not take the thread down; keep serving.
            }
        }
    });
    threadId_ = thread_.get_id();
}

bool IoRuntime::OnIoThread() const { return std::this_thread::get_id() == threadId_; }

void IoRuntime::Stop(std::chrono::milliseconds grace) {
    // The helper's work may post to the context, so it ends first.
    StopHelper();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!running_.load()) return;
    running_ = false;
    guard_.reset();
    if (OnIoThread()) {
        context_.stop();
        return;
    }
    // Let already-posted work (closes, cancels) drain, bounded by grace.
    auto signal = std::make_shared<DoneSignal>();
    boost::asio::post(context_, [signal] {
        std::lock_guard<std::mutex> l(signal->mutex);
        signal->done = true;
        signal->cv.notify_all();
    });
    {
        std::unique_lock<std::mutex> l(signal->mutex);
        signal->cv.wait_for(l, grace, [&] { return signal->done; });
    }
    context_.stop();
    if (thread_.joinable()) thread_.join();
    threadId_ = {};
}

void IoRuntime::Post(std::function<void()> fn) { boost::asio::post(context_, std::move(fn)); }

IoRuntime& IoRuntime::Shared() {
    static IoRuntime runtime;
    runtime.Start();
    return runtime;
}

}  // namespace web
