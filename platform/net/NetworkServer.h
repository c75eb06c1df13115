#pragma once
// The server role of the match connection (used by the stand-in match server): accepts TCP
// and secure WebSocket connections on loopback, challenges them through an authenticator,
// creates and destroys objects, sends calls and field changes, receives calls and answers
// pings. Runs on an I/O thread of its own; every method is thread-safe; the handlers run on
// that thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Authenticator.h"
#include "platform/net/Messages.h"
#include "platform/net/ObjectSchema.h"

namespace net {

class ServerConnection {
public:
    virtual ~ServerConnection() = default;
    virtual uint32_t Id() const = 0;
    virtual bool IsSecure() const = 0;
};

struct Receivers {
    enum class Kind { All, One, Others } kind = Kind::All;
    uint32_t connection = 0;
    static Receivers All() { return {}; }
    static Receivers Only(uint32_t c) { return {Kind::One, c}; }
    static Receivers AllBut(uint32_t c) { return {Kind::Others, c}; }
};

struct NetworkServerOptions {
    std::string bindAddress = "127.0.0.1";
    uint16_t tcpPort = 0;  // 0: chosen by the system
    // Secure WebSocket listener; off when certificatePem is empty.
    std::string certificatePem;
    std::string privateKeyPem;
    uint16_t wssPort = 0;
};

class NetworkServer {
public:
    struct Handlers {
        std::function<void(uint32_t connection)> accepted;
        std::function<void(uint32_t connection, const RemoteCallMsg& call)> call;
        std::function<void(uint32_t connection, const std::string& reason)> closed;
    };

    NetworkServer(std::shared_ptr<const SchemaRegistry> schemas, std::shared_ptr<Authenticator> authenticator);
    ~NetworkServer();
    NetworkServer(const NetworkServer&) = delete;
    NetworkServer& operator=(const NetworkServer&) = delete;

    void SetHandlers(Handlers handlers);  // before Start
    // Binds and starts the thread; false with `error` set when a listener cannot be opened.
    bool Start(const NetworkServerOptions& options, std::string& error);
    void Stop();
    uint16_t TcpPort() const { return tcpPort_; }
    uint16_t WssPort() const { return wssPort_; }

    // Objects are shared by every accepted connection; a connection accepted later receives
    // every live object. `owner` is the connection that sees the owner flag set.
    uint32_t CreateObject(uint32_t identity, std::optional<uint32_t> owner = std::nullopt, Values fields = {});
    void DestroyObject(uint32_t networkId);
    // Sends a call; false when the values do not match the object's table.
    bool SendCall(uint32_t networkId, uint8_t callId, Values args, Receivers to = Receivers::All());
    bool SendCall(uint32_t networkId, const std::string& name, Values args, Receivers to = Receivers::All());
    // Changes fields by index and sends the dirty mask with the new values.
    bool SetFields(uint32_t networkId, std::vector<std::pair<size_t, Value>> changes, Receivers to = Receivers::All());
    // Writes bytes as they are (tests of hostile input).
    void SendRaw(uint32_t connection, std::vector<uint8_t> bytes);
    void DisconnectClient(uint32_t connection, const std::string& reason);
    // Milliseconds since Start: the network clock.
    uint64_t NetworkTime() const;
    // The identity of a live object, or 0.
    uint32_t IdentityOf(uint32_t networkId) const;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
    uint16_t tcpPort_ = 0;
    uint16_t wssPort_ = 0;
};

}  // namespace net
