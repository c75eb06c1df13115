/*
 * Carries frames over a client TCP socket with asynchronous operations on the I/O thread. Start
 * posts the resolve step, which leads to connect, onOpen and then a read loop that feeds the
 * decoder and hands out frames. Send and Close may come from other threads, so they only post
 * work, and the queue and state flags are touched on the I/O thread alone. Handlers are called
 * through the gate, which Close shuts first.
 */
#include <utility>

#include "platform/net/TcpTransport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <deque>

#include "platform/net/detail/HandlerGate.h"
#include "platform/web/IoRuntime.h"

namespace net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Must be owned by a shared_ptr, because shared_from_this needs one. Each pending operation
// captures its own copy, so the object outlives its last completion even if the caller drops it.
class TcpClientTransport : public Transport, public std::enable_shared_from_this<TcpClientTransport> {
public:
    TcpClientTransport(web::IoRuntime& io, std::string host, uint16_t port)
        : io_(io), socket_(io.Context()), resolver_(io.Context()), host_(std::move(host)), port_(port) {}

    void Start(TransportHandlers handlers) override {
        // Stored before the post, so the I/O thread sees the handlers once Resolve runs.
        handlers_ = std::move(handlers);
        auto self = shared_from_this();
        asio::post(io_.Context(), [self] { self->Resolve(); });
    }

    void Send(std::vector<uint8_t> frame) override {
        auto self = shared_from_this();
        asio::post(io_.Context(), [self, f = std::move(frame)]() mutable {
            if (!self->open_ || self->closing_) return;
            self->queue_.push_back(std::move(f));
            // The front frame stays queued until its write completes, so a size of 1 means no
            // write is running. Starting a second async_write now could interleave the bytes of
            // two frames.
            if (self->queue_.size() == 1) self->WriteNext();
        });
    }

    void Close() override {
        // The gate closes on the calling thread, because closing_ changes only later, when the
        // posted step runs.
        gate_.Close();
        auto self = shared_from_this();
        asio::post(io_.Context(), [self] {
            self->closing_ = true;
            // With frames still queued, the completion in WriteNext does the shutdown after the
            // last one.
            if (self->queue_.empty()) self->Shutdown();
        });
    }

private:
    void Resolve() {
        if (closing_) return;
        auto self = shared_from_this();
        resolver_.async_resolve(host_, std::to_string(port_),
                                [self](boost::system::error_code ec, tcp::resolver::results_type results) {
                                    if (self->closing_) return;
                                    if (ec) return self->ConnectFailed(ec.message());
                                    // Opening the local socket first tells a bind failure from a failed attempt.
                                    boost::system::error_code openEc;
                                    auto first = results.begin();
                                    if (first != results.end())
                                        self->socket_.open(first->endpoint().protocol(), openEc);
                                    if (openEc) {
                                        self->gate_.Run([&] {
                                            if (self->handlers_.onBindFailure) self->handlers_.onBindFailure();
                                        });
                                        return;
                                    }
                                    // The probe socket has the protocol of the first endpoint
                                    // only. async_connect opens the socket again for each endpoint
                                    // it tries, which may mix IPv4 and IPv6.
                                    self->socket_.close(openEc);
                                    asio::async_connect(self->socket_, results,
                                                        [self](boost::system::error_code ec2, const tcp::endpoint&) {
                                                            // Close may have run while the connect was pending,
                                                            // and the connect may still have succeeded, so the
                                                            // socket is closed here again.
                                                            if (self->closing_) return self->Shutdown();
                                                            if (ec2) return self->ConnectFailed(ec2.message());
                                                            boost::system::error_code ignore;
                                                            self->socket_.set_option(tcp::no_delay(true), ignore);
                                                            self->open_ = true;
                                                            self->gate_.Run([&] {
                                                                if (self->handlers_.onOpen) self->handlers_.onOpen();
                                                            });
                                                            // Reading starts after the onOpen call, so no frame
                                                            // is delivered ahead of it.
                                                            self->Read();
                                                        });
                                });
    }

    void ConnectFailed(const std::string& reason) {
        gate_.Run([&] {
            if (handlers_.onConnectFailed) handlers_.onConnectFailed(reason);
        });
    }

    void Read() {
        auto self = shared_from_this();
        socket_.async_read_some(asio::buffer(readBuf_), [self](boost::system::error_code ec, size_t n) {
            if (ec) return self->Lost(ec == asio::error::eof ? "connection closed by peer" : ec.message(), false);
            self->decoder_.Feed(self->readBuf_.data(), n);
            FrameView f;
            // One read may bring several frames or only part of one. The loop hands out each
            // complete frame, and the decoder keeps the remainder for the next read.
            for (;;) {
                auto r = self->decoder_.Next(f);
                if (r == FrameDecoder::Result::NeedMore) break;
                if (r == FrameDecoder::Result::Error) return self->Lost(self->decoder_.Error(), true);
                self->gate_.Run([&] {
                    if (self->handlers_.onFrame) self->handlers_.onFrame(f);
                });
                // A handler may have called Close. The gate shows that at once, while closing_ is
                // still false until the posted step runs, so both are checked before going on.
                if (!self->gate_.IsOpen() || self->closing_) return;
            }
            self->Read();
        });
    }

    void WriteNext() {
        auto self = shared_from_this();
        // The buffer refers to the front element without copying it. Appending to a deque leaves
        // references to its elements valid, so Send may queue more during the write.
        asio::async_write(socket_, asio::buffer(queue_.front()), [self](boost::system::error_code ec, size_t) {
            self->queue_.pop_front();
            if (ec) return self->Lost(ec.message(), false);
            if (!self->queue_.empty()) return self->WriteNext();
            if (self->closing_) self->Shutdown();
        });
    }

    void Lost(const std::string& reason, bool protocolError) {
        // A broken link can fail the pending read and the pending write; only the first is
        // reported.
        if (lost_) return;
        lost_ = true;
        // Saved first because Shutdown clears open_. After a local Close has shut the socket, the
        // cancelled read arrives here with open_ false and reports nothing.
        bool wasOpen = open_;
        Shutdown();
        if (wasOpen)
            gate_.Run([&] {
                if (handlers_.onLost) handlers_.onLost(reason, protocolError);
            });
    }

    // May run more than once, as errors are ignored. Closing the socket makes pending operations
    // complete with an error.
    void Shutdown() {
        open_ = false;
        boost::system::error_code ignore;
        resolver_.cancel();
        socket_.shutdown(tcp::socket::shutdown_both, ignore);
        socket_.close(ignore);
    }

    web::IoRuntime& io_;
    tcp::socket socket_;
    tcp::resolver resolver_;
    std::string host_;
    uint16_t port_;
    TransportHandlers handlers_;
    detail::HandlerGate gate_;
    FrameDecoder decoder_;
    // One buffer is enough, since the next read starts only after the previous bytes were fed to
    // the decoder.
    std::array<uint8_t, 16384> readBuf_{};
    std::deque<std::vector<uint8_t>> queue_;
    bool open_ = false;
    bool closing_ = false;
    bool lost_ = false;
};

}  // namespace

std::shared_ptr<Transport> MakeTcpTransport(web::IoRuntime& io, std::string host, uint16_t port) {
    return std::make_shared<TcpClientTransport>(io, std::move(host), port);
}

}  // namespace net
