#pragma once
// The package side of one networked object: identity, network id, owner flag, its call table
// with bound main-thread bodies, its synced fields, and server-only sends. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/net/ObjectSchema.h"
#include "platform/net/WireTypes.h"

namespace net {

class NetworkClient;
struct ObjectRegistry;

class NetworkObject {
public:
    using Body = std::function<void(const Values&)>;
    using FieldListener = std::function<void(size_t fieldIndex)>;

    explicit NetworkObject(std::shared_ptr<const ObjectSchema> schema);
    virtual ~NetworkObject();
    NetworkObject(const NetworkObject&) = delete;
    NetworkObject& operator=(const NetworkObject&) = delete;

    const ObjectSchema& Schema() const { return *schema_; }
    uint32_t Identity() const { return schema_->Identity(); }
    uint32_t NetworkId() const { return networkId_; }
    bool IsOwner() const { return owner_; }
    // The server role of this object; a client-side object never has it.
    bool IsServer() const { return server_; }
    bool IsLive() const { return live_; }
    // The connection this object arrived on (empty before creation or once it is gone).
    std::shared_ptr<NetworkClient> Networker() const { return client_.lock(); }

    // Binds the main-thread body of a call by name; the parameter types must be the table's.
    // obj.Bind<uint8_t, bool>("OnPlayerId", [](uint8_t id, bool owner) { ... });
    template <typename... A, typename F>
    void Bind(const std::string& name, F body);
    // Binds a body that throws "Not callable on client".
    void BindNotCallable(const std::string& name);

    // Sends a call to the server alone. The values must be the table's types; false when not
    // connected or not created yet.
    template <typename... A>
    bool Send(const std::string& name, A... args);
    bool SendValues(uint8_t callId, const Values& args);
    // Replaces the connection as the way out (tests record what would be sent).
    void SetSender(std::function<bool(uint8_t callId, const Values& args)> sender) { sender_ = std::move(sender); }

    // Synced fields in table order (defaults until the server's first values).
    const Values& Fields() const { return fields_; }
    template <typename T>
    const T& FieldAs(size_t index) const {
        return std::get<T>(fields_.at(index));
    }
    // Called on the main thread for every changed field, in table order.
    void SetFieldListener(FieldListener listener) { fieldListener_ = std::move(listener); }

    // Package side.
    void Attach(uint32_t networkId, bool owner, std::weak_ptr<NetworkClient> client,
                std::weak_ptr<ObjectRegistry> registry);
    void Invoke(uint8_t callId, const Values& args);  // runs the bound body; throws what it throws
    void ApplyFields(uint8_t mask, const Values& changed);
    void SetInitialFields(const Values& all);
    void MarkGone() { live_ = false; }
    void SetServerRole(bool server) { server_ = server; }

private:
    uint8_t CallIdOf(const std::string& name, size_t arity, const WireType* types) const;
    template <typename... A, size_t... I>
    static void Apply(const std::function<void(A...)>& f, const Values& v, std::index_sequence<I...>) {
        f(std::get<std::decay_t<A>>(v[I])...);
    }

    std::shared_ptr<const ObjectSchema> schema_;
    std::vector<Body> bodies_;  // by call id
    Values fields_;
    FieldListener fieldListener_;
    uint32_t networkId_ = 0;
    bool owner_ = false;
    bool server_ = false;
    bool live_ = false;
    std::weak_ptr<NetworkClient> client_;
    std::weak_ptr<ObjectRegistry> registry_;
    std::function<bool(uint8_t, const Values&)> sender_;
};

template <typename... A, typename F>
void NetworkObject::Bind(const std::string& name, F body) {
    static constexpr WireType types[sizeof...(A) + 1] = {WireTypeOf<std::decay_t<A>>::value..., WireType::Byte};
    uint8_t id = CallIdOf(name, sizeof...(A), types);
    std::function<void(A...)> f(std::move(body));
    bodies_[id] = [f = std::move(f)](const Values& v) { Apply(f, v, std::index_sequence_for<A...>{}); };
}

template <typename... A>
bool NetworkObject::Send(const std::string& name, A... args) {
    static constexpr WireType types[sizeof...(A) + 1] = {WireTypeOf<std::decay_t<A>>::value..., WireType::Byte};
    uint8_t id = CallIdOf(name, sizeof...(A), types);
    return SendValues(id, Values{Value(std::move(args))...});
}

}  // namespace net
