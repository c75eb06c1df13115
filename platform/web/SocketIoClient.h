#pragma once
// Socket.IO 5 client over Engine.IO 4, WebSocket transport only. The link runs on the I/O
// thread; every callback reaches the owner's thread through the poster given at construction
// (the main-thread queue, drained once a frame). All public calls are made on that thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/web/WebSocketClient.h"

namespace web {

class IoRuntime;

enum class SocketIoErrorCode : int32_t {
    ConnectRejected = 2,  // the server refused the namespace connect (CONNECT_ERROR)
    Internal = 4,         // the connection failed, timed out or broke
};

struct SocketIoError {
    SocketIoErrorCode code = SocketIoErrorCode::Internal;
    std::string message;
};

struct SocketIoOptions {
    std::string nsp = "/";
    nlohmann::json auth;  // sent with the namespace connect when not null
    // Time from the start of an attempt to the namespace's connect answer.
    std::chrono::milliseconds connectTimeout{20000};
    bool reconnection = true;
    int64_t reconnectionAttempts = std::numeric_limits<int32_t>::max();
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    // A server-side disconnect normally ends the session for good; with this on, the client
    // reconnects after it as after a lost link.
    bool reconnectAfterServerDisconnect = false;
    WebSocketOptions webSocket;
};

class SocketIoClient {
public:
    using Poster = std::function<void(std::function<void()>)>;
    // args: the event's arguments (the event name removed). ack: empty unless the server asked
    // for an acknowledgement; calling it sends the given array as the answer.
    using EventHandler =
        std::function<void(const nlohmann::json& args, const std::function<void(nlohmann::json)>& ack)>;
    // ok is false when the link went down or the time ran out before the answer.
    using AckHandler = std::function<void(bool ok, const nlohmann::json& args)>;

    // url: http(s):// or ws(s):// address whose path is the Socket.IO endpoint ("/" or none
    // means "/socket.io/").
    SocketIoClient(IoRuntime& io, Poster poster, std::string url, SocketIoOptions options = {});
    ~SocketIoClient();  // Close()
    SocketIoClient(const SocketIoClient&) = delete;
    SocketIoClient& operator=(const SocketIoClient&) = delete;

    // Several handlers per event all run, in registration order.
    void On(const std::string& event, EventHandler handler);
    void OnConnect(std::function<void()> handler);
    void OnDisconnect(std::function<void(const std::string& reason)> handler);
    void OnError(std::function<void(const SocketIoError&)> handler);

    void Open();
    // Sends the namespace disconnect when connected, cancels every timer and closes the link; no
    // handler runs after this and no reconnection follows. Returns within a bounded time.
    void Close();

    // args must be an array (a non-array is sent as the single argument). Dropped while not
    // connected or when the packet exceeds the server's maxPayload.
    void Emit(const std::string& event, nlohmann::json args = nlohmann::json::array());
    void EmitWithAck(const std::string& event, nlohmann::json args, AckHandler handler,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

    bool IsConnected() const;
    std::string GetSocketId() const;
    // The Engine.IO address used for each attempt; empty when the URL cannot be used.
    const std::string& EngineUrl() const { return engineUrl_; }

    // Turns a gateway URL into the Engine.IO WebSocket address; empty on a bad URL.
    static std::string BuildEngineUrl(const std::string& url);

    struct Core;
    class Link;

private:
    IoRuntime& io_;
    std::string engineUrl_;
    std::shared_ptr<Core> core_;
    std::shared_ptr<Link> link_;
};

}  // namespace web
