#pragma once
// A WebSocket client (ws:// and wss://) running on the runtime's I/O thread. Callbacks run on
// the I/O thread; owners hand results to the main-thread queue themselves. After Close()
// returns or the client is destroyed, no callback runs any more.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

class IoRuntime;

struct WebSocketOptions {
    // TLS: verify the peer chain and the host name (on by default; off only for tests).
    bool verifyPeer = true;
    // Extra trusted certificates (PEM file) besides the system store, e.g. a test CA.
    std::string caFile;
    // Disable Nagle on the TCP socket.
    bool noDelay = true;
    // Resolve + TCP + TLS + upgrade must finish within this time.
    std::chrono::milliseconds handshakeTimeout{10000};
    // Incoming messages above this size end the connection (close code 1009).
    std::size_t maxMessageBytes = 16 * 1024 * 1024;
    // Extra request headers of the upgrade request.
    std::vector<std::pair<std::string, std::string>> headers;
};

// Parsed ws/wss URL.
struct WebSocketUrl {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;  // path and query, at least "/"
    // Returns false on anything but ws://host[:port][/path][?query] or wss://...
    static bool Parse(std::string_view url, WebSocketUrl& out);
};

class WebSocketClient {
public:
    using OpenHandler = std::function<void()>;
    using MessageHandler = std::function<void(const std::string& data, bool binary)>;
    // code is the peer's close code, or 1006 when the link was lost without a close frame.
    using CloseHandler = std::function<void(int code, const std::string& reason)>;
    using ErrorHandler = std::function<void(const std::string& message)>;

    explicit WebSocketClient(IoRuntime& io);
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Set before Connect.
    void SetOnOpen(OpenHandler handler);
    void SetOnMessage(MessageHandler handler);
    void SetOnClose(CloseHandler handler);
    void SetOnError(ErrorHandler handler);

    // Starts connecting, dropping any earlier link of this client (its callbacks stop); false
    // when the URL is not ws/wss. Failures are reported through OnError, then OnClose(1006).
    bool Connect(const std::string& url, const WebSocketOptions& options = {});
    // Queue a frame; ignored when not open.
    void SendText(std::string text);
    void SendBinary(std::string bytes);
    void SendBinary(const std::vector<uint8_t>& bytes);
    // Sends a close frame (best effort) and drops the link. Callbacks stop at once.
    void Close(int code = 1000, std::string reason = {});
    bool IsOpen() const;

    class Impl;

private:
    IoRuntime& io_;
    std::shared_ptr<Impl> impl_;
    OpenHandler pendingOpen_;
    MessageHandler pendingMessage_;
    CloseHandler pendingClose_;
    ErrorHandler pendingError_;
};

}  // namespace web
