/*
 * Runs a WebSocket connection as a chain of asynchronous steps: resolve, connect, TLS handshake if
 * secure, upgrade, then a read loop until the link ends. WebSocketClient is the caller's handle
 * and posts work to the I/O context, where Impl carries it out. Pending operations hold a shared
 * pointer to Impl, so it can outlive the handle. Failures pass through Finish, which reports the
 * close at most once. Both sides share callbackMutex and stopped, which let Close silence the
 * handlers from the caller's thread. Handlers must be set before Connect, which copies them into
 * the new Impl.
 */
#include "platform/web/WebSocketClient.h"

#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/web/IoRuntime.h"
#include "platform/web/TlsContextCache.h"

namespace web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

bool WebSocketUrl::Parse(std::string_view url, WebSocketUrl& out) {
    WebSocketUrl r;
    std::string_view rest;
    if (url.substr(0, 5) == "ws://") {
        rest = url.substr(5);
    } else if (url.substr(0, 6) == "wss://") {
        r.secure = true;
        rest = url.substr(6);
    } else {
        return false;
    }
    const size_t slash = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, slash);
    std::string_view target = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 literal contains colons itself, so the host is what stands between the brackets and
    // a port may only follow the closing one: [::1]:9000 gives ::1 and 9000.
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            port = after.substr(1);
        }
    } else {
        const size_t colon = authority.rfind(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
    }
    if (host.empty()) return false;
    // The second test catches a trailing colon, as in "host:", which would otherwise pass as
    // having no port and get the default.
    if (!port.empty() || authority.back() == ':') {
        // Five digits give at most 99999, so the sum below cannot overflow before the range check.
        if (port.empty() || port.size() > 5) return false;
        unsigned value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (value == 0 || value > 65535) return false;
    }
    // The target goes into the HTTP request line, which a space or line break would split. The
    // cast keeps bytes above 0x7f from comparing as negative.
    for (char c : target) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    r.host = std::string(host);
    r.port = port.empty() ? (r.secure ? "443" : "80") : std::string(port);
    r.target = target.empty() ? "/" : std::string(target);
    if (r.target.front() == '?') r.target.insert(r.target.begin(), '/');
    out = std::move(r);
    return true;
}

// One connection, used once: finished_ is never reset, and Connect makes a new Impl each time. At
// most one of plain_ and secure_ is set, and With picks it.
class WebSocketClient::Impl : public std::enable_shared_from_this<WebSocketClient::Impl> {
public:
    using PlainWs = websocket::stream<beast::tcp_stream>;
    using SecureWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    Impl(asio::io_context& ctx, WebSocketUrl url, WebSocketOptions options)
        : ctx_(ctx), url_(std::move(url)), options_(std::move(options)), resolver_(ctx), deadline_(ctx) {}

    OpenHandler onOpen;
    MessageHandler onMessage;
    CloseHandler onClose;
    ErrorHandler onError;
    // Recursive because handlers run with it held, and a handler may call Close, which locks it
    // again on the same thread.
    std::recursive_mutex callbackMutex;
    // Written under callbackMutex; once true, no further handler is started.
    bool stopped = false;
    // Atomic because IsOpen reads it from the caller's thread.
    std::atomic<bool> open{false};

    bool Secure() const { return url_.secure; }
    const std::string& CaFile() const { return options_.caFile; }

    // Everything below runs on the I/O thread. A secure link starts with the shared TLS context.
    void Start(const TlsClientContext& tls = {}) {
        // Close can be called while the TLS context is still being prepared; Shutdown then runs
        // first and this ends the attempt before a stream exists.
        if (closing_ || finished_) return Finish(1006, {});  // closed before it started
        if (url_.secure) {
            if (!tls.context) return Fail(tls.error.empty() ? "no TLS context" : tls.error);
            tls_ = tls.context;
            secure_ = std::make_unique<SecureWs>(ctx_, *tls_);
            beast::error_code ec;
            secure_->next_layer().set_verify_mode(options_.verifyPeer ? asio::ssl::verify_peer : asio::ssl::verify_none,
                                                  ec);
            if (ec) return Fail("cannot set TLS verification: " + ec.message());
            // Peer verification alone checks the certificate chain; the callback adds the match
            // against the host name.
            if (options_.verifyPeer)
                secure_->next_layer().set_verify_callback(asio::ssl::host_name_verification(url_.host));
            // The name goes out in the TLS client hello, so it must be set before the handshake. A
            // server with several hosts picks its certificate by it.
            if (!SSL_set_tlsext_host_name(secure_->next_layer().native_handle(), url_.host.c_str())) {
                return Fail("cannot set TLS server name");
            }
        } else {
            plain_ = std::make_unique<PlainWs>(ctx_);
        }
        // One deadline spans everything from resolving to the finished upgrade. When it fires it
        // only cancels what is pending; the handler of that step then sees an error, and timedOut_
        // makes it report a timeout.
        deadline_.expires_after(options_.handshakeTimeout);
        deadline_.async_wait([self = shared_from_this()](beast::error_code ec) {
            // Cancelling the timer sets ec. The other two tests cover a timer that had already
            // expired when the link opened or ended.
            if (ec || self->open || self->finished_) return;
            self->timedOut_ = true;
            self->resolver_.cancel();
            self->With([](auto& ws) { beast::get_lowest_layer(ws).cancel(); });
        });
        resolver_.async_resolve(url_.host, url_.port,
                                [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                                    self->OnResolve(ec, std::move(results));
                                });
    }

    void Send(std::string data, bool binary) {
        // Data sent before the link is open or after closing began is dropped without a report.
        if (!open || closing_) return;
        queue_.push_back({std::move(data), binary});
        // Beast allows one message write at a time. If one is running, its completion handler
        // takes the next entry from the queue.
        if (!writing_) WriteNext();
    }

    // The I/O thread half of Close. Clearing the handlers first releases what they captured and
    // keeps the teardown from reporting anything.
    void Shutdown(int code, std::string reason) {
        {
            std::lock_guard<std::recursive_mutex> lock(callbackMutex);
            stopped = true;
            onOpen = nullptr;
            onMessage = nullptr;
            onClose = nullptr;
            onError = nullptr;
        }
        if (finished_ || closing_) return;
        closing_ = true;
        deadline_.cancel();
        resolver_.cancel();
        if (open) {
            queue_.clear();
            // Bound the close handshake; the pending read completes when the link goes.
            deadline_.expires_after(std::chrono::seconds(2));
            // An ec here means the close completed in time and cancelled the timer; only a real
            // expiry cuts the link.
            deadline_.async_wait([self = shared_from_this()](beast::error_code ec) {
                if (!ec) self->With([](auto& ws) { beast::get_lowest_layer(ws).close(); });
            });
            With([&](auto& ws) {
                ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                               [self = shared_from_this()](beast::error_code) {
                                   self->deadline_.cancel();
                                   self->With([](auto& s) { beast::get_lowest_layer(s).close(); });
                               });
            });
        } else {
            // Without an open session there is no close handshake to make. Closing the socket
            // makes a pending connect or handshake end with an error, which leads to Finish.
            With([](auto& ws) { beast::get_lowest_layer(ws).close(); });
        }
        // Cleared last because the branch above depends on it.
        open = false;
    }

private:
    // The generic callable is compiled for both stream types. Nothing is called before Start has
    // created a stream.
    template <class F>
    void With(F&& f) {
        if (secure_) {
            f(*secure_);
        } else if (plain_) {
            f(*plain_);
        }
    }

    void OnResolve(beast::error_code ec, tcp::resolver::results_type results) {
        if (ec) return Fail(timedOut_ ? "connection timed out" : "resolve failed: " + ec.message());
        // A close may be requested after a step has completed but before its handler runs, so each
        // step checks closing_ before it starts the next.
        if (closing_) return Finish(1006, {});
        With([&](auto& ws) {
            // This stream timer stays in force through the TLS handshake, until Upgrade turns it
            // off.
            beast::get_lowest_layer(ws).expires_after(options_.handshakeTimeout);
            beast::get_lowest_layer(ws).async_connect(
                results,
                [self = shared_from_this()](beast::error_code e, const tcp::endpoint&) { self->OnConnect(e); });
        });
    }

    void OnConnect(beast::error_code ec) {
        if (ec) return Fail(timedOut_ ? "connection timed out" : "connect failed: " + ec.message());
        if (closing_) return Finish(1006, {});
        With([&](auto& ws) {
            // A failure to set no-delay is ignored, since the connection works without it.
            beast::error_code ignored;
            beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(options_.noDelay), ignored);
        });
        if (secure_) {
            secure_->next_layer().async_handshake(
                asio::ssl::stream_base::client, [self = shared_from_this()](beast::error_code e) {
                    if (e) {
                        return self->Fail(self->timedOut_ ? "connection timed out"
                                                          : "TLS handshake failed: " + e.message());
                    }
                    self->Upgrade();
                });
        } else {
            Upgrade();
        }
    }

    void Upgrade() {
        if (closing_) return Finish(1006, {});
        With([&](auto& ws) {
            // From here the WebSocket stream keeps its own timeouts, and the timer of the TCP
            // stream below must not interfere with them.
            beast::get_lowest_layer(ws).expires_never();
            websocket::stream_base::timeout timeouts{};
            timeouts.handshake_timeout = options_.handshakeTimeout;
            // With no idle timeout and no keep-alive pings, a silent link stays up at this layer;
            // noticing a dead peer is left to the user of the class.
            timeouts.idle_timeout = websocket::stream_base::none();
            timeouts.keep_alive_pings = false;
            ws.set_option(timeouts);
            // A longer message makes the read fail with message_too_big, which OnRead turns into
            // close code 1009.
            ws.read_message_max(options_.maxMessageBytes);
            // The decorator is stored in the stream and called later, so it holds its own copy of
            // the headers.
            auto headers = options_.headers;
            ws.set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
                for (const auto& [name, value] : headers) req.set(name, value);
            }));
            std::string hostHeader = url_.host;
            // Parse removed the brackets of an IPv6 host and the Host header needs them back: ::1
            // with port 9000 becomes [::1]:9000. A default port is left out.
            if (hostHeader.find(':') != std::string::npos) hostHeader = "[" + hostHeader + "]";
            const bool defaultPort = (url_.secure && url_.port == "443") || (!url_.secure && url_.port == "80");
            if (!defaultPort) hostHeader += ":" + url_.port;
            ws.async_handshake(hostHeader, url_.target, [self = shared_from_this()](beast::error_code e) {
                if (e)
                    return self->Fail(self->timedOut_ ? "connection timed out"
                                                      : "WebSocket upgrade failed: " + e.message());
                self->OnOpen();
            });
        });
    }

    void OnOpen() {
        deadline_.cancel();
        if (closing_) return Finish(1006, {});
        // Set before the handler runs, so IsOpen is already true inside it.
        open = true;
        {
            std::lock_guard<std::recursive_mutex> lock(callbackMutex);
            if (!stopped && onOpen) {
                // The local copy keeps the callable alive for the whole call, even if the member
                // is cleared meanwhile.
                auto cb = onOpen;
                cb();
            }
        }
        // The first read starts after onOpen has returned, so no message can be delivered ahead of
        // it.
        Read();
    }

    void Read() {
        With([&](auto& ws) {
            ws.async_read(buffer_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
        });
    }

    // Once the link is open, its end shows up here as a read error. A close frame gives the peer's
    // code and reason, an oversized message gives 1009, and anything else gives 1006.
    void OnRead(beast::error_code ec) {
        if (ec) {
            open = false;
            if (ec == websocket::error::closed) {
                int code = 1005;
                std::string reason;
                With([&](auto& ws) {
                    code = ws.reason().code;
                    reason = std::string(ws.reason().reason.data(), ws.reason().reason.size());
                });
                return Finish(code, reason);
            }
            if (ec == websocket::error::message_too_big) {
                ReportError("message too big");
                return Finish(1009, "message too big");
            }
            // An aborted read or one that fails during closing is a local ending, so no error is
            // reported for it.
            if (!closing_ && ec != asio::error::operation_aborted) ReportError("connection lost: " + ec.message());
            return Finish(1006, {});
        }
        bool binary = false;
        With([&](auto& ws) { binary = ws.got_binary(); });
        std::string data = beast::buffers_to_string(buffer_.data());
        // The next read appends to this buffer, so without the consume each message would start
        // with the previous ones.
        buffer_.consume(buffer_.size());
        {
            std::lock_guard<std::recursive_mutex> lock(callbackMutex);
            if (!stopped && onMessage) {
                auto cb = onMessage;
                cb(data, binary);
            }
        }
        Read();
    }

    // writing_ stays true from the first message until the queue is empty or the link goes down;
    // Send relies on it to avoid starting a second write.
    void WriteNext() {
        if (queue_.empty() || !open || closing_) {
            writing_ = false;
            return;
        }
        writing_ = true;
        With([&](auto& ws) {
            // The text or binary mode belongs to the stream, not to the write, so it is set anew
            // for each message.
            ws.binary(queue_.front().binary);
            ws.async_write(asio::buffer(queue_.front().data),
                           [self = shared_from_this()](beast::error_code ec, std::size_t) {
                               if (!self->queue_.empty()) self->queue_.pop_front();
                               if (ec) {
                                   self->writing_ = false;
                                   self->queue_.clear();
                                   return;  // the pending read reports the loss
                               }
                               self->WriteNext();
                           });
        });
    }

    void ReportError(const std::string& message) {
        std::lock_guard<std::recursive_mutex> lock(callbackMutex);
        if (!stopped && onError) {
            auto cb = onError;
            cb(message);
        }
    }

    // A failed attempt gives onError first and then onClose with 1006. Once closing has begun, the
    // error is left out.
    void Fail(const std::string& message) {
        if (!closing_) ReportError(message);
        Finish(1006, {});
    }

    // Several paths can end here, such as a failed step and a late read error; finished_ lets the
    // first one through and turns the rest away.
    void Finish(int code, const std::string& reason) {
        if (finished_) return;
        finished_ = true;
        open = false;
        deadline_.cancel();
        beast::error_code ignored;
        With([&](auto& ws) { beast::get_lowest_layer(ws).socket().close(ignored); });
        CloseHandler cb;
        {
            std::lock_guard<std::recursive_mutex> lock(callbackMutex);
            if (!stopped) cb = onClose;
            // Set before the handler is called, so the close is the last thing reported.
            stopped = true;
            if (cb) cb(code, reason);
            // Pending operations may keep this object alive for a while, so the handlers are
            // cleared now to release what they captured.
            onOpen = nullptr;
            onMessage = nullptr;
            onClose = nullptr;
            onError = nullptr;
        }
    }

    struct Outgoing {
        std::string data;
        bool binary;
    };

    asio::io_context& ctx_;
    WebSocketUrl url_;
    WebSocketOptions options_;
    tcp::resolver resolver_;
    asio::steady_timer deadline_;
    // Declared before secure_, since members are destroyed in reverse order.
    std::shared_ptr<asio::ssl::context> tls_;  // shared; outlives the stream
    std::unique_ptr<PlainWs> plain_;
    std::unique_ptr<SecureWs> secure_;
    beast::flat_buffer buffer_;
    std::deque<Outgoing> queue_;
    bool writing_ = false;
    // closing_ is set by Shutdown and stops the chain at its next check; finished_ means Finish
    // has run; timedOut_ only changes the error text.
    bool closing_ = false;
    bool finished_ = false;
    bool timedOut_ = false;
};

WebSocketClient::WebSocketClient(IoRuntime& io) : io_(io) {}

// May wait for a handler that is running on the I/O thread, as Close does.
WebSocketClient::~WebSocketClient() { Close(); }

// The setters only store the handlers. A change made after Connect takes effect at the next
// Connect.
void WebSocketClient::SetOnOpen(OpenHandler handler) { pendingOpen_ = std::move(handler); }
void WebSocketClient::SetOnMessage(MessageHandler handler) { pendingMessage_ = std::move(handler); }
void WebSocketClient::SetOnClose(CloseHandler handler) { pendingClose_ = std::move(handler); }
void WebSocketClient::SetOnError(ErrorHandler handler) { pendingError_ = std::move(handler); }

// Returns false only for an unusable URL, and then the current link is kept because parsing comes
// before Close. Network failures arrive later through the error and close handlers.
bool WebSocketClient::Connect(const std::string& url, const WebSocketOptions& options) {
    WebSocketUrl parsed;
    if (!WebSocketUrl::Parse(url, parsed)) return false;
    Close();
    auto impl = std::make_shared<Impl>(io_.Context(), std::move(parsed), options);
    // The handlers must be in place before Start is posted, as the I/O thread may run it at once.
    impl->onOpen = pendingOpen_;
    impl->onMessage = pendingMessage_;
    impl->onClose = pendingClose_;
    impl->onError = pendingError_;
    impl_ = impl;
    if (impl->Secure()) {
        // Building the TLS context may load the trust store: done once, on the helper thread.
        io_.Offload([&io = io_, impl] {
            TlsClientContext tls = TlsContextCache::Shared().Get(impl->CaFile());
            asio::post(io.Context(), [impl, tls] { impl->Start(tls); });
        });
    } else {
        asio::post(io_.Context(), [impl] { impl->Start(); });
    }
    return true;
}

// Returns at once without telling whether the text was sent; Impl decides that when the posted
// call runs. The call holds its own reference to Impl, so a later Close leaves it valid.
void WebSocketClient::SendText(std::string text) {
    if (!impl_) return;
    asio::post(io_.Context(), [impl = impl_, data = std::move(text)]() mutable { impl->Send(std::move(data), false); });
}

void WebSocketClient::SendBinary(std::string bytes) {
    if (!impl_) return;
    asio::post(io_.Context(), [impl = impl_, data = std::move(bytes)]() mutable { impl->Send(std::move(data), true); });
}

void WebSocketClient::SendBinary(const std::vector<uint8_t>& bytes) {
    SendBinary(std::string(bytes.begin(), bytes.end()));
}

// Moving impl_ out makes a second call a no-op and IsOpen false at once. The handlers are stopped
// here on the caller's thread, while the link itself is taken down later by the posted Shutdown.
// Called from inside a handler, it does not wait, because that thread already holds the lock.
void WebSocketClient::Close(int code, std::string reason) {
    if (!impl_) return;
    std::shared_ptr<Impl> impl = std::move(impl_);
    {
        // Waits for a callback in flight on the I/O thread; after this none runs.
        std::lock_guard<std::recursive_mutex> lock(impl->callbackMutex);
        impl->stopped = true;
    }
    asio::post(io_.Context(),
               [impl, code, reason = std::move(reason)]() mutable { impl->Shutdown(code, std::move(reason)); });
}

bool WebSocketClient::IsOpen() const { return impl_ && impl_->open.load(); }

}  // namespace web
