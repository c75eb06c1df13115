/*
 * Turns the object messages of a connection into live game objects. Messages wait in a queue until
 * the scene is flushed and run directly afterwards. A create builds the object, attaches it and
 * registers it, and later calls, field changes and destroys look it up there by network id.
 * Initialize attaches the manager to the client as its sink, and every way of ending the manager
 * detaches it again.
 */
#include "platform/net/NetworkManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/NetworkBehavior.h"
#include "platform/net/NetworkObject.h"

namespace net {

namespace {
struct InstanceSlot {
    NetworkManager* manager = nullptr;
};
// The slot belongs to the current engine, so each engine has its own manager. Null when no engine
// is current.
InstanceSlot* Slot() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->Slot<InstanceSlot>() : nullptr;
}
}  // namespace

NetworkManager::NetworkManager() : registry_(std::make_shared<ObjectRegistry>()) {
    if (auto* s = Slot()) s->manager = this;
}

NetworkManager::~NetworkManager() {
    if (client_) client_->DetachSink(this);
    // Cleared only while it still names this manager, so a newer manager that took the slot keeps
    // it.
    if (auto* s = Slot(); s && s->manager == this) s->manager = nullptr;
}

NetworkManager* NetworkManager::Instance() {
    auto* s = Slot();
    if (!s || !s->manager || !s->manager->IsAlive()) return nullptr;
    return s->manager;
}

void NetworkManager::OnDestroy() {
    if (client_) client_->DetachSink(this);
    if (auto* s = Slot(); s && s->manager == this) s->manager = nullptr;
}

void NetworkManager::SetTemplate(uint32_t identity, std::string templatePath) {
    templates_[identity] = std::move(templatePath);
}

void NetworkManager::Initialize(std::shared_ptr<NetworkClient> client) {
    // Detached first, so that a replaced client stops delivering here.
    if (client_) client_->DetachSink(this);
    client_ = std::move(client);
    if (client_) client_->AttachSink(this);
}

void NetworkManager::FlushPendingObjects() {
    if (flushed_) return;
    // Set before the loop, so a nested flush from queued work returns at once.
    flushed_ = true;
    while (!pending_.empty()) {
        // Taken out of the queue before it runs, so the work itself may empty the queue, as
        // Disconnect does.
        auto work = std::move(pending_.front());
        pending_.pop_front();
        work();
    }
}

void NetworkManager::Disconnect() {
    if (client_) {
        // Detaching comes before the disconnect, so the close is not reported back to this
        // manager.
        client_->DetachSink(this);
        client_->Disconnect();
    }
    pending_.clear();
    if (IsAlive()) engine::Destroy(&GetGameObject());
}

NetworkObject* NetworkManager::Find(uint32_t networkId) const {
    const auto* e = registry_->Find(networkId);
    return e ? e->object : nullptr;
}

void NetworkManager::OnObjectCreated(ObjectCreateMsg msg) {
    if (!flushed_) {
        pending_.push_back([this, m = std::move(msg)] { Create(m); });
        return;
    }
    Create(msg);
}

void NetworkManager::OnObjectDestroyed(uint32_t networkId) {
    if (!flushed_) {
        pending_.push_back([this, networkId] { DestroyObject(networkId); });
        return;
    }
    DestroyObject(networkId);
}

void NetworkManager::OnRemoteCall(RemoteCallMsg msg) {
    if (!flushed_) {
        pending_.push_back([this, m = std::move(msg)] { Call(m); });
        return;
    }
    Call(msg);
}

void NetworkManager::OnFieldsChanged(FieldChangeMsg msg) {
    if (!flushed_) {
        pending_.push_back([this, m = std::move(msg)] { Fields(m); });
        return;
    }
    Fields(msg);
}

NetworkBehavior* NetworkManager::Instantiate(const ObjectCreateMsg& msg) {
    if (factory_) return factory_(msg);
    auto it = templates_.find(msg.identity);
    if (it == templates_.end()) {
        engine::Log::Warning("No template for network identity " + std::to_string(msg.identity));
        return nullptr;
    }
    engine::GameObject* g = GetEngine().Instantiate(it->second);
    if (!g) return nullptr;
    auto* b = g->GetComponentInChildren<NetworkBehavior>(true);
    if (!b) {
        engine::Log::Warning("Template " + it->second + " has no networked behaviour");
        engine::Destroy(g);
    }
    return b;
}

void NetworkManager::Create(const ObjectCreateMsg& msg) {
    if (registry_->objects.count(msg.networkId)) {
        engine::Log::Warning("Network id " + std::to_string(msg.networkId) + " already has an object");
        return;
    }
    NetworkBehavior* b = Instantiate(msg);
    if (!b) return;
    NetworkObject& obj = b->GetNetworkObject();
    // A template or factory can produce an object of another identity. Its call and field tables
    // would not fit the messages, so it is destroyed before it is attached.
    if (obj.Identity() != msg.identity) {
        engine::Log::Warning("Template of identity " + std::to_string(msg.identity) + " made another identity");
        if (auto* c = dynamic_cast<engine::Component*>(b)) engine::Destroy(&c->GetGameObject());
        return;
    }
    // Attach, fields and registration all come before NetworkStart, so the behaviour can already
    // send, read its first values and be found by id there.
    obj.Attach(msg.networkId, msg.owner, client_, registry_);
    obj.SetInitialFields(msg.fields);
    ObjectRegistry::Entry entry{&obj, b, nullptr};
    if (auto* c = dynamic_cast<engine::Component*>(b)) entry.state = c->State();
    registry_->objects[msg.networkId] = entry;
    b->NetworkStart();
}

void NetworkManager::DestroyObject(uint32_t networkId) {
    auto it = registry_->objects.find(networkId);
    if (it == registry_->objects.end()) return;
    // Copied because the erase invalidates the iterator. The id is free and the object marked gone
    // before NetworkDestroyed runs, so a send from that hook returns false.
    auto entry = it->second;
    registry_->objects.erase(it);
    entry.object->MarkGone();
    // A component that the engine has already destroyed gets no hook. A behaviour that is not a
    // component has no state and goes on.
    if (entry.state && !entry.state->alive) return;
    entry.behavior->NetworkDestroyed();
    if (auto* c = dynamic_cast<engine::Component*>(entry.behavior)) engine::Destroy(&c->GetGameObject());
}

void NetworkManager::Call(const RemoteCallMsg& msg) {
    const auto* e = registry_->Find(msg.networkId);
    if (!e) return;  // destroyed meanwhile: the body has no effect
    // An exception from a body ends here as a log line, including the one from BindNotCallable, so
    // one failed call does not stop the rest of a flush.
    try {
        e->object->Invoke(msg.callId, msg.args);
    } catch (const std::exception& ex) {
        const CallDef* call = e->object->Schema().FindCall(msg.callId);
        engine::Log::Error("Remote call " + e->object->Schema().Name() + "." + (call ? call->name : "?") +
                           " failed: " + ex.what());
    }
}

void NetworkManager::Fields(const FieldChangeMsg& msg) {
    const auto* e = registry_->Find(msg.networkId);
    if (e) e->object->ApplyFields(msg.mask, msg.fields);
}

}  // namespace net
