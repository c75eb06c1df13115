#pragma once
// Challenge-response hook of a connection. The client side answers the server's challenge;
// the hosting side issues challenges and verifies responses. Both run on the I/O thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace net {

class NetworkClient;
class ServerConnection;

class Authenticator {
public:
    using AcceptFn = std::function<void(std::vector<uint8_t> response)>;
    using RejectFn = std::function<void(const std::string& reason)>;
    using DecideFn = std::function<void(bool accept, const std::string& reason)>;
    virtual ~Authenticator() = default;

    // Client side: call accept with the response bytes, or reject to give up.
    virtual void AcceptChallenge(NetworkClient& client, const std::vector<uint8_t>& challenge, AcceptFn accept,
                                 RejectFn reject) = 0;
    // Hosting side: the challenge sent to a new connection (empty by default).
    virtual std::vector<uint8_t> IssueChallenge(ServerConnection&) { return {}; }
    // Hosting side: decide about a response; accepts by default.
    virtual void VerifyResponse(ServerConnection&, const std::vector<uint8_t>&, DecideFn decide) { decide(true, {}); }
};

}  // namespace net
