#pragma once
// Frames over a TCP connection on the runtime's I/O thread.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/Transport.h"

namespace web {
class IoRuntime;
}

namespace net {

// A client connection to host:port (a name or an address). Starts connecting on Start().
std::shared_ptr<Transport> MakeTcpTransport(web::IoRuntime& io, std::string host, uint16_t port);

}  // namespace net
