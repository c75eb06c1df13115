/*
 * Runs one match connection from connect to close, split between two threads. The inner class owns
 * the transport and keeps the phase, the timers and the table of known objects for handlers on the
 * I/O context. Incoming frames are checked and decoded there, then posted through the dispatcher
 * as closures that reach the object sink on the main thread, or wait in a list until one is
 * attached. Calls go the other way, encoded by the caller and passed to the transport. Callbacks
 * and logger sit behind one mutex, and a client can be started once.
 */
#include <utility>

#include "platform/net/NetworkClient.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "platform/engine/Log.h"

#include "platform/net/TcpTransport.h"
#include "platform/net/WssTransport.h"
#include "platform/web/IoRuntime.h"
#include "platform/web/WebSocketClient.h"

namespace net {

namespace asio = boost::asio;

// Shared ownership lets handlers posted to the I/O context or waiting on a timer keep this object
// alive after the client is destroyed.
class NetworkClient::Io : public std::enable_shared_from_this<NetworkClient::Io> {
public:
    enum class Phase { Idle, Connecting, Handshake, Accepted, Closed };

    Io(web::IoRuntime& io, MainThreadDispatcher& dispatcher, std::shared_ptr<const SchemaRegistry> schemas,
       std::shared_ptr<Authenticator> authenticator)
        : io_(io),
          dispatcher_(dispatcher),
          schemas_(std::move(schemas)),
          authenticator_(std::move(authenticator)),
          handshakeTimer_(io.Context()),
          pingTimer_(io.Context()) {}

    // Takes the lock that Fire holds while a callback runs, so a call from another thread returns
    // only after a running callback has finished.
    void SetCallbacks(Callbacks cb) {
        std::lock_guard<std::recursive_mutex> lock(cbMutex_);
        cb_ = std::move(cb);
    }
    void SetLogger(LogFn log) {
        std::lock_guard<std::recursive_mutex> lock(cbMutex_);
        log_ = std::move(log);
    }

    void Begin(std::weak_ptr<NetworkClient> owner, std::shared_ptr<Transport> transport) {
        owner_ = std::move(owner);
        transport_ = std::move(transport);
        auto self = shared_from_this();
        std::weak_ptr<Io> weak = self;  // the transport holds these; no cycle back to us
        TransportHandlers h;
        h.onOpen = [weak] {
            if (auto s = weak.lock()) s->phase_ = Phase::Handshake;
        };
        h.onBindFailure = [weak] {
            auto s = weak.lock();
            if (!s || s->phase_ == Phase::Closed) return;
            s->EndTimers();
            s->phase_ = Phase::Closed;
            s->Fire([](const Callbacks& c) {
                if (c.bindFailure) c.bindFailure();
            });
        };
        h.onConnectFailed = [weak](const std::string& reason) {
            if (auto s = weak.lock()) s->Fail(reason);
        };
        h.onLost = [weak](const std::string& reason, bool protocolError) {
            auto s = weak.lock();
            if (!s) return;
            if (protocolError) s->Log("Match connection protocol error: " + reason);
            // The same loss is a dropped connection after acceptance and a failed attempt before
            // it, so the phase picks the callback.
            if (s->phase_ == Phase::Accepted)
                s->Drop(reason, false);
            else
                s->Fail(reason);
        };
        h.onFrame = [weak](const FrameView& f) {
            if (auto s = weak.lock()) s->OnFrame(f);
        };
        // Posting moves the start onto the I/O context, where the phase is kept. If a disconnect
        // was handled there first, the phase is already Closed and the transport is not started.
        asio::post(io_.Context(), [self, h = std::move(h)]() mutable {
            if (self->phase_ != Phase::Idle) return;
            self->phase_ = Phase::Connecting;
            // The timer is set before the transport starts, so its 10000 ms cover connecting and
            // handshake together.
            self->handshakeTimer_.expires_after(std::chrono::milliseconds(kHandshakeTimeoutMs));
            self->handshakeTimer_.async_wait([self](boost::system::error_code ec) {
                // Cancelling cannot recall a handler that is already queued with success, so the
                // phase is checked besides the error code.
                if (ec || self->phase_ == Phase::Accepted || self->phase_ == Phase::Closed) return;
                self->Fail("Handshake timed out");
            });
            self->transport_->Start(std::move(h));
        });
    }

    // Clears the callbacks at once on the calling thread, then closes on the I/O context, so the
    // posted close reports nothing.
    void Disconnect(const std::string& reason) {
        auto self = shared_from_this();
        {
            std::lock_guard<std::recursive_mutex> lock(cbMutex_);
            cb_ = {};
        }
        asio::post(io_.Context(), [self, reason] {
            if (self->phase_ == Phase::Closed) return;
            // The local flag also covers Handshake: the transport is open by then and can carry a
            // Disconnect message. While still connecting, the transport is closed without one.
            bool accepted = self->phase_ == Phase::Accepted || self->phase_ == Phase::Handshake;
            self->phase_ = Phase::Closed;
            self->EndTimers();
            if (self->transport_) {
                if (accepted) self->SendMsg(DisconnectMsg{reason});
                self->transport_->Close();
            }
        });
    }

    // Called from the owner's destructor: no callback or delivery after this.
    void Shutdown() {
        {
            std::lock_guard<std::recursive_mutex> lock(cbMutex_);
            cb_ = {};
        }
        if (transport_) transport_->Close();
        auto self = shared_from_this();
        asio::post(io_.Context(), [self] {
            self->phase_ = Phase::Closed;
            self->EndTimers();
        });
    }

    void Send(std::vector<uint8_t> frame) {
        if (transport_) transport_->Send(std::move(frame));
    }

private:
    template <typename M>
    void SendMsg(const M& m) {
        std::vector<uint8_t> out;
        if (Encode(m, out)) transport_->Send(std::move(out));
    }

    template <typename F>
    void Fire(F f) {
        std::lock_guard<std::recursive_mutex> lock(cbMutex_);
        f(cb_);
    }

    void Log(const std::string& line) {
        std::lock_guard<std::recursive_mutex> lock(cbMutex_);
        if (log_)
            log_(line);
        else
            engine::Log::Warning(line);
    }

    void EndTimers() {
        handshakeTimer_.cancel();
        pingTimer_.cancel();
    }

    // Ends an attempt that was not yet accepted. An accepted connection is left alone, so a late
    // error from the authenticator cannot end it.
    void Fail(const std::string& reason) {
        if (phase_ == Phase::Closed || phase_ == Phase::Accepted) return;
        // Closed is set before the transport is closed, so a loss reported in response finds the
        // phase Closed and is ignored.
        phase_ = Phase::Closed;
        EndTimers();
        if (transport_) transport_->Close();
        Fire([&](const Callbacks& c) {
            if (c.connectAttemptFailed) c.connectAttemptFailed(reason);
        });
    }

    // Ends the connection after acceptance. A forced end goes only to forcedDisconnect; if that
    // callback is empty, disconnected is not called in its place.
    void Drop(const std::string& reason, bool forced) {
        if (phase_ == Phase::Closed) return;
        phase_ = Phase::Closed;
        EndTimers();
        if (transport_) transport_->Close();
        Fire([&](const Callbacks& c) {
            if (forced && c.forcedDisconnect)
                c.forcedDisconnect(reason);
            else if (!forced && c.disconnected)
                c.disconnected(reason);
        });
    }

    void ProtocolError(const std::string& reason) {
        Log("Match connection protocol error: " + reason);
        if (phase_ != Phase::Accepted) return Fail("Protocol error: " + reason);
        SendMsg(DisconnectMsg{reason});
        Drop(reason, false);
    }

    // Carries only a weak pointer to the client, so work still queued when the client is destroyed
    // does nothing.
    void Post(std::function<void(NetworkClient&)> fn) {
        dispatcher_.Post([owner = owner_, fn = std::move(fn)] {
            if (auto c = owner.lock()) fn(*c);
        });
    }

    // Checks the kind byte before casting it, then sends frames that come before acceptance down a
    // separate path. An object message that arrives during the handshake is therefore a protocol
    // error, not a delivery.
    void OnFrame(const FrameView& f) {
        if (phase_ == Phase::Closed) return;
        if (!IsKnownKind(f.kind)) return ProtocolError("unknown message kind " + std::to_string(f.kind));
        auto kind = static_cast<MessageKind>(f.kind);
        if (phase_ != Phase::Accepted) return OnHandshakeFrame(kind, f);
        switch (kind) {
            case MessageKind::ObjectCreate:
                return OnCreate(f);
            case MessageKind::ObjectDestroy:
                return OnDestroy(f);
            case MessageKind::RemoteCall:
                return OnCall(f);
            case MessageKind::FieldChange:
                return OnFields(f);
            case MessageKind::Pong: {
                PongMsg m;
                if (!Decode(f, m)) return ProtocolError("malformed Pong message");
                // Arrival is stamped here, so time spent waiting for the main thread does not
                // count as network delay. If the pong arrives at 1040 and is processed at 1056,
                // the sample still uses 1040.
                uint64_t now = LocalMillis();
                Post([m, now](NetworkClient& c) { c.OnPong(m.clientTime, now, m.serverTime); });
                return;
            }
            case MessageKind::Disconnect: {
                DisconnectMsg m;
                if (!Decode(f, m)) return ProtocolError("malformed Disconnect message");
                Log("Match server disconnected: " + m.reason);
                return Drop(m.reason, true);
            }
            default:
                return ProtocolError(std::string("unexpected ") + KindName(f.kind) + " message");
        }
    }

    void OnHandshakeFrame(MessageKind kind, const FrameView& f) {
        switch (kind) {
            case MessageKind::Challenge: {
                ChallengeMsg m;
                if (!Decode(f, m)) return ProtocolError("malformed Challenge message");
                if (m.version != kProtocolVersion) {
                    SendMsg(DisconnectMsg{"protocol version mismatch"});
                    return Fail("Protocol version mismatch");
                }
                auto owner = owner_.lock();
                if (!owner) return;
                auto self = shared_from_this();
                authenticator_->AcceptChallenge(
                    *owner, m.challenge,
                    [self](std::vector<uint8_t> response) {
                        // The answer could come on another thread or much later, so it is posted
                        // back to the I/O context and thrown away if the connection closed
                        // meanwhile.
                        asio::post(self->io_.Context(), [self, r = std::move(response)]() mutable {
                            if (self->phase_ == Phase::Closed) return;
                            self->SendMsg(AnswerMsg{kProtocolVersion, std::move(r)});
                        });
                    },
                    [self](const std::string& reason) {
                        asio::post(self->io_.Context(), [self, reason] { self->Fail(reason); });
                    });
                return;
            }
            case MessageKind::Accept: {
                AcceptMsg m;
                if (!Decode(f, m)) return ProtocolError("malformed Accept message");
                phase_ = Phase::Accepted;
                handshakeTimer_.cancel();
                // Set before the callback, so a call sent from within serverAccepted is not
                // refused.
                if (auto owner = owner_.lock()) owner->accepted_ = true;
                Fire([](const Callbacks& c) {
                    if (c.serverAccepted) c.serverAccepted();
                });
                PingLoop();
                return;
            }
            case MessageKind::Reject: {
                RejectMsg m;
                if (!Decode(f, m)) return ProtocolError("malformed Reject message");
                return Fail(m.reason);
            }
            case MessageKind::Disconnect: {
                DisconnectMsg m;
                if (!Decode(f, m)) return ProtocolError("malformed Disconnect message");
                return Fail(m.reason);
            }
            default:
                return ProtocolError(std::string("unexpected ") + KindName(f.kind) + " message before accept");
        }
    }

    // Sends one ping at once and the next after 1000 ms. The loop ends when the timer is cancelled
    // or when the phase is no longer Accepted.
    void PingLoop() {
        if (phase_ != Phase::Accepted) return;
        SendMsg(PingMsg{LocalMillis()});
        auto self = shared_from_this();
        pingTimer_.expires_after(std::chrono::milliseconds(kPingIntervalMs));
        pingTimer_.async_wait([self](boost::system::error_code ec) {
            if (!ec) self->PingLoop();
        });
    }

    void OnCreate(const FrameView& f) {
        WireReader r(f.payload, f.size);
        CreateHeader h;
        if (!DecodeCreateHeader(r, h)) return ProtocolError("malformed ObjectCreate message");
        const ObjectSchema* schema = schemas_->Find(h.identity);
        // Unknown identities and ids already in use are logged and skipped, while bytes that do
        // not decode end the connection. The frame is already complete, so skipping it leaves
        // later frames readable.
        if (!schema) return Log("Dropped ObjectCreate of unknown identity " + std::to_string(h.identity));
        if (identities_.count(h.networkId))
            return Log("Dropped ObjectCreate of network id " + std::to_string(h.networkId) + " already in use");
        std::vector<WireType> types;
        for (const auto& fd : schema->Fields()) types.push_back(fd.type);
        ObjectCreateMsg m{h.identity, h.networkId, h.owner, {}};
        if (!ReadValuesToEnd(r, types, m.fields)) return ProtocolError("malformed ObjectCreate message");
        // Recorded only after all values have decoded, and here instead of on delivery, because a
        // call or field change in the next frame needs this entry to find its schema.
        identities_[h.networkId] = h.identity;
        Post([m = std::move(m)](NetworkClient& c) mutable {
            c.Deliver([m = std::move(m)](ObjectSink& s) mutable { s.OnObjectCreated(std::move(m)); });
        });
    }

    void OnDestroy(const FrameView& f) {
        ObjectDestroyMsg m;
        if (!Decode(f, m)) return ProtocolError("malformed ObjectDestroy message");
        // Erasing here frees the id for a new ObjectCreate, and a second destroy of the same id
        // finds nothing and is dropped.
        if (!identities_.erase(m.networkId))
            return Log("Dropped ObjectDestroy of unknown network id " + std::to_string(m.networkId));
        Post([id = m.networkId](NetworkClient& c) { c.Deliver([id](ObjectSink& s) { s.OnObjectDestroyed(id); }); });
    }

    // Call and field messages carry only the network id, so the type table is found through the
    // identity stored at creation. An id that was not created or is already destroyed gives null.
    const ObjectSchema* SchemaOf(uint32_t networkId) {
        auto it = identities_.find(networkId);
        return it == identities_.end() ? nullptr : schemas_->Find(it->second);
    }

    void OnCall(const FrameView& f) {
        WireReader r(f.payload, f.size);
        RemoteCallMsg m;
        if (!DecodeCallHeader(r, m.networkId, m.callId)) return ProtocolError("malformed RemoteCall message");
        const ObjectSchema* schema = SchemaOf(m.networkId);
        if (!schema)
            return Log("Dropped remote call " + std::to_string(m.callId) + " for unknown network id " +
                       std::to_string(m.networkId));
        const CallDef* call = schema->FindCall(m.callId);
        if (!call) return Log("Dropped unknown remote call " + std::to_string(m.callId) + " of " + schema->Name());
        if (!ReadValuesToEnd(r, call->args, m.args))
            return ProtocolError("arguments of " + schema->Name() + "." + call->name + " do not match its table");
        Post([m = std::move(m)](NetworkClient& c) mutable {
            c.Deliver([m = std::move(m)](ObjectSink& s) mutable { s.OnRemoteCall(std::move(m)); });
        });
    }

    void OnFields(const FrameView& f) {
        WireReader r(f.payload, f.size);
        FieldChangeMsg m;
        if (!DecodeFieldHeader(r, m.networkId, m.mask)) return ProtocolError("malformed FieldChange message");
        const ObjectSchema* schema = SchemaOf(m.networkId);
        if (!schema) return Log("Dropped field change for unknown network id " + std::to_string(m.networkId));
        // A mask of 0, or one with a bit past the last field, ends the connection, since the types
        // of the values that follow cannot be known.
        auto types = MaskedFieldTypes(*schema, m.mask);
        if (!types) return ProtocolError("field mask " + std::to_string(m.mask) + " does not fit " + schema->Name());
        if (!ReadValuesToEnd(r, *types, m.fields)) return ProtocolError("malformed FieldChange message");
        Post([m = std::move(m)](NetworkClient& c) mutable {
            c.Deliver([m = std::move(m)](ObjectSink& s) mutable { s.OnFieldsChanged(std::move(m)); });
        });
    }

    // Held by reference, so the runtime and dispatcher must outlive this object, which pending
    // handlers can keep alive longer than the client.
    web::IoRuntime& io_;
    MainThreadDispatcher& dispatcher_;
    std::shared_ptr<const SchemaRegistry> schemas_;
    std::shared_ptr<Authenticator> authenticator_;
    std::weak_ptr<NetworkClient> owner_;
    std::shared_ptr<Transport> transport_;
    // Recursive because a callback runs while it is held, and a plain mutex would deadlock if that
    // callback called back into a method taking it.
    std::recursive_mutex cbMutex_;
    Callbacks cb_;
    LogFn log_;
    // I/O thread only
    Phase phase_ = Phase::Idle;
    std::unordered_map<uint32_t, uint32_t> identities_;
    asio::steady_timer handshakeTimer_;
    asio::steady_timer pingTimer_;
};

NetworkClient::NetworkClient(web::IoRuntime& io, MainThreadDispatcher& dispatcher,
                             std::shared_ptr<const SchemaRegistry> schemas,
                             std::shared_ptr<Authenticator> authenticator)
    : io_(io), dispatcher_(dispatcher), schemas_(std::move(schemas)), authenticator_(std::move(authenticator)) {
    ioState_ = std::make_shared<Io>(io_, dispatcher_, schemas_, authenticator_);
}

NetworkClient::~NetworkClient() { ioState_->Shutdown(); }

void NetworkClient::SetCallbacks(Callbacks callbacks) { ioState_->SetCallbacks(std::move(callbacks)); }
void NetworkClient::ClearCallbacks() { ioState_->SetCallbacks({}); }
void NetworkClient::SetLogger(LogFn log) { ioState_->SetLogger(std::move(log)); }

// The flag is not reset, so another connection needs a new client.
bool NetworkClient::Start(std::shared_ptr<Transport> transport) {
    if (started_) return false;
    started_ = true;
    // Needs a client owned by a shared_ptr; otherwise the weak pointer is empty and posted
    // deliveries are dropped.
    ioState_->Begin(weak_from_this(), std::move(transport));
    return true;
}

bool NetworkClient::ConnectTcp(const std::string& host, uint16_t port) {
    if (started_) return false;
    return Start(MakeTcpTransport(io_, host, port));
}

bool NetworkClient::ConnectWebSocket(const std::string& url, const web::WebSocketOptions& options) {
    if (started_) return false;
    return Start(MakeWssTransport(io_, url, options));
}

void NetworkClient::Disconnect(const std::string& reason) {
    // Cleared at once, so SendCall refuses new calls before the posted close has run.
    accepted_ = false;
    ioState_->Disconnect(reason);
}

bool NetworkClient::SendCall(uint32_t networkId, uint8_t callId, const Values& args) {
    if (!accepted_) return false;
    std::vector<uint8_t> out;
    if (!Encode(RemoteCallMsg{networkId, callId, args}, out)) return false;
    ioState_->Send(std::move(out));
    return true;
}

// The sink must not be null and must be detached before it is destroyed, as only a raw pointer is
// kept.
void NetworkClient::AttachSink(ObjectSink* sink) {
    sink_ = sink;
    // The list is moved out first, so a delivery made during the replay cannot change the vector
    // being walked.
    auto early = std::move(early_);
    early_.clear();
    for (auto& fn : early) fn(*sink_);
}

void NetworkClient::DetachSink(ObjectSink* sink) {
    // The comparison keeps an old sink that detaches late from removing a newer one. After a
    // detach, traffic is held again until the next attach.
    if (sink_ == sink) sink_ = nullptr;
}

void NetworkClient::Deliver(std::function<void(ObjectSink&)> fn) {
    if (sink_)
        fn(*sink_);
    else
        early_.push_back(std::move(fn));
}

void NetworkClient::OnPong(uint64_t sentAt, uint64_t receivedAt, uint64_t serverTime) {
    double rtt = clock_.AddSample(sentAt, receivedAt, serverTime);
    if (rtt >= 0 && roundTrip_) roundTrip_(rtt);
}

}  // namespace net
