#pragma once
// One networked identity's contract: its remote calls (ids from 5 in registration order, both
// directions in one table) and its synced fields in serialization order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/WireTypes.h"

namespace net {

enum class CallDirection : uint8_t { ServerToClient, ClientToServer };

struct CallDef {
    uint8_t id = 0;
    std::string name;
    CallDirection direction = CallDirection::ServerToClient;
    std::vector<WireType> args;
};

struct FieldDef {
    std::string name;
    WireType type = WireType::Byte;
};

class ObjectSchema {
public:
    static constexpr uint8_t kFirstCallId = 5;  // 0..4 are the package's built-in calls
    static constexpr size_t kMaxFields = 8;

    ObjectSchema(uint32_t identity, std::string name) : identity_(identity), name_(std::move(name)) {}

    // Registers the next call; its id is kFirstCallId + the number registered before it.
    uint8_t AddCall(std::string name, CallDirection direction, std::vector<WireType> args);
    void AddField(std::string name, WireType type);

    uint32_t Identity() const { return identity_; }
    const std::string& Name() const { return name_; }
    const CallDef* FindCall(uint8_t id) const;
    const CallDef* FindCall(const std::string& name) const;
    const std::vector<CallDef>& Calls() const { return calls_; }
    const std::vector<FieldDef>& Fields() const { return fields_; }
    // Default value of every field, in table order.
    Values DefaultFields() const;

private:
    uint32_t identity_;
    std::string name_;
    std::vector<CallDef> calls_;
    std::vector<FieldDef> fields_;
};

// Identity -> schema; built once before a connection starts and read-only afterwards, so the
// I/O thread may read it without locks.
class SchemaRegistry {
public:
    void Add(std::shared_ptr<const ObjectSchema> schema);
    const ObjectSchema* Find(uint32_t identity) const;

private:
    std::unordered_map<uint32_t, std::shared_ptr<const ObjectSchema>> byIdentity_;
};

// A default-constructed value of a wire type.
Value DefaultValue(WireType type);
// True when the values have exactly the given types.
bool ValuesMatch(const Values& values, const std::vector<WireType>& types);

}  // namespace net
