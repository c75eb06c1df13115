#pragma once
// The client role of a match connection: transport, handshake, decoding on the I/O thread,
// delivery to the main thread through the dispatcher, server-only sends, the network clock
// and round-trip reports.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/Authenticator.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/Messages.h"
#include "platform/net/NetworkClock.h"
#include "platform/net/ObjectSchema.h"
#include "platform/net/ObjectSink.h"
#include "platform/net/Transport.h"

namespace web {
class IoRuntime;
struct WebSocketOptions;
}  // namespace web

namespace net {

class NetworkClient : public std::enable_shared_from_this<NetworkClient> {
public:
    using LogFn = std::function<void(const std::string&)>;
    // Connection callbacks; they run on the I/O thread.
    struct Callbacks {
        std::function<void()> serverAccepted;
        std::function<void()> bindFailure;
        std::function<void(const std::string& reason)> connectAttemptFailed;
        // An accepted connection ended without being asked to (lost, closed, protocol error).
        std::function<void(const std::string& reason)> disconnected;
        // The server ended an accepted connection with a Disconnect message.
        std::function<void(const std::string& reason)> forcedDisconnect;
    };

    static constexpr int kHandshakeTimeoutMs = 10000;
    static constexpr int kPingIntervalMs = 1000;

    NetworkClient(web::IoRuntime& io, MainThreadDispatcher& dispatcher, std::shared_ptr<const SchemaRegistry> schemas,
                  std::shared_ptr<Authenticator> authenticator);
    ~NetworkClient();
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    void SetCallbacks(Callbacks callbacks);  // before connecting
    void ClearCallbacks();
    void SetLogger(LogFn log);  // before connecting; called on the I/O thread

    // Start one connection; false when one was started before. Errors come as callbacks.
    bool ConnectTcp(const std::string& host, uint16_t port);
    bool ConnectWebSocket(const std::string& url, const web::WebSocketOptions& options);
    // Any other transport (an in-memory pipe in tests and benchmarks).
    bool ConnectTransport(std::shared_ptr<Transport> transport) { return Start(std::move(transport)); }
    // Sends Disconnect (best effort) and closes; no callback follows.
    void Disconnect(const std::string& reason = "client disconnected");

    // Main thread.
    bool SendCall(uint32_t networkId, uint8_t callId, const Values& args);
    void AttachSink(ObjectSink* sink);  // traffic that came before is handed over in order
    void DetachSink(ObjectSink* sink);
    const NetworkClock& Clock() const { return clock_; }
    void SetRoundTripListener(std::function<void(double ms)> fn) { roundTrip_ = std::move(fn); }
    bool IsAccepted() const { return accepted_.load(); }
    const std::shared_ptr<const SchemaRegistry>& Schemas() const { return schemas_; }

    class Io;  // I/O-thread state

private:
    friend class Io;
    struct Pending;
    void Deliver(std::function<void(ObjectSink&)> fn);                       // main thread
    void OnPong(uint64_t sentAt, uint64_t receivedAt, uint64_t serverTime);  // main thread
    bool Start(std::shared_ptr<Transport> transport);

    web::IoRuntime& io_;
    MainThreadDispatcher& dispatcher_;
    std::shared_ptr<const SchemaRegistry> schemas_;
    std::shared_ptr<Authenticator> authenticator_;
    std::shared_ptr<Io> ioState_;
    std::shared_ptr<std::atomic<bool>> alive_;  // false once destroyed; checked by posted work
    std::atomic<bool> accepted_{false};
    bool started_ = false;

    // main thread
    ObjectSink* sink_ = nullptr;
    std::vector<std::function<void(ObjectSink&)>> early_;
    NetworkClock clock_;
    std::function<void(double)> roundTrip_;
};

}  // namespace net
