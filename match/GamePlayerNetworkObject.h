#pragma once
// A player's networked object (identity 2): its call table and synced movement pose.
#include <memory>

#include "platform/net/NetworkObject.h"

class GamePlayerNetworkObject : public net::NetworkObject {
public:
    static constexpr uint32_t kIdentity = 2;
    enum Field : size_t { Frame = 0, Position = 1, Rotation = 2 };
    // Recorded for the package; its interpolation stays off.
    static constexpr float kLerpFactor = 0.12f;
    static std::shared_ptr<const net::ObjectSchema> Schema();

    GamePlayerNetworkObject() : net::NetworkObject(Schema()) {}
    uint32_t frame() const { return FieldAs<uint32_t>(Frame); }
    const net::Vector3& position() const { return FieldAs<net::Vector3>(Position); }
    const net::Quaternion& rotation() const { return FieldAs<net::Quaternion>(Rotation); }
};
