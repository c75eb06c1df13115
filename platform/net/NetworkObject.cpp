/*
 * Holds the client side of a networked object: its call bodies by id and its synced fields. Bodies
 * are bound by name against the schema and run by id when a call arrives. Sends are checked
 * against the same schema. Nothing is sent, run or reported to the listener unless the object is
 * live.
 */
#include "platform/net/NetworkObject.h"

#include "platform/net/NetworkClient.h"
#include "platform/net/ObjectRegistry.h"

namespace net {

NetworkObject::NetworkObject(std::shared_ptr<const ObjectSchema> schema)
    : schema_(std::move(schema)), fields_(schema_->DefaultFields()) {
    // Indexed directly by call id, so the slots below kFirstCallId exist but stay empty.
    bodies_.resize(ObjectSchema::kFirstCallId + schema_->Calls().size());
}

NetworkObject::~NetworkObject() {
    if (auto reg = registry_.lock()) reg->Forget(networkId_, this);
}

uint8_t NetworkObject::CallIdOf(const std::string& name, size_t arity, const WireType* types) const {
    const CallDef* call = schema_->FindCall(name);
    if (!call) throw std::logic_error(schema_->Name() + " has no remote call " + name);
    bool match = call->args.size() == arity;
    // The count is compared first, so args is not read past its end.
    for (size_t i = 0; match && i < arity; ++i) match = call->args[i] == types[i];
    if (!match) throw std::logic_error("argument types of " + schema_->Name() + "." + name + " differ from its table");
    return call->id;
}

void NetworkObject::BindNotCallable(const std::string& name) {
    const CallDef* call = schema_->FindCall(name);
    if (!call) throw std::logic_error(schema_->Name() + " has no remote call " + name);
    bodies_[call->id] = [](const Values&) { throw std::runtime_error("Not callable on client"); };
}

bool NetworkObject::SendValues(uint8_t callId, const Values& args) {
    const CallDef* call = schema_->FindCall(callId);
    if (!call || !ValuesMatch(args, call->args)) return false;
    if (!live_) return false;
    // A replaced sender goes first, but only after the type and live checks.
    if (sender_) return sender_(callId, args);
    auto client = client_.lock();
    return client && client->SendCall(networkId_, callId, args);
}

void NetworkObject::Attach(uint32_t networkId, bool owner, std::weak_ptr<NetworkClient> client,
                           std::weak_ptr<ObjectRegistry> registry) {
    networkId_ = networkId;
    owner_ = owner;
    client_ = std::move(client);
    registry_ = std::move(registry);
    live_ = true;
}

void NetworkObject::Invoke(uint8_t callId, const Values& args) {
    if (!live_ || server_) return;
    if (callId >= bodies_.size() || !bodies_[callId]) return;
    bodies_[callId](args);
}

void NetworkObject::SetInitialFields(const Values& all) {
    // A list of the wrong length is ignored and the defaults stay. The listener is not called for
    // first values.
    if (all.size() == fields_.size()) fields_ = all;
}

void NetworkObject::ApplyFields(uint8_t mask, const Values& changed) {
    // Walks the packed values while i walks the fields: mask 5 with two values writes fields 0 and
    // 2.
    size_t k = 0;
    std::vector<size_t> touched;
    for (size_t i = 0; i < fields_.size() && k < changed.size(); ++i) {
        if (!(mask & (1u << i))) continue;
        if (TypeOf(changed[k]) != TypeOf(fields_[i])) return;
        fields_[i] = changed[k++];
        touched.push_back(i);
    }
    if (!live_ || server_) return;
    // Runs after every value is stored, so a listener sees the whole change and not half of it.
    if (fieldListener_)
        for (size_t i : touched) fieldListener_(i);
}

}  // namespace net
