#pragma once
// The map's networked object (identity 1): its call table; no synced fields.
#include <memory>

#include "platform/net/NetworkObject.h"

class GameMapNetworkObject : public net::NetworkObject {
public:
    static constexpr uint32_t kIdentity = 1;
    static std::shared_ptr<const net::ObjectSchema> Schema();

    GameMapNetworkObject() : net::NetworkObject(Schema()) {}
};
