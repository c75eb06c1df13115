#pragma once
// Frames over a secure WebSocket (one frame per binary message), on the runtime's
// WebSocket client.
#include <memory>
#include <string>

#include "platform/net/Transport.h"

namespace web {
class IoRuntime;
struct WebSocketOptions;
}  // namespace web

namespace net {

std::shared_ptr<Transport> MakeWssTransport(web::IoRuntime& io, std::string url, const web::WebSocketOptions& options);

}  // namespace net
