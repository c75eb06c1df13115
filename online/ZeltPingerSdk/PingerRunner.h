#pragma once
// One measurement connection: one-byte binary pings over a WebSocket, answered by the node, with
// a sliding window of the last 60 round-trip times.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "online/ZeltPingerSdk/PingerRegion.h"
#include "platform/web/WebSocketClient.h"

namespace engine {
class MainThreadQueue;
}

namespace ZeltPingerSdk {

class PingerRunner {
public:
    static constexpr size_t kWindow = 60;
    // latency of this pong (ms), jitter (ms), outlier count.
    using PongHandler = std::function<void(float latency, float jitter, int outliers)>;
    using HandlerId = int;

    PingerRunner(PingerRegion region, std::string node, float pingInterval);
    ~PingerRunner();
    PingerRunner(const PingerRunner&) = delete;
    PingerRunner& operator=(const PingerRunner&) = delete;

    HandlerId AddPongHandler(PongHandler handler);
    void RemovePongHandler(HandlerId id);

    // Opens the socket (no-delay on); callbacks come back through the main-thread queue.
    void Start(const web::WebSocketOptions& options = {});
    // Sends the next ping when due; frameDelta and now are the frame's duration and time (s).
    void Tick(float frameDelta, float now);
    void End();
    bool HasEnded() const { return !socket_; }

    // Pong handling at frame time now (s).
    void OnPong(float now);
    // Window arithmetic: pushes one latency and reports it to the handlers.
    void RecordLatency(float latency);

    PingerRegion Region() const { return region_; }
    const std::string& Node() const { return node_; }
    const std::array<float, kWindow>& Latencies() const { return latencies_; }
    bool IsWaitingForPong() const { return isWaitingForPong_; }

private:
    struct Token {
        PingerRunner* runner;
    };
    PingerRegion region_;
    std::string node_;
    float pingInterval_;
    std::unique_ptr<web::WebSocketClient> socket_;
    bool open_ = false;
    bool isWaitingForPong_ = false;
    float pingSentAt_ = 0;
    float nextPingIn_ = 0;
    std::array<float, kWindow> latencies_;
    std::map<HandlerId, PongHandler> handlers_;
    HandlerId nextHandler_ = 1;
    // Lets callbacks queued for the main thread see that this runner is gone.
    std::shared_ptr<Token> token_;
};

}  // namespace ZeltPingerSdk
