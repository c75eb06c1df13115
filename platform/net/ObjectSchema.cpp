/*
 * Keeps the table of remote calls and synced fields for each networked identity, and looks schemas
 * up by identity. Call ids follow registration order, so both ends must register the same calls in
 * the same order. Lookups return raw pointers into the tables, or null when nothing matches.
 */
#include "platform/net/ObjectSchema.h"

#include <stdexcept>

namespace net {

uint8_t ObjectSchema::AddCall(std::string name, CallDirection direction, std::vector<WireType> args) {
    // The largest size that passes is 250, which gives id 255, so a schema holds at most 251 calls
    // and the cast to uint8_t cannot wrap.
    if (calls_.size() + kFirstCallId > 255) throw std::logic_error("too many remote calls on " + name_);
    uint8_t id = static_cast<uint8_t>(kFirstCallId + calls_.size());
    calls_.push_back(CallDef{id, std::move(name), direction, std::move(args)});
    return id;
}

void ObjectSchema::AddField(std::string name, WireType type) {
    if (fields_.size() >= kMaxFields) throw std::logic_error("too many synced fields on " + name_);
    fields_.push_back(FieldDef{std::move(name), type});
}

const CallDef* ObjectSchema::FindCall(uint8_t id) const {
    // Ids below the first have no entry here; id 7 maps to index 2.
    if (id < kFirstCallId) return nullptr;
    size_t index = id - kFirstCallId;
    return index < calls_.size() ? &calls_[index] : nullptr;
}

const CallDef* ObjectSchema::FindCall(const std::string& name) const {
    for (const auto& c : calls_)
        if (c.name == name) return &c;
    return nullptr;
}

Values ObjectSchema::DefaultFields() const {
    Values out;
    out.reserve(fields_.size());
    for (const auto& f : fields_) out.push_back(DefaultValue(f.type));
    return out;
}

void SchemaRegistry::Add(std::shared_ptr<const ObjectSchema> schema) {
    // A second schema with the same identity replaces the first. The pointer must not be null, as
    // it is dereferenced for the key.
    byIdentity_[schema->Identity()] = std::move(schema);
}

const ObjectSchema* SchemaRegistry::Find(uint32_t identity) const {
    auto it = byIdentity_.find(identity);
    return it == byIdentity_.end() ? nullptr : it->second.get();
}

Value DefaultValue(WireType type) {
    switch (type) {
        case WireType::Byte:
            return uint8_t{0};
        case WireType::Bool:
            return false;
        case WireType::Int:
            return int32_t{0};
        case WireType::UInt:
            return uint32_t{0};
        case WireType::ULong:
            return uint64_t{0};
        case WireType::Float:
            return 0.0f;
        case WireType::String:
            return std::string{};
        case WireType::Bytes:
            return std::vector<uint8_t>{};
        case WireType::Vector3:
            return Vector3{};
        case WireType::Quaternion:
            return Quaternion{};
    }
    return uint8_t{0};
}

bool ValuesMatch(const Values& values, const std::vector<WireType>& types) {
    // Equal sizes keep types[i] in range below.
    if (values.size() != types.size()) return false;
    for (size_t i = 0; i < values.size(); ++i)
        if (TypeOf(values[i]) != types[i]) return false;
    return true;
}

}  // namespace net
