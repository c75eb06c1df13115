#pragma once
// The network manager component: creates networked objects by identity from templates once the
// scene says it is ready (the flush), routes calls and field changes to them on the main
// thread, and owns the accepted connection's lifetime on the client.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/ObjectRegistry.h"
#include "platform/net/ObjectSink.h"

namespace net {

class NetworkBehavior;

class NetworkManager : public engine::Component, public ObjectSink {
public:
    // Builds the object of an identity; nullptr when it cannot.
    using Factory = std::function<NetworkBehavior*(const ObjectCreateMsg&)>;

    NetworkManager();
    ~NetworkManager() override;

    // The live manager of the current engine, or nullptr.
    static NetworkManager* Instance();

    // Template path per identity (set by the manager's own template).
    void SetTemplate(uint32_t identity, std::string templatePath);
    const std::unordered_map<uint32_t, std::string>& Templates() const { return templates_; }
    // Replaces template instantiation (tests).
    void SetFactory(Factory factory) { factory_ = std::move(factory); }

    // Takes the accepted connection; its traffic is held until FlushPendingObjects.
    void Initialize(std::shared_ptr<NetworkClient> client);
    const std::shared_ptr<NetworkClient>& Networker() const { return client_; }
    // The scene is ready: create what arrived meanwhile, in order, and deliver directly from now.
    void FlushPendingObjects();
    bool IsFlushed() const { return flushed_; }
    // Ends the connection (no callbacks follow) and destroys the manager's object.
    void Disconnect();

    NetworkObject* Find(uint32_t networkId) const;
    size_t PendingCount() const { return pending_.size(); }

    // ObjectSink
    void OnObjectCreated(ObjectCreateMsg msg) override;
    void OnObjectDestroyed(uint32_t networkId) override;
    void OnRemoteCall(RemoteCallMsg msg) override;
    void OnFieldsChanged(FieldChangeMsg msg) override;

protected:
    void OnDestroy() override;

private:
    void Create(const ObjectCreateMsg& msg);
    void DestroyObject(uint32_t networkId);
    void Call(const RemoteCallMsg& msg);
    void Fields(const FieldChangeMsg& msg);
    NetworkBehavior* Instantiate(const ObjectCreateMsg& msg);

    std::unordered_map<uint32_t, std::string> templates_;
    Factory factory_;
    std::shared_ptr<NetworkClient> client_;
    std::shared_ptr<ObjectRegistry> registry_;
    std::unordered_map<uint32_t, NetworkBehavior*> behaviors_;
    std::deque<std::function<void()>> pending_;
    bool flushed_ = false;
};

}  // namespace net
