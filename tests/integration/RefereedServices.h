#pragma once
// What `make run` starts, on loopback: the backend, the refereed match server on the packaged
// game data, and the gateway in front of it.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/NodeStandin.h"
#include "tools/standin/backend/BackendStandIn.h"
#include "tools/standin/match/MatchRefereeHost.h"

namespace itest {

struct RefereedServices {
    // The checkout, whose packaged game data the match server reads (CLIENT_SOURCE_DIR).
    explicit RefereedServices(std::string sourceDir) : sourceDir(std::move(sourceDir)) {}
    std::string sourceDir;
    standin::BackendStandIn backend;
    standin::MatchRefereeHost host;
    std::optional<testsupport::NodeStandin> gateway;

    // Starts the three, the match server with these options; error says what did not start.
    bool Start(standin::MatchRefereeHost::Options options, std::string& error) {
        if (!backend.Start()) {
            error = "the backend stand-in did not start";
            return false;
        }
        options.gameData = sourceDir + "/resources/Data/Moltrane-data/game.json";
        if (!host.Start(options, error)) return false;
        gateway.emplace("server.js", std::vector<std::string>{"--match-port", std::to_string(host.Server().Port()),
                                                              "--match-version", "1.0.0"});
        if (!gateway->Started()) {
            error = "the gateway did not start";
            return false;
        }
        return true;
    }
    // The gateway address a client is given.
    std::string GatewayAddress() const { return gateway->HttpBase() + "/gateway/"; }
};

}  // namespace itest
