/*
 * Runs a match server on one I/O thread that owns the connections and the objects. A client gets a
 * challenge, must answer it, and is then accepted and sent the existing objects. After that its
 * pings are answered, and its remote calls are checked against the schema and given to the
 * handlers on that same thread. The public send and object methods validate on the caller's thread
 * and post the rest to the I/O thread. TCP and secure WebSocket connections differ in how they
 * frame, write and close.
 */
#include <utility>

#include "platform/net/NetworkServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/net/WireWriter.h"

namespace net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ws = boost::beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Common base of both transports. The three flags are read and written on the I/O thread only, so
// they need no lock.
class Conn : public ServerConnection, public std::enable_shared_from_this<Conn> {
public:
    Conn(NetworkServer::Impl& server, uint32_t id) : server_(server), id_(id) {}
    uint32_t Id() const override { return id_; }
    virtual void Begin() = 0;
    // Queues bytes; then, when closeAfter, closes once they are written.
    virtual void Write(std::vector<uint8_t> bytes) = 0;
    virtual void CloseAfterWrites() = 0;

    bool accepted = false;
    // Set once the loss is reported or the server stops. Later errors from pending operations are
    // then ignored.
    bool closed = false;
    // True from the first Answer on, so a second Answer closes the connection instead of starting
    // another check.
    bool verifying = false;

protected:
    NetworkServer::Impl& server_;
    uint32_t id_;
};

}  // namespace

class NetworkServer::Impl : public std::enable_shared_from_this<NetworkServer::Impl> {
public:
    struct Object {
        uint32_t identity;
        // Empty means that nobody owns the object: an empty optional equals no connection id, so
        // every client is told it is not the owner.
        std::optional<uint32_t> owner;
        Values fields;
    };

    Impl(std::shared_ptr<const SchemaRegistry> schemas, std::shared_ptr<Authenticator> auth)
        : schemas(std::move(schemas)),
          authenticator(std::move(auth)),
          tcpAcceptor(io),
          wssAcceptor(io),
          tls(asio::ssl::context::tls_server),
          started(std::chrono::steady_clock::now()) {}

    // ---- I/O thread
    void OnOpen(const std::shared_ptr<Conn>& c) {
        // The map keeps the connection reachable until OnLost. The challenge is queued before the
        // transport starts to read, so it is the first frame a client gets.
        conns[c->Id()] = c;
        std::vector<uint8_t> out;
        Encode(ChallengeMsg{kProtocolVersion, authenticator->IssueChallenge(*c)}, out);
        c->Write(std::move(out));
    }

    // Handles one frame by phase. Before accept just Answer and Disconnect are allowed, afterwards
    // just Ping, RemoteCall and Disconnect. Any other kind closes the connection as a protocol
    // error.
    void OnFrame(const std::shared_ptr<Conn>& c, const FrameView& f) {
        if (c->closed) return;
        if (!IsKnownKind(f.kind)) return Close(c, "unknown message kind " + std::to_string(f.kind), true);
        auto kind = static_cast<MessageKind>(f.kind);
        if (kind == MessageKind::Disconnect) {
            DisconnectMsg m;
            Decode(f, m);
            return Close(c, m.reason.empty() ? "client disconnected" : m.reason, false);
        }
        if (!c->accepted) {
            if (kind != MessageKind::Answer || c->verifying)
                return Close(c, std::string("unexpected ") + KindName(f.kind) + " before accept", true);
            AnswerMsg m;
            if (!Decode(f, m)) return Close(c, "malformed Answer message", true);
            if (m.version != kProtocolVersion) return Reject(c, "protocol version mismatch");
            c->verifying = true;
            auto self = shared_from_this();
            // Weak, so a slow check does not keep a departed client alive. The server itself is
            // held strongly, because the verdict needs its io_context.
            std::weak_ptr<Conn> weak = c;
            authenticator->VerifyResponse(*c, m.response, [self, weak](bool ok, const std::string& reason) {
                // The authenticator may answer on any thread. Posting brings the verdict back to
                // the I/O thread, where the connection may have closed meanwhile, hence the test
                // below.
                asio::post(self->io, [self, weak, ok, reason] {
                    auto conn = weak.lock();
                    if (!conn || conn->closed) return;
                    if (!ok) return self->Reject(conn, reason.empty() ? "rejected" : reason);
                    self->AcceptConn(conn);
                });
            });
            return;
        }
        switch (kind) {
            case MessageKind::Ping: {
                PingMsg m;
                if (!Decode(f, m)) return Close(c, "malformed Ping message", true);
                std::vector<uint8_t> out;
                // The client's own time is echoed, so it can work out the round trip without the
                // server keeping any state per ping.
                Encode(PongMsg{m.clientTime, Now()}, out);
                return c->Write(std::move(out));
            }
            case MessageKind::RemoteCall: {
                WireReader r(f.payload, f.size);
                RemoteCallMsg m;
                // The header is read alone first, because the argument types are known only after
                // the object and its call have been looked up.
                if (!DecodeCallHeader(r, m.networkId, m.callId)) return Close(c, "malformed RemoteCall message", true);
                auto it = objects.find(m.networkId);
                // Dropped without closing: a client can send a call while the destroy of that
                // object is still on its way to it.
                if (it == objects.end()) {
                    engine::Log::Warning("Dropped remote call for unknown network id " + std::to_string(m.networkId));
                    return;
                }
                const ObjectSchema* schema = schemas->Find(it->second.identity);
                const CallDef* call = schema ? schema->FindCall(m.callId) : nullptr;
                if (!call) {
                    engine::Log::Warning("Dropped unknown remote call " + std::to_string(m.callId));
                    return;
                }
                // Arguments that do not fit the table, or bytes left over after them, cannot come
                // from a matching schema, so this does close the connection.
                if (!ReadValuesToEnd(r, call->args, m.args))
                    return Close(c, "arguments of " + schema->Name() + "." + call->name + " do not match its table",
                                 true);
                if (handlers.call) handlers.call(c->Id(), m);
                return;
            }
            default:
                return Close(c, std::string("unexpected ") + KindName(f.kind) + " message", true);
        }
    }

    // May be reached several times for one connection, from a failed read, a failed write and a
    // Close. The closed flag lets the first reason through and drops the others.
    void OnLost(const std::shared_ptr<Conn>& c, const std::string& reason) {
        if (c->closed) return;
        c->closed = true;
        conns.erase(c->Id());
        // Also runs for connections that were never accepted, so a handler must expect ids it has
        // not seen before.
        if (handlers.closed) handlers.closed(c->Id(), reason);
    }

    // Sends the accept and a snapshot of the objects in one buffer. Creates run on this same
    // thread, so an object is either in the snapshot or broadcast later, and not both or neither.
    void AcceptConn(const std::shared_ptr<Conn>& c) {
        c->accepted = true;
        std::vector<uint8_t> out;
        Encode(AcceptMsg{c->Id()}, out);
        for (auto& [id, o] : objects) Encode(ObjectCreateMsg{o.identity, id, o.owner == c->Id(), o.fields}, out);
        c->Write(std::move(out));
        // Called after the snapshot is queued, so calls sent from the handler reach the client
        // behind the objects they refer to.
        if (handlers.accepted) handlers.accepted(c->Id());
    }

    // The order matters: the reason is queued, the close waits for it, and only then is the loss
    // reported, which drops the connection from the map. The pending write keeps it alive until
    // the reason is out.
    void Reject(const std::shared_ptr<Conn>& c, const std::string& reason) {
        std::vector<uint8_t> out;
        Encode(RejectMsg{reason}, out);
        c->Write(std::move(out));
        c->CloseAfterWrites();
        OnLost(c, "rejected: " + reason);
    }

    void Close(const std::shared_ptr<Conn>& c, const std::string& reason, bool protocolError) {
        // The client is told the reason only when the server is the one objecting. A client that
        // said goodbye itself gets no frame back.
        if (protocolError) {
            engine::Log::Warning("Closing match connection " + std::to_string(c->Id()) + ": " + reason);
            std::vector<uint8_t> out;
            Encode(DisconnectMsg{reason}, out);
            c->Write(std::move(out));
        }
        c->CloseAfterWrites();
        OnLost(c, reason);
    }

    // The frame is built per connection because some messages depend on the receiver. With clients
    // 1, 2 and 3 accepted, One with 2 reaches 2, and Others with 2 reaches 1 and 3. Write only
    // starts asynchronous work, so the map does not change during the loop.
    void Broadcast(const Receivers& to, const std::function<std::vector<uint8_t>(uint32_t conn)>& frame) {
        for (auto& [id, c] : conns) {
            if (!c->accepted || c->closed) continue;
            if (to.kind == Receivers::Kind::One && id != to.connection) continue;
            if (to.kind == Receivers::Kind::Others && id == to.connection) continue;
            c->Write(frame(id));
        }
    }

    uint64_t Now() const {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    }

    void AcceptTcp();
    void AcceptWss();

    std::shared_ptr<const SchemaRegistry> schemas;
    std::shared_ptr<Authenticator> authenticator;
    NetworkServer::Handlers handlers;
    // Declared before the acceptors and the connection map, because members are built in this
    // order and destroyed in reverse: the sockets need the io_context to outlive them.
    asio::io_context io;
    // Keeps run() from returning while nothing is pending. Stop releases it.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
    std::thread thread;
    tcp::acceptor tcpAcceptor;
    tcp::acceptor wssAcceptor;
    asio::ssl::context tls;
    bool wssEnabled = false;
    std::chrono::steady_clock::time_point started;
    std::atomic<uint32_t> nextConn{1};
    // Starts at 1 because CreateObject returns 0 for failure.
    std::atomic<uint32_t> nextObject{1};
    std::map<uint32_t, std::shared_ptr<Conn>> conns;  // I/O thread
    std::map<uint32_t, Object> objects;               // I/O thread
    mutable std::mutex identityMutex;
    // A copy of what objects knows about identities, so callers on other threads can validate at
    // once, even before the posted create has run.
    std::unordered_map<uint32_t, uint32_t> identities;  // any thread, under identityMutex
};

namespace {

// Plain TCP is a byte stream, so reads pass through a decoder that finds the frames, and one
// written buffer may hold several. The front of queue_ is the write in flight.
class TcpConn : public Conn {
public:
    TcpConn(NetworkServer::Impl& s, uint32_t id, tcp::socket socket) : Conn(s, id), socket_(std::move(socket)) {}
    bool IsSecure() const override { return false; }

    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // object.
    void Begin() override {
        boost::system::error_code ignore;
        // Sends small frames at once instead of gathering them. It affects only delay, so a
        // failure is ignored.
        socket_.set_option(tcp::no_delay(true), ignore);
        auto self = std::static_pointer_cast<TcpConn>(shared_from_this());
        server_.OnOpen(self);
        Read();
    }

    void Write(std::vector<uint8_t> bytes) override {
        if (shut_) return;
        queue_.push_back(std::move(bytes));
        // A size of 1 means that nothing was in flight. Otherwise the running write picks this
        // buffer up when it completes; two at once could mix their bytes.
        if (queue_.size() == 1) WriteNext();
    }

    void CloseAfterWrites() override {
        closing_ = true;
        // With writes still queued, the last completion does the shutdown instead.
        if (queue_.empty()) Shut();
    }

private:
    void Read() {
        auto self = std::static_pointer_cast<TcpConn>(shared_from_this());
        socket_.async_read_some(asio::buffer(buf_), [self](boost::system::error_code ec, size_t n) {
            if (ec) return self->server_.OnLost(self, ec == asio::error::eof ? "connection closed" : ec.message());
            self->decoder_.Feed(self->buf_.data(), n);
            FrameView f;
            // One read can hold several frames or a part of one. With two and a half frames, two
            // are handled here and the half waits in the decoder for the next read.
            for (;;) {
                auto r = self->decoder_.Next(f);
                if (r == FrameDecoder::Result::NeedMore) break;
                if (r == FrameDecoder::Result::Error) return self->server_.Close(self, self->decoder_.Error(), true);
                self->server_.OnFrame(self, f);
                // Not reading again lets go of the last read's reference, so the connection is
                // freed once its writes are done.
                if (self->closed) return;
            }
            self->Read();
        });
    }

    void WriteNext() {
        auto self = std::static_pointer_cast<TcpConn>(shared_from_this());
        // The buffer must stay at the front until the completion runs. Adding to the back of a
        // deque does not move it.
        asio::async_write(socket_, asio::buffer(queue_.front()), [self](boost::system::error_code ec, size_t) {
            self->queue_.pop_front();
            if (ec) {
                self->queue_.clear();
                self->Shut();
                return self->server_.OnLost(self, ec.message());
            }
            if (!self->queue_.empty()) return self->WriteNext();
            if (self->closing_) self->Shut();
        });
    }

    // Closing the socket also ends a pending read with an error. OnLost ignores that error when
    // the loss was already reported.
    void Shut() {
        if (shut_) return;
        shut_ = true;
        boost::system::error_code ignore;
        socket_.shutdown(tcp::socket::shutdown_both, ignore);
        socket_.close(ignore);
    }

    tcp::socket socket_;
    FrameDecoder decoder_;
    std::array<uint8_t, 16384> buf_{};
    std::deque<std::vector<uint8_t>> queue_;
    bool closing_ = false;
    bool shut_ = false;
};

// Secure WebSocket transport. The TLS handshake comes first, then the WebSocket upgrade, and only
// then does the server see the connection. One message carries exactly one frame in both
// directions.
class WssConn : public Conn {
public:
    WssConn(NetworkServer::Impl& s, uint32_t id, tcp::socket socket, asio::ssl::context& tls)
        : Conn(s, id), ws_(beast::tcp_stream(std::move(socket)), tls) {}
    bool IsSecure() const override { return true; }

    void Begin() override {
        auto self = std::static_pointer_cast<WssConn>(shared_from_this());
        // Limits the TLS handshake to ten seconds, so a silent peer does not hold the socket.
        beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
        ws_.next_layer().async_handshake(asio::ssl::stream_base::server, [self](boost::system::error_code ec) {
            if (ec) return self->Fail("TLS handshake failed: " + ec.message());
            // The WebSocket stream has its own timeouts, set next, and the timer of the TCP layer
            // must not run beside them.
            beast::get_lowest_layer(self->ws_).expires_never();
            self->ws_.set_option(ws::stream_base::timeout::suggested(beast::role_type::server));
            // The 4 is the length prefix in front of the largest body.
            self->ws_.read_message_max(kMaxFrameBody + 4);
            self->ws_.async_accept([self](boost::system::error_code ec2) {
                if (ec2) return self->Fail("WebSocket upgrade failed: " + ec2.message());
                self->ws_.binary(true);
                // Must be set before OnOpen, which writes the challenge: Write drops everything
                // while open_ is false.
                self->open_ = true;
                self->server_.OnOpen(self);
                self->Read();
            });
        });
    }

    void Write(std::vector<uint8_t> bytes) override {
        if (!open_ || shut_) return;
        // A buffer may hold several frames (accept + objects); each goes as its own message.
        size_t pos = 0;
        // Splits at the little-endian length in front of each body. Bodies of 3 and 5 bytes make
        // 16 bytes in all, cut at 7 and 16.
        while (bytes.size() - pos >= 4) {
            uint32_t len = static_cast<uint32_t>(bytes[pos]) | (static_cast<uint32_t>(bytes[pos + 1]) << 8) |
                           (static_cast<uint32_t>(bytes[pos + 2]) << 16) |
                           (static_cast<uint32_t>(bytes[pos + 3]) << 24);
            // A length that points past the buffer is cut at its end, so raw bytes with a wrong
            // prefix are not read out of bounds.
            size_t end = std::min(bytes.size(), pos + 4 + static_cast<size_t>(len));
            queue_.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                                bytes.begin() + static_cast<std::ptrdiff_t>(end));
            pos = end;
        }
        // A tail too short to hold a length still goes out, as a message of its own.
        if (pos < bytes.size()) queue_.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end());
        if (!writing_) WriteNext();
    }

    void CloseAfterWrites() override {
        closing_ = true;
        if (!writing_) Shut();
    }

private:
    // Used before the connection is open, so there is no peer to send a close to. Setting shut_
    // turns later writes and closes into no-ops.
    void Fail(const std::string& reason) {
        shut_ = true;
        server_.OnLost(shared_from_this(), reason);
    }

    void Read() {
        auto self = std::static_pointer_cast<WssConn>(shared_from_this());
        ws_.async_read(buffer_, [self](boost::system::error_code ec, size_t) {
            if (ec) return self->server_.OnLost(self, ec == ws::error::closed ? "connection closed" : ec.message());
            auto data = self->buffer_.cdata();
            FrameView f;
            std::string error;
            if (!self->ws_.got_binary()) {
                self->buffer_.consume(self->buffer_.size());
                return self->server_.Close(self, "text message on a match connection", true);
            }
            if (!ParseSingleFrame(static_cast<const uint8_t*>(data.data()), data.size(), f, error)) {
                self->buffer_.consume(self->buffer_.size());
                return self->server_.Close(self, error, true);
            }
            self->server_.OnFrame(self, f);
            // The frame was parsed from buffer_, so its bytes are released only after OnFrame has
            // finished with them.
            self->buffer_.consume(self->buffer_.size());
            if (self->closed) return;
            self->Read();
        });
    }

    // Takes the next message or, with none left, clears writing_ and does a close that was
    // waiting. Beast allows one write at a time, and writing_ guards that.
    void WriteNext() {
        if (queue_.empty()) {
            writing_ = false;
            if (closing_) Shut();
            return;
        }
        writing_ = true;
        auto self = std::static_pointer_cast<WssConn>(shared_from_this());
        ws_.async_write(asio::buffer(queue_.front()), [self](boost::system::error_code ec, size_t) {
            self->queue_.pop_front();
            if (ec) {
                self->queue_.clear();
                self->writing_ = false;
                // After a failed write the stream is of no more use, so the closing handshake is
                // skipped as well.
                self->shut_ = true;
                return self->server_.OnLost(self, ec.message());
            }
            self->WriteNext();
        });
    }

    // Both callers get here with no write running, which the close needs because it sends a frame
    // itself. The socket is closed afterwards whether or not the peer answered.
    void Shut() {
        if (shut_) return;
        shut_ = true;
        auto self = std::static_pointer_cast<WssConn>(shared_from_this());
        ws_.async_close(ws::close_code::normal, [self](boost::system::error_code) {
            boost::system::error_code ignore;
            beast::get_lowest_layer(self->ws_).socket().close(ignore);
        });
    }

    ws::stream<beast::ssl_stream<beast::tcp_stream>> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::vector<uint8_t>> queue_;
    bool open_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool shut_ = false;
};

}  // namespace

// Each completion starts the next accept, so one is outstanding at a time. Closing the acceptor
// completes it with operation_aborted, which ends the chain; other errors just try again.
void NetworkServer::Impl::AcceptTcp() {
    auto self = shared_from_this();
    tcpAcceptor.async_accept([self](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted) return;
            return self->AcceptTcp();
        }
        auto c = std::make_shared<TcpConn>(*self, self->nextConn++, std::move(socket));
        c->Begin();
        self->AcceptTcp();
    });
}

void NetworkServer::Impl::AcceptWss() {
    auto self = shared_from_this();
    wssAcceptor.async_accept([self](boost::system::error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted) return;
            return self->AcceptWss();
        }
        auto c = std::make_shared<WssConn>(*self, self->nextConn++, std::move(socket), self->tls);
        // From here the handlers of the connection keep it alive. It enters the server's map only
        // after the handshake and upgrade.
        c->Begin();
        self->AcceptWss();
    });
}

NetworkServer::NetworkServer(std::shared_ptr<const SchemaRegistry> schemas,
                             std::shared_ptr<Authenticator> authenticator)
    : impl_(std::make_shared<Impl>(std::move(schemas), std::move(authenticator))) {}

// Joins the I/O thread, which would otherwise still be joinable when the thread object is
// destroyed.
NetworkServer::~NetworkServer() { Stop(); }

// Call before Start: the I/O thread reads the handlers without a lock.
void NetworkServer::SetHandlers(Handlers handlers) { impl_->handlers = std::move(handlers); }

// Binds the ports and loads the certificate before the thread starts, so these errors come back to
// the caller directly. Connections are served only after the thread runs.
bool NetworkServer::Start(const NetworkServerOptions& options, std::string& error) {
    if (impl_->thread.joinable()) {
        error = "already started";
        return false;
    }
    boost::system::error_code ec;
    auto address = asio::ip::make_address(options.bindAddress, ec);
    if (ec) {
        error = "bad bind address: " + ec.message();
        return false;
    }
    // Each step runs only if the ones before it succeeded, so ec keeps the first error. Port 0
    // lets the system choose, and bound then gets the port actually in use.
    auto open = [&](tcp::acceptor& a, uint16_t port, uint16_t& bound) {
        tcp::endpoint ep(address, port);
        a.open(ep.protocol(), ec);
        if (!ec) a.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) a.bind(ep, ec);
        if (!ec) a.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) return false;
        bound = a.local_endpoint().port();
        return true;
    };
    if (!open(impl_->tcpAcceptor, options.tcpPort, tcpPort_)) {
        error = "cannot listen on TCP: " + ec.message();
        return false;
    }
    // Without a certificate the server offers TCP alone.
    if (!options.certificatePem.empty()) {
        impl_->tls.use_certificate_chain(asio::buffer(options.certificatePem), ec);
        if (!ec) impl_->tls.use_private_key(asio::buffer(options.privateKeyPem), asio::ssl::context::pem, ec);
        if (ec) {
            error = "bad certificate or key: " + ec.message();
            return false;
        }
        if (!open(impl_->wssAcceptor, options.wssPort, wssPort_)) {
            error = "cannot listen on WSS: " + ec.message();
            return false;
        }
        impl_->wssEnabled = true;
    }
    // Network time counts from here, and is set before the thread that reads it exists.
    impl_->started = std::chrono::steady_clock::now();
    impl_->guard.emplace(asio::make_work_guard(impl_->io));
    impl_->AcceptTcp();
    if (impl_->wssEnabled) impl_->AcceptWss();
    auto impl = impl_;
    impl_->thread = std::thread([impl] {
        // An exception from a handler leaves run(), and Asio allows run() to be called again
        // without a restart, so one bad message does not end the server. A normal return means
        // that the work is done or stopped.
        for (;;) {
            try {
                impl->io.run();
                break;
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Match server handler failed: ") + e.what());
            }
        }
    });
    return true;
}

// Must be called from outside the handlers, because it joins the thread they run on. Does nothing
// when the server is not running.
void NetworkServer::Stop() {
    if (!impl_->thread.joinable()) return;
    auto impl = impl_;
    // Posted because the acceptors and connections belong to the I/O thread.
    asio::post(impl_->io, [impl] {
        boost::system::error_code ignore;
        impl->tcpAcceptor.close(ignore);
        impl->wssAcceptor.close(ignore);
        auto conns = impl->conns;
        for (auto& [id, c] : conns) {
            // Set first, so the closes that follow are not reported to the closed handler.
            c->closed = true;
            c->CloseAfterWrites();
        }
        impl->conns.clear();
    });
    // Without the guard, run() returns as soon as the last pending close is done, and the wait
    // below ends early.
    impl_->guard.reset();
    // Give the closes a moment to go out, then stop.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < deadline && !impl_->io.stopped())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Drops whatever is still pending after the wait, such as a peer that does not answer the
    // close.
    impl_->io.stop();
    impl_->thread.join();
    // Touching the map from this thread is fine now, as the I/O thread has ended.
    impl_->conns.clear();
}

// Returns the new id at once, while the object itself appears on the I/O thread later. An unknown
// identity, or fields that do not fit its table, give 0.
uint32_t NetworkServer::CreateObject(uint32_t identity, std::optional<uint32_t> owner, Values fields) {
    const ObjectSchema* schema = impl_->schemas->Find(identity);
    if (!schema) return 0;
    if (fields.empty()) fields = schema->DefaultFields();
    std::vector<WireType> types;
    for (const auto& f : schema->Fields()) types.push_back(f.type);
    if (!ValuesMatch(fields, types)) return 0;
    uint32_t id = impl_->nextObject++;
    {
        std::lock_guard<std::mutex> lock(impl_->identityMutex);
        // Recorded before the post, so a SendCall right after this one can already validate, and
        // its broadcast queues behind the create.
        impl_->identities[id] = identity;
    }
    auto impl = impl_;
    asio::post(impl_->io, [impl, id, identity, owner, fields = std::move(fields)]() mutable {
        impl->objects[id] = Impl::Object{identity, owner, fields};
        // Built per receiver for the owner flag: with owner 2, connection 2 gets true and the
        // others false.
        impl->Broadcast(Receivers::All(), [&](uint32_t conn) {
            std::vector<uint8_t> out;
            Encode(ObjectCreateMsg{identity, id, owner == conn, fields}, out);
            return out;
        });
    });
    return id;
}

void NetworkServer::DestroyObject(uint32_t networkId) {
    {
        std::lock_guard<std::mutex> lock(impl_->identityMutex);
        // IdentityOf gives 0 for this id from here on, although the object stays in the map until
        // the posted part runs.
        impl_->identities.erase(networkId);
    }
    auto impl = impl_;
    asio::post(impl_->io, [impl, networkId] {
        // A second destroy, or an unknown id, erases nothing and so sends nothing.
        if (!impl->objects.erase(networkId)) return;
        std::vector<uint8_t> out;
        Encode(ObjectDestroyMsg{networkId}, out);
        impl->Broadcast(Receivers::All(), [&](uint32_t) { return out; });
    });
}

uint32_t NetworkServer::IdentityOf(uint32_t networkId) const {
    std::lock_guard<std::mutex> lock(impl_->identityMutex);
    auto it = impl_->identities.find(networkId);
    return it == impl_->identities.end() ? 0 : it->second;
}

// Checked and encoded on the caller's thread, once for all receivers. True means that the call was
// queued, not that anybody received it.
bool NetworkServer::SendCall(uint32_t networkId, uint8_t callId, Values args, Receivers to) {
    const ObjectSchema* schema = impl_->schemas->Find(IdentityOf(networkId));
    const CallDef* call = schema ? schema->FindCall(callId) : nullptr;
    if (!call || !ValuesMatch(args, call->args)) return false;
    std::vector<uint8_t> out;
    if (!Encode(RemoteCallMsg{networkId, callId, std::move(args)}, out)) return false;
    auto impl = impl_;
    asio::post(impl_->io, [impl, to, out = std::move(out)] { impl->Broadcast(to, [&](uint32_t) { return out; }); });
    return true;
}

bool NetworkServer::SendCall(uint32_t networkId, const std::string& name, Values args, Receivers to) {
    const ObjectSchema* schema = impl_->schemas->Find(IdentityOf(networkId));
    const CallDef* call = schema ? schema->FindCall(name) : nullptr;
    // The types are checked by the overload that takes an id.
    return call && SendCall(networkId, call->id, std::move(args), to);
}

// All changes are checked before anything is posted, so one bad index or type refuses the whole
// set. True means queued; if the object is gone by then, the change is dropped.
bool NetworkServer::SetFields(uint32_t networkId, std::vector<std::pair<size_t, Value>> changes, Receivers to) {
    const ObjectSchema* schema = impl_->schemas->Find(IdentityOf(networkId));
    if (!schema || changes.empty()) return false;
    for (const auto& [index, value] : changes)
        if (index >= schema->Fields().size() || TypeOf(value) != schema->Fields()[index].type) return false;
    auto impl = impl_;
    asio::post(impl_->io, [impl, networkId, to, changes = std::move(changes)] {
        auto it = impl->objects.find(networkId);
        if (it == impl->objects.end()) return;
        uint8_t mask = 0;
        for (const auto& [index, value] : changes) {
            // Stored whatever the receivers are, so clients accepted later get the new value in
            // their snapshot. For an index given twice, the last value wins.
            it->second.fields[index] = value;
            mask |= static_cast<uint8_t>(1u << index);
        }
        FieldChangeMsg m{networkId, mask, {}};
        // Values go out in table order, not in the order given: changes to fields 2 and then 0
        // make mask 4 | 1 = 5 and send field 0 before field 2, as the client's ApplyFields
        // expects.
        for (size_t i = 0; i < it->second.fields.size(); ++i)
            if (mask & (1u << i)) m.fields.push_back(it->second.fields[i]);
        std::vector<uint8_t> out;
        Encode(m, out);
        impl->Broadcast(to, [&](uint32_t) { return out; });
    });
    return true;
}

// Sends the bytes as given, also to a connection that is not accepted yet. An unknown id is
// ignored.
void NetworkServer::SendRaw(uint32_t connection, std::vector<uint8_t> bytes) {
    auto impl = impl_;
    asio::post(impl_->io, [impl, connection, bytes = std::move(bytes)]() mutable {
        auto it = impl->conns.find(connection);
        if (it != impl->conns.end()) it->second->Write(std::move(bytes));
    });
}

void NetworkServer::DisconnectClient(uint32_t connection, const std::string& reason) {
    auto impl = impl_;
    asio::post(impl_->io, [impl, connection, reason] {
        auto it = impl->conns.find(connection);
        if (it == impl->conns.end()) return;
        // A copy, not a reference into the map: OnLost erases that entry and still uses the
        // connection afterwards.
        auto c = it->second;
        std::vector<uint8_t> out;
        Encode(DisconnectMsg{reason}, out);
        c->Write(std::move(out));
        // Closes only after the reason has been written.
        c->CloseAfterWrites();
        impl->OnLost(c, "disconnected by server: " + reason);
    });
}

uint64_t NetworkServer::NetworkTime() const { return impl_->Now(); }

}  // namespace net
