/*
 * Carries frames over a WebSocket client and turns its callbacks into TransportHandlers calls.
 * Start installs the callbacks and then connects; each binary message is parsed as one frame, and
 * the first failure is reported once, as a failed connect or a lost connection. Handlers run
 * through gate_, so nothing reaches the owner once Close has returned.
 */
#include "platform/net/WssTransport.h"

#include "platform/net/detail/HandlerGate.h"
#include "platform/web/WebSocketClient.h"

namespace net {

namespace {

class WssClientTransport : public Transport, public std::enable_shared_from_this<WssClientTransport> {
public:
    WssClientTransport(web::IoRuntime& io, std::string url, web::WebSocketOptions options)
        : ws_(std::make_unique<web::WebSocketClient>(io)), url_(std::move(url)), options_(std::move(options)) {
        // Replaces whatever limit the caller put in the options, so the socket's limit follows the
        // frame size.
        options_.maxMessageBytes = kMaxFrameBody + 4;
    }
    ~WssClientTransport() override {
        // The gate closes first, so a callback set off by closing the socket finds it shut.
        gate_.Close();
        ws_->Close();
    }

    void Start(TransportHandlers handlers) override {
        handlers_ = std::move(handlers);
        // shared_from_this needs an object already owned by a shared_ptr, which MakeWssTransport
        // provides. The callbacks hold weak pointers, so they do not keep the transport alive.
        std::weak_ptr<WssClientTransport> weak = shared_from_this();
        ws_->SetOnOpen([weak] {
            if (auto self = weak.lock()) {
                self->open_ = true;
                self->gate_.Run([&] {
                    if (self->handlers_.onOpen) self->handlers_.onOpen();
                });
            }
        });
        ws_->SetOnMessage([weak](const std::string& data, bool binary) {
            auto self = weak.lock();
            if (!self || self->failed_) return;
            FrameView f;
            std::string error;
            if (!binary) {
                error = "text message on a match connection";
            } else if (ParseSingleFrame(reinterpret_cast<const uint8_t*>(data.data()), data.size(), f, error)) {
                self->gate_.Run([&] {
                    if (self->handlers_.onFrame) self->handlers_.onFrame(f);
                });
                return;
            }
            // Set before onLost runs, so the close callback that follows returns early and the
            // loss is not reported twice. The true passed to onLost marks a protocol error, while
            // an ordinary close passes false.
            self->failed_ = true;
            self->gate_.Run([&] {
                if (self->handlers_.onLost) self->handlers_.onLost(error, true);
            });
            self->gate_.Close();
            self->ws_->Close(1002, "protocol error");
        });
        // Only stores the text; the close callback uses it if the connection never opened.
        ws_->SetOnError([weak](const std::string& message) {
            if (auto self = weak.lock()) self->lastError_ = message;
        });
        ws_->SetOnClose([weak](int code, const std::string& reason) {
            auto self = weak.lock();
            if (!self || self->failed_) return;
            self->failed_ = true;
            // A close before opening counts as a failed connect, and the stored error text is
            // preferred to the close reason.
            if (!self->open_) {
                std::string why = self->lastError_.empty() ? reason : self->lastError_;
                if (why.empty()) why = "connection failed";
                self->gate_.Run([&] {
                    if (self->handlers_.onConnectFailed) self->handlers_.onConnectFailed(why);
                });
            } else {
                // With code 1006 and no reason, the text is "connection closed (1006)".
                std::string why = reason.empty() ? "connection closed (" + std::to_string(code) + ")" : reason;
                self->gate_.Run([&] {
                    if (self->handlers_.onLost) self->handlers_.onLost(why, false);
                });
            }
        });
        if (!ws_->Connect(url_, options_)) {
            // Marks the failure here so a later close callback cannot report it again.
            failed_ = true;
            gate_.Run([&] {
                if (handlers_.onConnectFailed) handlers_.onConnectFailed("invalid address " + url_);
            });
        }
    }

    void Send(std::vector<uint8_t> frame) override { ws_->SendBinary(frame); }

    // An owner that closes the transport itself gets no onLost for it.
    void Close() override {
        gate_.Close();
        ws_->Close();
    }

private:
    std::unique_ptr<web::WebSocketClient> ws_;
    std::string url_;
    web::WebSocketOptions options_;
    TransportHandlers handlers_;
    // Its mutex is recursive, so a handler may call Close on its own thread without deadlocking.
    detail::HandlerGate gate_;
    std::atomic<bool> open_{false};
    std::atomic<bool> failed_{false};
    std::string lastError_;
};

}  // namespace

std::shared_ptr<Transport> MakeWssTransport(web::IoRuntime& io, std::string url, const web::WebSocketOptions& options) {
    return std::make_shared<WssClientTransport>(io, std::move(url), options);
}

}  // namespace net
