/*
 * Measures round trips to one node by sending a ping, waiting for its answer and only then timing
 * the next. Start opens the socket, whose callbacks are posted to the main thread, so open_, the
 * waiting flag and the window change there. Tick sends, OnPong turns the answer into milliseconds,
 * and RecordLatency updates the window and calls the handlers. Closing, an error or End drops the
 * socket, which is what HasEnded reports.
 */
#include "online/ZeltPingerSdk/PingerRunner.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/web/IoRuntime.h"

namespace ZeltPingerSdk {

PingerRunner::PingerRunner(PingerRegion region, std::string node, float pingInterval)
    : region_(region),
      node_(std::move(node)),
      pingInterval_(pingInterval),
      token_(std::make_shared<Token>(Token{this})) {
    // -1 marks a slot without a measurement; the statistics skip negative values.
    latencies_.fill(-1.0f);
}

PingerRunner::~PingerRunner() {
    // Cleared before End, so a callback already queued, or queued by the closing, finds no runner
    // to touch.
    token_->runner = nullptr;
    End();
}

PingerRunner::HandlerId PingerRunner::AddPongHandler(PongHandler handler) {
    const HandlerId id = nextHandler_++;
    handlers_[id] = std::move(handler);
    return id;
}

void PingerRunner::RemovePongHandler(HandlerId id) { handlers_.erase(id); }

void PingerRunner::Start(const web::WebSocketOptions& options) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    // With no engine there is no socket, so the runner already counts as ended.
    if (!e) return;
    // Held weakly, so socket callbacks neither keep the queue alive nor post to it once it is
    // gone.
    std::weak_ptr<engine::MainThreadQueue> queue = e->MainThread();
    std::weak_ptr<Token> token = token_;
    // Runs fn on the main thread while this runner still exists.
    auto toMain = [queue, token](std::function<void(PingerRunner&)> fn) {
        if (auto q = queue.lock()) {
            q->PostToFrame([token, fn = std::move(fn)] {
                if (auto t = token.lock(); t && t->runner) fn(*t->runner);
            });
        }
    };
    socket_ = std::make_unique<web::WebSocketClient>(web::IoRuntime::Shared());
    socket_->SetOnOpen([toMain] { toMain([](PingerRunner& r) { r.open_ = true; }); });
    socket_->SetOnMessage([toMain](const std::string&, bool binary) {
        if (!binary) return;
        toMain([](PingerRunner& r) {
            // The time is read when the posted task runs, so it comes from the same game clock as
            // the send time.
            if (engine::Engine* en = engine::Engine::CurrentOrNull()) r.OnPong(en->GetTime().GameTime());
        });
    });
    socket_->SetOnClose([toMain](int, const std::string&) { toMain([](PingerRunner& r) { r.End(); }); });
    socket_->SetOnError([toMain](const std::string&) { toMain([](PingerRunner& r) { r.End(); }); });
    web::WebSocketOptions o = options;
    // Stops small packets from being held back for batching, which would inflate the measured
    // times.
    o.noDelay = true;
    // A failed connect drops the socket, so HasEnded turns true at once.
    if (!socket_->Connect(node_, o)) socket_.reset();
}

void PingerRunner::Tick(float frameDelta, float now) {
    if (!socket_ || !open_ || isWaitingForPong_) return;
    // The countdown starts at 0, so the first tick after opening sends. It then restarts at each
    // pong, not at each ping.
    nextPingIn_ -= frameDelta;
    if (nextPingIn_ > 0) return;
    isWaitingForPong_ = true;
    pingSentAt_ = now;
    socket_->SendBinary(std::string(1, '\x01'));
}

void PingerRunner::End() {
    if (socket_) socket_->Close();
    socket_.reset();
    open_ = false;
}

void PingerRunner::OnPong(float now) {
    if (!isWaitingForPong_) return;  // an answer we did not ask for
    // Seconds to milliseconds: sent at 2.00 and answered at 2.05 gives 50.
    const float latency = (now - pingSentAt_) * 1000.0f;
    isWaitingForPong_ = false;
    pingSentAt_ = 0;
    nextPingIn_ = pingInterval_;
    RecordLatency(latency);
}

void PingerRunner::RecordLatency(float latency) {
    // Shifts the window left by one, so the newest value is last and the oldest falls out.
    for (size_t i = 0; i + 1 < kWindow; ++i) latencies_[i] = latencies_[i + 1];
    latencies_[kWindow - 1] = latency;

    int n = 0;
    double sum = 0;
    for (float v : latencies_) {
        if (v >= 0) {
            ++n;
            sum += v;
        }
    }
    const double mean = n > 0 ? sum / n : 0;
    double jitterSum = 0;
    for (size_t i = 1; i < kWindow; ++i) {
        if (latencies_[i] >= 0 && latencies_[i - 1] >= 0) jitterSum += latencies_[i] - latencies_[i - 1];
    }
    if (n >= 2) jitterSum /= (n - 1);
    const float jitter = static_cast<float>(std::fabs(jitterSum));
    int outliers = 0;
    for (float v : latencies_) {
        // An outlier lies at least half the mean away from it: 20, 20, 20, 60 has mean 30 and
        // limit 15, so only the 60 counts.
        if (v >= 0 && std::fabs(v - mean) >= mean * 0.5) ++outliers;
    }
    auto handlers = handlers_;  // a handler may end the runner or remove itself
    for (auto& [id, h] : handlers) {
        if (h) h(latency, jitter, outliers);
    }
}

}  // namespace ZeltPingerSdk
