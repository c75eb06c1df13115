#pragma once
// The runner's networked object (identity 4): its call table and synced task counts.
#include <memory>

#include "platform/net/NetworkObject.h"

class GameRunnerNetworkObject : public net::NetworkObject {
public:
    static constexpr uint32_t kIdentity = 4;
    enum Field : size_t { TotalTasks = 0, CompletedTasks = 1 };
    static std::shared_ptr<const net::ObjectSchema> Schema();

    GameRunnerNetworkObject() : net::NetworkObject(Schema()) {}
    int32_t totalTasks() const { return FieldAs<int32_t>(TotalTasks); }
    int32_t completedTasks() const { return FieldAs<int32_t>(CompletedTasks); }
};
