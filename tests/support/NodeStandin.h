#pragma once
// Test equipment: the Node stand-ins of tools/standin/gateway (the live gateway on the real
// socket.io server, the raw Engine.IO peer and the pinger echo node), started on loopback.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"

namespace testsupport {

class NodeStandin {
public:
    // script: "server.js", "rawsio.js" or "pinger.js". Fails the test when it does not start.
    NodeStandin(const std::string& script, std::vector<std::string> args = {});
    ~NodeStandin();
    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    std::string HttpBase() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Stop();

    // Gateway control (server.js only).
    nlohmann::json Received() const;
    void Clear() const;
    void Emit(const std::string& event, const nlohmann::json& args, const std::string& to = {}) const;
    void DisconnectAll() const;

private:
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

}  // namespace testsupport
