/*
 * Runs jobs on one thread through a queue guarded by mutex_. Post and Call number jobs with
 * posted_, Loop counts finished ones in ran_, and Call and Wait sleep until ran_ catches up. Work
 * submitted from the thread itself runs inline, since waiting there would deadlock.
 */
#include "platform/render/RenderThread.h"

#include <pthread.h>

#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace render {

RenderThread::RenderThread(std::function<void()> start, std::function<void()> stop) : stop_(std::move(stop)) {
    // The thread is started idle, then given `start` as its first job: a failure to start
    // leaves everything on the caller.
    try {
        thread_ = std::thread([this] { Loop(); });
        id_ = thread_.get_id();
        pthread_setname_np(thread_.native_handle(), "gpu-render");
    } catch (const std::system_error& e) {
        engine::Log::Warning(std::string("gpu: no render thread (") + e.what() + "); drawing on the caller");
        // With the constructing thread's id here, OnThread() is true for it, so its jobs run
        // inline and nothing is queued.
        id_ = std::this_thread::get_id();
    }
    Call(start);
}

RenderThread::~RenderThread() {
    if (!thread_.joinable()) {
        if (stop_) stop_();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void RenderThread::Post(std::function<void()> job) {
    if (OnThread()) {
        job();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        ++posted_;
    }
    wake_.notify_one();
}

void RenderThread::Call(const std::function<void()>& job) {
    if (OnThread()) {
        job();
        return;
    }
    uint64_t mine = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Capturing by reference holds because Call does not return until the job ran.
        jobs_.push_back([&job] { job(); });
        mine = ++posted_;
    }
    wake_.notify_one();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return ran_ >= mine; });
}

void RenderThread::Wait() {
    if (OnThread()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return ran_ >= posted_; });
}

void RenderThread::Loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return ending_ || !jobs_.empty(); });
        // Reached with no jobs only when ending_ is set, so queued jobs still run before stop_.
        if (jobs_.empty()) break;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        // Frees what the job captured on this thread, before ran_ lets waiters go on.
        job = nullptr;
        lock.lock();
        ++ran_;
        done_.notify_all();
    }
    lock.unlock();
    if (stop_) stop_();
}

}  // namespace render
