/*
 * Keeps a Socket.IO session over a WebSocket, split between two objects. Core holds the handlers
 * and the connection state for the main thread; Link owns the socket, timers and protocol state
 * and works on the I/O thread. Public calls encode a packet and post it to Link; results return
 * through ToMain as closures that do nothing once Core is no longer alive. A link passes from
 * opening through handshaking to connected, and a lost one either waits for a retry or goes idle.
 * Close is final: neither half can be opened again.
 */
#include "platform/web/SocketIoClient.h"

#include <utility>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <future>
#include <optional>
#include <random>

#include "platform/engine/Log.h"
#include "platform/web/IoRuntime.h"
#include "platform/web/SocketIoBackoff.h"
#include "platform/web/SocketIoPacket.h"

namespace web {

namespace asio = boost::asio;
using nlohmann::json;

// Main-thread side: handlers and the state as last delivered.
struct SocketIoClient::Core {
    explicit Core(Poster p) : poster(std::move(p)) {}
    Poster poster;
    std::string nsp = "/";
    // Cleared by Close and not set again; ToMain checks it when a closure runs, so results already
    // queued are dropped.
    bool alive = true;
    bool connected = false;
    // Kept after a disconnect; the next accepted connection overwrites it.
    std::string sid;
    std::unordered_map<std::string, std::vector<EventHandler>> handlers;
    std::function<void()> onConnect;
    std::function<void(const std::string&)> onDisconnect;
    std::function<void(const SocketIoError&)> onError;
    // Handlers awaiting an answer, by ack id. An entry is removed before its handler is called, so
    // each handler is called at most once.
    std::unordered_map<uint64_t, AckHandler> acks;
    uint64_t nextAckId = 0;
};

// I/O-thread side: the link, its timers and the protocol state.
class SocketIoClient::Link : public std::enable_shared_from_this<SocketIoClient::Link> {
public:
    // Members are built in declaration order, and poster_ comes before core_, so the poster is
    // copied while the parameter still holds Core.
    Link(IoRuntime& io, std::shared_ptr<Core> core, std::string engineUrl, SocketIoOptions options)
        : io_(io),
          poster_(core->poster),
          core_(std::move(core)),
          engineUrl_(std::move(engineUrl)),
          options_(std::move(options)),
          ws_(io),
          connectTimer_(io.Context()),
          heartbeat_(io.Context()),
          reconnectTimer_(io.Context()),
          backoff_(options_.reconnectionDelay, options_.reconnectionDelayMax, options_.randomizationFactor),
          rng_(std::random_device{}()) {
        // An empty namespace becomes "/" and "chat" becomes "/chat". OnSocketPacket compares names
        // exactly, so the slash matters.
        if (options_.nsp.empty() || options_.nsp.front() != '/') options_.nsp = "/" + options_.nsp;
    }

    // Separate from the constructor because weak_from_this yields nothing until a shared_ptr owns
    // the Link. The callbacks hold weak pointers, as the Link owns the socket that stores them and
    // a shared pointer would form a cycle.
    void Init() {
        std::weak_ptr<Link> weak = weak_from_this();
        ws_.SetOnMessage([weak](const std::string& data, bool binary) {
            if (auto self = weak.lock()) self->OnFrame(data, binary);
        });
        ws_.SetOnError([weak](const std::string& message) {
            if (auto self = weak.lock()) self->lastError_ = message;
        });
        ws_.SetOnClose([weak](int, const std::string&) {
            auto self = weak.lock();
            if (!self) return;
            // A connected link reports a fixed reason when its socket closes; the stored error
            // text is used only when the attempt failed before connecting.
            const bool plain = self->state_ == State::Connected || self->lastError_.empty();
            self->LinkLost(plain ? "transport close" : self->lastError_);
        });
    }

    void Open() {
        // Idle is also where a link ends up after giving up or being refused, so Open can start it
        // anew. While an attempt or a retry is under way the call does nothing.
        if (state_ != State::Idle) return;
        Attempt();
    }

    void Shutdown() {
        if (state_ == State::Closed) return;
        // The server is told before the socket closes, and only if it had accepted the namespace.
        if (state_ == State::Connected)
            SendRaw(SocketIoCodec::EncodeEngine(EnginePacketType::Message, DisconnectPacket()));
        // Set before the socket is closed, so a close callback that follows finds Closed in
        // LinkLost and starts no retry.
        state_ = State::Closed;
        CancelTimers();
        ws_.Close();
        FailAcks();
        pending_.reset();
        attachments_.clear();
    }

    void SendPacket(const std::string& text) {
        // Nothing is queued for later: a packet that reaches the link while it is not connected is
        // dropped.
        if (state_ != State::Connected) return;
        // The extra byte is the Engine.IO type character put in front. With a limit of 1000000, a
        // text of 999999 bytes still goes out and one of 1000000 is dropped.
        if (text.size() + 1 > static_cast<size_t>(maxPayload_)) {
            engine::Log::Error("Socket.IO: packet of " + std::to_string(text.size() + 1) +
                               " bytes exceeds the server's maxPayload; dropped");
            return;
        }
        SendRaw(SocketIoCodec::EncodeEngine(EnginePacketType::Message, text));
    }

    // Sends a packet and starts its time limit. When it cannot be sent, the handler is answered at
    // once with false and an empty array, rather than after the timeout.
    void SendWithAck(uint64_t id, const std::string& text, std::chrono::milliseconds timeout) {
        if (state_ != State::Connected || text.size() + 1 > static_cast<size_t>(maxPayload_)) {
            if (state_ == State::Connected)
                engine::Log::Error("Socket.IO: packet exceeds the server's maxPayload; dropped");
            return PostAck(id, false, json::array());
        }
        auto timer = std::make_unique<asio::steady_timer>(io_.Context());
        timer->expires_after(timeout);
        timer->async_wait([weak = weak_from_this(), id](const boost::system::error_code& ec) {
            auto self = weak.lock();
            if (ec || !self) return;
            // Whoever removes the map entry gives the answer. A timer that had already expired
            // when the ack arrived finds no entry here and stays silent.
            if (self->ackTimers_.erase(id)) self->PostAck(id, false, json::array());
        });
        // Stored before sending, so the entry exists by the time an answer can be handled.
        ackTimers_[id] = std::move(timer);
        SendRaw(SocketIoCodec::EncodeEngine(EnginePacketType::Message, text));
    }

private:
    // Idle means not started, given up or ended by the server; Waiting means the retry timer is
    // running; Closed is final.
    enum class State { Idle, Opening, Handshaking, Connected, Waiting, Closed };

    template <class F>
    void ToMain(F f) {
        // The closure shares ownership of Core, so it can still run after the client is destroyed
        // and then just sees alive as false.
        poster_([core = core_, f = std::move(f)]() mutable {
            if (core->alive) f(*core);
        });
    }

    std::string DisconnectPacket() const {
        SocketPacket p;
        p.type = SocketPacketType::Disconnect;
        p.nsp = options_.nsp;
        return SocketIoCodec::EncodeSocket(p);
    }

    void SendRaw(std::string text) { ws_.SendText(std::move(text)); }

    void Attempt() {
        state_ = State::Opening;
        lastError_.clear();
        connectTimer_.expires_after(options_.connectTimeout);
        // One limit covers both the socket's opening and the namespace handshake; it is cancelled
        // when the server accepts the namespace.
        connectTimer_.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
            auto self = weak.lock();
            if (ec || !self) return;
            if (self->state_ == State::Opening || self->state_ == State::Handshaking) self->LinkLost("timeout");
        });
        // BuildEngineUrl returns an empty string for an address it cannot parse. Such a failure is
        // reported once and not retried, since the address would be the same next time.
        if (engineUrl_.empty() || !ws_.Connect(engineUrl_, options_.webSocket)) {
            CancelTimers();
            state_ = State::Idle;
            ToMain([](Core& c) {
                if (c.onError) c.onError({SocketIoErrorCode::Internal, "invalid gateway address"});
            });
        }
    }

    void ArmHeartbeat() {
        // Only a server ping re-arms this; sends never postpone it.
        heartbeat_.expires_after(std::chrono::milliseconds(pingInterval_ + pingTimeout_));
        heartbeat_.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
            auto self = weak.lock();
            if (ec || !self) return;
            self->LinkLost("ping timeout");
        });
    }

    void CancelTimers() {
        connectTimer_.cancel();
        heartbeat_.cancel();
        reconnectTimer_.cancel();
    }

    // Answers every outstanding ack with false. Cancelling alone would leave the handlers waiting,
    // because a cancelled timer's handler returns without an answer.
    void FailAcks() {
        for (auto& [id, timer] : ackTimers_) {
            timer->cancel();
            PostAck(id, false, json::array());
        }
        ackTimers_.clear();
    }

    void PostAck(uint64_t id, bool ok, json args) {
        ToMain([id, ok, args = std::move(args)](Core& c) {
            auto it = c.acks.find(id);
            if (it == c.acks.end()) return;
            // The handler is moved out and its entry erased before the call, so it may emit again
            // or close the client, both of which change this map.
            AckHandler handler = std::move(it->second);
            c.acks.erase(it);
            if (handler) handler(ok, args);
        });
    }

    void ProtocolError(const std::string& what) {
        engine::Log::Warning("Socket.IO: malformed packet from the server (" + what + "); closing the connection");
        // Handled as a lost link, so the usual reconnection rules apply.
        LinkLost("parse error");
    }

    void LinkLost(const std::string& reason) {
        // Only an active link can be lost. A second report, such as the close callback after an
        // error was handled, is ignored while waiting or idle and schedules no further retry.
        if (state_ == State::Idle || state_ == State::Closed || state_ == State::Waiting) return;
        const bool wasConnected = state_ == State::Connected;
        connectTimer_.cancel();
        heartbeat_.cancel();
        ws_.Close();
        // Failed acks are posted before the disconnect or error notice below.
        FailAcks();
        pending_.reset();
        attachments_.clear();
        // Only a link that had been connected reports a disconnect; a failed attempt reports an
        // error instead, so each failed retry reaches onError.
        if (wasConnected) {
            ToMain([reason](Core& c) {
                c.connected = false;
                if (c.onDisconnect) c.onDisconnect(reason);
            });
        } else {
            ToMain([reason](Core& c) {
                if (c.onError) c.onError({SocketIoErrorCode::Internal, reason});
            });
        }
        ScheduleReconnect();
    }

    void ScheduleReconnect() {
        // Attempts counts the delays handed out since the last accepted connection. With a limit
        // of 3, the first failure and two more each schedule a retry, and the fourth goes idle.
        if (!options_.reconnection || static_cast<int64_t>(backoff_.Attempts()) >= options_.reconnectionAttempts) {
            state_ = State::Idle;
            return;
        }
        state_ = State::Waiting;
        const auto delay = backoff_.Next(std::uniform_real_distribution<double>(0.0, 1.0)(rng_));
        reconnectTimer_.expires_after(delay);
        reconnectTimer_.async_wait([weak = weak_from_this()](const boost::system::error_code& ec) {
            auto self = weak.lock();
            // The state is checked as well as the error code: a shutdown may come after the timer
            // expired but before this handler ran, when cancelling has no effect.
            if (ec || !self || self->state_ != State::Waiting) return;
            self->Attempt();
        });
    }

    // Ends the link without reconnecting (server's disconnect or connect refusal).
    void EndWithoutReconnect() {
        // Does the clean-up of LinkLost but posts no disconnect or error notice, as the caller
        // knows the reason. The caller may still schedule a retry afterwards.
        CancelTimers();
        ws_.Close();
        FailAcks();
        pending_.reset();
        attachments_.clear();
        state_ = State::Idle;
    }

    void OnFrame(const std::string& data, bool binary) {
        // Frames still arriving after the link ended or while it waits to retry are dropped.
        if (state_ == State::Closed || state_ == State::Idle || state_ == State::Waiting) return;
        // Binary frames carry no Engine.IO type character here; they are taken as attachments of
        // the preceding Socket.IO packet.
        if (binary) return OnAttachment(data);
        std::string error;
        auto packet = SocketIoCodec::DecodeEngine(data, error);
        if (!packet) return ProtocolError(error);
        switch (packet->type) {
            case EnginePacketType::Open: {
                if (state_ != State::Opening) return;  // a repeated open is ignored
                auto open = SocketIoCodec::DecodeOpen(packet->data, error);
                if (!open) return ProtocolError(error);
                pingInterval_ = open->pingInterval;
                pingTimeout_ = open->pingTimeout;
                maxPayload_ = open->maxPayload;
                ArmHeartbeat();
                state_ = State::Handshaking;
                // An open Engine.IO session is not yet a Socket.IO connection: the client must ask
                // for its namespace, even for "/". Events flow only after the server's Connect
                // reply.
                SocketPacket connect;
                connect.type = SocketPacketType::Connect;
                connect.nsp = options_.nsp;
                if (!options_.auth.is_null()) connect.data = options_.auth;
                SendRaw(SocketIoCodec::EncodeEngine(EnginePacketType::Message, SocketIoCodec::EncodeSocket(connect)));
                return;
            }
            case EnginePacketType::Ping:
                if (state_ == State::Opening) return ProtocolError("ping before open");
                // The pong returns the ping's data, and the ping restarts the silence limit.
                SendRaw(SocketIoCodec::EncodeEngine(EnginePacketType::Pong, packet->data));
                ArmHeartbeat();
                return;
            case EnginePacketType::Close:
                return LinkLost("transport close");
            case EnginePacketType::Message:
                if (state_ == State::Opening) return ProtocolError("message before open");
                return OnSocketPacket(packet->data);
            case EnginePacketType::Pong:
            case EnginePacketType::Upgrade:
            case EnginePacketType::Noop:
                return;
        }
    }

    void OnSocketPacket(const std::string& text) {
        // Attachments must follow their packet directly; a text packet in between would leave it
        // unclear which packet the next binary frames complete.
        if (pending_) return ProtocolError("text packet while binary attachments were due");
        std::string error;
        auto packet = SocketIoCodec::DecodeSocket(text, error);
        if (!packet) return ProtocolError(error);
        // A binary packet for another namespace is not kept in pending_, so its attachments are
        // later dropped as unexpected.
        if (packet->nsp != options_.nsp) return;  // another namespace: not ours
        // A binary packet that announces no attachments is complete already and is dispatched at
        // once.
        if ((packet->type == SocketPacketType::BinaryEvent || packet->type == SocketPacketType::BinaryAck) &&
            packet->attachments > 0) {
            pending_ = std::move(*packet);
            attachments_.clear();
            return;
        }
        Dispatch(std::move(*packet));
    }

    void OnAttachment(const std::string& data) {
        if (!pending_) {
            engine::Log::Warning("Socket.IO: unexpected binary frame dropped");
            return;
        }
        attachments_.push_back(data);
        // A packet announcing two attachments waits after the first frame and is rebuilt on the
        // second. Frames are kept in order of arrival, because placeholders refer to them by
        // index.
        if (attachments_.size() < pending_->attachments) return;
        SocketPacket packet = std::move(*pending_);
        pending_.reset();
        auto parts = std::move(attachments_);
        // A moved-from vector has no promised contents, so it is emptied explicitly.
        attachments_.clear();
        if (!SocketIoCodec::ReconstructBinary(packet.data, parts)) return ProtocolError("bad binary placeholder");
        Dispatch(std::move(packet));
    }

    void Dispatch(SocketPacket packet) {
        switch (packet.type) {
            case SocketPacketType::Connect: {
                // A Connect reply counts only during the handshake, so a repeated one does not
                // call onConnect again.
                if (state_ != State::Handshaking) return;
                std::string sid;
                if (packet.data.is_object()) {
                    auto it = packet.data.find("sid");
                    if (it != packet.data.end() && it->is_string()) sid = it->get<std::string>();
                }
                if (sid.empty()) return ProtocolError("connect without sid");
                connectTimer_.cancel();
                // Reset here and not when the socket opens, so a server that accepts sockets but
                // drops them during the handshake still meets growing delays.
                backoff_.Reset();
                state_ = State::Connected;
                ToMain([sid](Core& c) {
                    c.connected = true;
                    c.sid = sid;
                    if (c.onConnect) c.onConnect();
                });
                return;
            }
            case SocketPacketType::Disconnect: {
                if (state_ != State::Connected) return;
                // The state becomes Idle first, which also keeps the socket's own close callback
                // from reporting the disconnect again.
                EndWithoutReconnect();
                ToMain([](Core& c) {
                    c.connected = false;
                    if (c.onDisconnect) c.onDisconnect("io server disconnect");
                });
                // The counter was reset on connecting, so this retry begins with the shortest
                // delay, before jitter.
                if (options_.reconnectAfterServerDisconnect) ScheduleReconnect();
                return;
            }
            case SocketPacketType::ConnectError: {
                // The reason may be a plain string or an object with a "message" string; in other
                // forms the message is empty.
                std::string message = packet.data.is_string() ? packet.data.get<std::string>() : std::string();
                if (packet.data.is_object()) {
                    auto it = packet.data.find("message");
                    if (it != packet.data.end() && it->is_string()) message = it->get<std::string>();
                }
                // Read before EndWithoutReconnect sets the state to Idle. A refusal on a connected
                // link reports the disconnect first, then the error.
                const bool wasConnected = state_ == State::Connected;
                EndWithoutReconnect();
                ToMain([message, wasConnected](Core& c) {
                    if (wasConnected) {
                        c.connected = false;
                        if (c.onDisconnect) c.onDisconnect("io server disconnect");
                    }
                    if (c.onError) c.onError({SocketIoErrorCode::ConnectRejected, message});
                });
                return;
            }
            case SocketPacketType::Event:
            case SocketPacketType::BinaryEvent: {
                if (state_ != State::Connected) return;
                json args = std::move(packet.data);
                // The first element is the event name. One that is not a string is looked up by
                // its JSON text, so 7 reaches handlers registered for "7".
                std::string name = args[0].is_string() ? args[0].get<std::string>() : args[0].dump();
                args.erase(args.begin());
                std::function<void(json)> ack;
                if (packet.id) {
                    // Handlers may keep this function and call it later. It holds the link weakly,
                    // so it does not extend the link's life, but it keeps a plain pointer to the
                    // runtime, which must still exist at the call.
                    ack = [weak = weak_from_this(), id = *packet.id, nsp = options_.nsp, io = &io_](json answer) {
                        // A single value is wrapped, so "ok" is sent as ["ok"]; an array is taken
                        // as the full argument list.
                        if (!answer.is_array()) answer = json::array({std::move(answer)});
                        SocketPacket p;
                        p.type = SocketPacketType::Ack;
                        p.nsp = nsp;
                        p.id = id;
                        p.data = std::move(answer);
                        std::string text = SocketIoCodec::EncodeSocket(p);
                        io->Post([weak, text = std::move(text)] {
                            if (auto self = weak.lock()) self->SendPacket(text);
                        });
                    };
                }
                ToMain([name = std::move(name), args = std::move(args), ack = std::move(ack)](Core& c) {
                    auto it = c.handlers.find(name);
                    if (it == c.handlers.end()) return;
                    auto handlers = it->second;  // a handler may add or remove handlers
                    for (auto& h : handlers) {
                        // A handler may close the client; the handlers left in the copied list are
                        // then skipped.
                        if (!c.alive) return;
                        if (h) h(args, ack);
                    }
                });
                return;
            }
            case SocketPacketType::Ack:
            case SocketPacketType::BinaryAck: {
                const uint64_t id = *packet.id;
                auto it = ackTimers_.find(id);
                if (it == ackTimers_.end()) return;  // late or unknown ack
                it->second->cancel();
                // With the entry gone, neither the timer nor FailAcks can answer this id a second
                // time.
                ackTimers_.erase(it);
                PostAck(id, true, std::move(packet.data));
                return;
            }
        }
    }

    IoRuntime& io_;
    Poster poster_;
    std::shared_ptr<Core> core_;
    std::string engineUrl_;
    SocketIoOptions options_;
    WebSocketClient ws_;
    asio::steady_timer connectTimer_;
    asio::steady_timer heartbeat_;
    asio::steady_timer reconnectTimer_;
    // Holds an entry while an ack is outstanding on this link. Core has the matching handler, and
    // the id ties the two together across the threads.
    std::unordered_map<uint64_t, std::unique_ptr<asio::steady_timer>> ackTimers_;
    SocketIoBackoff backoff_;
    std::mt19937 rng_;
    State state_ = State::Idle;
    // Last socket error of the current attempt, cleared when a new one starts; the close callback
    // uses it as the reason.
    std::string lastError_;
    // These three values apply until the server's open packet replaces them, and later attempts
    // start with the last ones received.
    int64_t pingInterval_ = 25000;
    int64_t pingTimeout_ = 20000;
    int64_t maxPayload_ = 1000000;
    // A binary packet whose attachments are still due; its frames collect in attachments_ until
    // the announced number is reached.
    std::optional<SocketPacket> pending_;
    std::vector<std::string> attachments_;
};

// Turns an http, https or WebSocket address into the Engine.IO endpoint. A target of "/game?a=1"
// becomes "/game/?EIO=4&transport=websocket&a=1", and a bare "/" becomes "/socket.io/" with the
// same parameters. The path only locates the endpoint; the namespace comes from the options.
std::string SocketIoClient::BuildEngineUrl(const std::string& url) {
    std::string ws;
    if (url.rfind("https://", 0) == 0) {
        ws = "wss://" + url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        ws = "ws://" + url.substr(7);
    } else {
        ws = url;
    }
    WebSocketUrl parsed;
    if (!WebSocketUrl::Parse(ws, parsed)) return {};
    std::string path = parsed.target;
    std::string query;
    const size_t q = path.find('?');
    if (q != std::string::npos) {
        query = path.substr(q + 1);
        path.resize(q);
    }
    if (path.empty() || path == "/") path = "/socket.io/";
    if (path.back() != '/') path += '/';
    // A colon in the host marks an IPv6 address, which needs brackets to keep it apart from the
    // port.
    std::string host = parsed.host.find(':') != std::string::npos ? "[" + parsed.host + "]" : parsed.host;
    std::string out =
        (parsed.secure ? "wss://" : "ws://") + host + ":" + parsed.port + path + "?EIO=4&transport=websocket";
    if (!query.empty()) out += "&" + query;
    return out;
}

SocketIoClient::SocketIoClient(IoRuntime& io, Poster poster, std::string url, SocketIoOptions options)
    : io_(io), engineUrl_(BuildEngineUrl(url)), core_(std::make_shared<Core>(std::move(poster))) {
    // Must give the same result as Link's own normalisation: outgoing events are encoded with this
    // name, while incoming packets are compared with the link's.
    core_->nsp = options.nsp.empty() || options.nsp.front() != '/' ? "/" + options.nsp : options.nsp;
    link_ = std::make_shared<Link>(io, core_, engineUrl_, std::move(options));
    link_->Init();
}

SocketIoClient::~SocketIoClient() { Close(); }

void SocketIoClient::On(const std::string& event, EventHandler handler) {
    // Several handlers can share an event and run in the order they were added. The connect,
    // disconnect and error handlers below replace the previous one instead.
    if (core_->alive) core_->handlers[event].push_back(std::move(handler));
}
void SocketIoClient::OnConnect(std::function<void()> handler) { core_->onConnect = std::move(handler); }
void SocketIoClient::OnDisconnect(std::function<void(const std::string&)> handler) {
    core_->onDisconnect = std::move(handler);
}
void SocketIoClient::OnError(std::function<void(const SocketIoError&)> handler) { core_->onError = std::move(handler); }

void SocketIoClient::Open() {
    if (!core_->alive) return;
    // The posted closure shares ownership of the link, so the link still exists when the I/O
    // thread gets to it.
    io_.Post([link = link_] { link->Open(); });
}

void SocketIoClient::Close() {
    if (!core_->alive) return;
    // Set before anything else, so handlers destroyed below that call back into this client find
    // it closed.
    core_->alive = false;
    core_->connected = false;
    // Handlers may own this client's owner; drop them outside any handler call.
    auto handlers = std::move(core_->handlers);
    // Acks still waiting at this point are released without being called: the answers Link posts
    // during shutdown find alive false.
    auto acks = std::move(core_->acks);
    core_->handlers.clear();
    core_->acks.clear();
    core_->onConnect = nullptr;
    core_->onDisconnect = nullptr;
    core_->onError = nullptr;
    // On the I/O thread, waiting for a posted job would block the thread that has to run it;
    // without a running thread nobody would run it. Both cases shut down directly.
    if (!io_.Running() || io_.OnIoThread()) {
        link_->Shutdown();
        return;
    }
    // Shared with the posted job, which may still run and set the value after the wait below has
    // timed out.
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    io_.Post([link = link_, done] {
        link->Shutdown();
        done->set_value();
    });
    // Bounded: a stopped or stuck I/O thread never hangs the caller.
    future.wait_for(std::chrono::seconds(2));
}

void SocketIoClient::Emit(const std::string& event, json args) {
    // Without a connection the event is dropped silently; nothing is stored for the next
    // connection.
    if (!core_->alive || !core_->connected) return;
    if (!args.is_array()) args = json::array({std::move(args)});
    // The name goes in front of the arguments: event "move" with {"x":1} is sent as
    // ["move",{"x":1}].
    args.insert(args.begin(), event);
    SocketPacket p;
    p.type = SocketPacketType::Event;
    p.data = std::move(args);
    p.nsp = core_->nsp;
    std::string text = SocketIoCodec::EncodeSocket(p);
    io_.Post([link = link_, text = std::move(text)] { link->SendPacket(text); });
}

void SocketIoClient::EmitWithAck(const std::string& event, json args, AckHandler handler,
                                 std::chrono::milliseconds timeout) {
    if (!core_->alive) return;
    if (!core_->connected) {
        // Without a connection the handler runs inside this call, before it returns; otherwise the
        // answer comes later through the poster. After Close it is not called at all.
        if (handler) handler(false, json::array());
        return;
    }
    if (!args.is_array()) args = json::array({std::move(args)});
    args.insert(args.begin(), event);
    // The mask keeps ids within the codec's limit, and numbering starts over once it is passed.
    const uint64_t id = core_->nextAckId++ & SocketIoCodec::kMaxAckId;
    // Registered before the packet is posted, so even an immediate failure on the I/O thread finds
    // the handler.
    core_->acks[id] = std::move(handler);
    SocketPacket p;
    p.type = SocketPacketType::Event;
    p.id = id;
    p.nsp = core_->nsp;
    p.data = std::move(args);
    std::string text = SocketIoCodec::EncodeSocket(p);
    io_.Post([link = link_, id, text = std::move(text), timeout] { link->SendWithAck(id, text, timeout); });
}

// Reflects the last notice delivered to the main thread, so it can lag behind the link; a packet
// sent in that gap is dropped or fails its ack.
bool SocketIoClient::IsConnected() const { return core_->alive && core_->connected; }
std::string SocketIoClient::GetSocketId() const { return core_->sid; }

}  // namespace web
