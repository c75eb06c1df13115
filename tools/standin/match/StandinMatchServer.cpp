/*
 * Runs a scripted match on a net::NetworkServer and records what the clients send. The server's
 * handlers lead into the On methods, which update players_ and calls_ under mutex_, wake the
 * waiting methods through changed_, and tell the observer once the lock is released. Session
 * tokens take a separate path through Auth, which has its own mutex. Sending, field changes and
 * disconnects go straight to the server without touching the recorded state.
 */
#include "tools/standin/match/StandinMatchServer.h"

#include "platform/net/WireReader.h"
#include "tools/standin/match/SelfSignedCertificate.h"
#include "tools/standin/match/StandinSchemas.h"

namespace standin {

class StandinMatchServer::Auth : public net::Authenticator {
public:
    void AcceptChallenge(net::NetworkClient&, const std::vector<uint8_t>&, AcceptFn, RejectFn) override {}
    // The response must be exactly one string: leftover bytes are refused just like an unreadable
    // token, and neither is recorded.
    void VerifyResponse(net::ServerConnection&, const std::vector<uint8_t>& response, DecideFn decide) override {
        net::WireReader r(response.data(), response.size());
        std::string token;
        if (!r.String(token) || !r.AtEnd()) return decide(false, "malformed token");
        {
            // Recorded before the decision, so Tokens() also lists tokens that are then turned
            // away by rejectReason. The lock ends before decide is called.
            std::lock_guard<std::mutex> lock(mutex);
            tokens.push_back(token);
        }
        if (!rejectReason.empty()) return decide(false, rejectReason);
        decide(true, {});
    }
    std::mutex mutex;
    std::vector<std::string> tokens;
    std::string rejectReason;
};

StandinMatchServer::StandinMatchServer()
    : auth_(std::make_shared<Auth>()), server_(std::make_unique<net::NetworkServer>(MatchRegistry(), auth_)) {}

// The handlers capture this, and server_ is declared before the mutex and maps they use, so it
// would be destroyed after them. Stopping here first ends the serving while that state still
// exists.
StandinMatchServer::~StandinMatchServer() { Stop(); }

bool StandinMatchServer::Start(const Options& options, std::string& error) {
    // The server has held this same Auth since construction, so the reason is set before the
    // server starts taking connections.
    auth_->rejectReason = options.rejectReason;
    net::NetworkServerOptions o;
    if (options.secure) {
        auto cert = SelfSignedCertificate::Generate();
        // With no file name the certificate is still used but not written. A failed write returns
        // before the server is started.
        if (!options.certificateFile.empty() && !cert.WriteCertificate(options.certificateFile)) {
            error = "cannot write " + options.certificateFile;
            return false;
        }
        o.certificatePem = cert.certificatePem;
        o.privateKeyPem = cert.privateKeyPem;
    }
    net::NetworkServer::Handlers h;
    h.accepted = [this](uint32_t c) { OnAccepted(c); };
    h.call = [this](uint32_t c, const net::RemoteCallMsg& m) { OnCall(c, m); };
    h.closed = [this](uint32_t c, const std::string&) { OnClosed(c); };
    server_->SetHandlers(h);
    return server_->Start(o, error);
}

void StandinMatchServer::Stop() { server_->Stop(); }
uint16_t StandinMatchServer::Port() const { return server_->TcpPort(); }
uint16_t StandinMatchServer::WssPort() const { return server_->WssPort(); }

void StandinMatchServer::OnAccepted(uint32_t connection) {
    uint32_t player = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Id 0 means not created yet. The runner and map are made once, by the first connection or
        // by CreateServerPlayer, whichever comes first, and OnClosed leaves them in place when
        // players go.
        if (runner_ == 0) {
            runner_ = server_->CreateObject(kRunnerIdentity);
            map_ = server_->CreateObject(kMapIdentity);
        }
        player = players_[connection] = server_->CreateObject(kPlayerIdentity, connection);
        changed_.notify_all();
    }
    // Called without mutex_, which is not recursive: an observer that asks for PlayerOf or
    // Connections from here would otherwise deadlock.
    if (observer_.accepted) observer_.accepted(connection, player);
}

void StandinMatchServer::OnCall(uint32_t connection, const net::RemoteCallMsg& m) {
    // An unknown object or call id is still recorded, with "?" for the name, so a test can see
    // that something arrived.
    const net::ObjectSchema* schema = MatchRegistry()->Find(server_->IdentityOf(m.networkId));
    const net::CallDef* call = schema ? schema->FindCall(m.callId) : nullptr;
    Received received{connection, m.networkId, schema ? schema->Name() : "?", call ? call->name : "?", m.args};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(received);
        changed_.notify_all();
    }
    if (observer_.call) observer_.call(received);
}

// The new object is not entered in players_, so Connections and WaitForConnections do not count it
// and OnClosed does not destroy it. The caller has to keep the returned id.
uint32_t StandinMatchServer::CreateServerPlayer() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (runner_ == 0) {
        runner_ = server_->CreateObject(kRunnerIdentity);
        map_ = server_->CreateObject(kMapIdentity);
    }
    return server_->CreateObject(kPlayerIdentity);
}

void StandinMatchServer::OnClosed(uint32_t connection) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = players_.find(connection);
        // A connection without a player object ends here, and the observer is not told of its
        // closing.
        if (it == players_.end()) return;
        server_->DestroyObject(it->second);
        players_.erase(it);
        changed_.notify_all();
    }
    if (observer_.closed) observer_.closed(connection);
}

uint32_t StandinMatchServer::RunnerId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return runner_;
}

uint32_t StandinMatchServer::MapId() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return map_;
}

std::optional<uint32_t> StandinMatchServer::PlayerOf(uint32_t connection) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = players_.find(connection);
    if (it == players_.end()) return std::nullopt;
    return it->second;
}

std::vector<uint32_t> StandinMatchServer::Connections() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint32_t> out;
    for (auto& [c, p] : players_) out.push_back(c);
    return out;
}

std::vector<std::string> StandinMatchServer::Tokens() const {
    std::lock_guard<std::mutex> lock(auth_->mutex);
    return auth_->tokens;
}

bool StandinMatchServer::Send(uint32_t networkId, const std::string& call, net::Values args, net::Receivers to) {
    return server_->SendCall(networkId, call, std::move(args), to);
}

bool StandinMatchServer::SetFields(uint32_t networkId, std::vector<std::pair<size_t, net::Value>> changes) {
    return server_->SetFields(networkId, std::move(changes));
}

void StandinMatchServer::SendRaw(uint32_t connection, std::vector<uint8_t> bytes) {
    server_->SendRaw(connection, std::move(bytes));
}

void StandinMatchServer::Disconnect(uint32_t connection, const std::string& reason) {
    server_->DisconnectClient(connection, reason);
}

uint64_t StandinMatchServer::NetworkTime() const { return server_->NetworkTime(); }

std::vector<StandinMatchServer::Received> StandinMatchServer::Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

bool StandinMatchServer::WaitForCall(const std::string& call, std::chrono::milliseconds timeout, Received* out) {
    std::unique_lock<std::mutex> lock(mutex_);
    // seen outlives each wake-up, so calls already compared are not compared again. It starts at 0
    // and calls_ is not emptied, so a call received before the wait began matches at once, and a
    // second wait for the same name finds the same first call.
    size_t seen = 0;
    bool found = changed_.wait_for(lock, timeout, [&] {
        for (; seen < calls_.size(); ++seen)
            if (calls_[seen].call == call) return true;
        return false;
    });
    // The predicate returns before raising seen, so seen is still the index of the match.
    if (found && out) *out = calls_[seen];
    return found;
}

bool StandinMatchServer::WaitForConnections(size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts connections open now, not all that ever came: one that joined and left no longer
    // counts.
    return changed_.wait_for(lock, timeout, [&] { return players_.size() >= count; });
}

}  // namespace standin
