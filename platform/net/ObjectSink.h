#pragma once
// Receives a connection's object traffic on the main thread, in arrival order.
#include "platform/net/Messages.h"

namespace net {

class ObjectSink {
public:
    virtual ~ObjectSink() = default;
    virtual void OnObjectCreated(ObjectCreateMsg msg) = 0;
    virtual void OnObjectDestroyed(uint32_t networkId) = 0;
    virtual void OnRemoteCall(RemoteCallMsg msg) = 0;
    virtual void OnFieldsChanged(FieldChangeMsg msg) = 0;
};

}  // namespace net
