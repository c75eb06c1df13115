#pragma once
// Implemented by the component of a networked object's template; the network manager finds
// it on the instantiated object.
namespace net {

class NetworkObject;

class NetworkBehavior {
public:
    virtual ~NetworkBehavior() = default;
    virtual NetworkObject& GetNetworkObject() = 0;
    // After the network id, owner flag and first field values are set.
    virtual void NetworkStart() {}
    // The server destroyed the object; the manager destroys its game object afterwards.
    virtual void NetworkDestroyed() {}
};

}  // namespace net
