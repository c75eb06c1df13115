#pragma once
// A byte pipe that carries whole frames. Handlers run on the I/O thread; once Close() has
// returned no handler runs any more.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/Frame.h"

namespace net {

struct TransportHandlers {
    std::function<void()> onOpen;
    std::function<void(const FrameView&)> onFrame;
    // The local socket could not be opened.
    std::function<void()> onBindFailure;
    // The connection could not be made (refused, unreachable, name not found, TLS).
    std::function<void(const std::string& reason)> onConnectFailed;
    // An open connection ended: peer closed, link lost, or the framing broke (then
    // protocolError is true and reason says why).
    std::function<void(const std::string& reason, bool protocolError)> onLost;
};

class Transport {
public:
    virtual ~Transport() = default;
    virtual void Start(TransportHandlers handlers) = 0;
    // Queues one encoded frame; any thread; dropped when not open.
    virtual void Send(std::vector<uint8_t> frame) = 0;
    // Flushes what was queued (best effort) and closes; any thread.
    virtual void Close() = 0;
};

}  // namespace net
