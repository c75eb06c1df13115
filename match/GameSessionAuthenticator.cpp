/*
 * Proves a player's identity by a session token: the client writes its token as one string, and
 * the hosting side parses it, records the connection id under it and lets an optional callback
 * decide. One mutex guards the token and the player table.
 */
#include "match/GameSessionAuthenticator.h"

#include "platform/net/NetworkServer.h"
#include "platform/net/WireReader.h"
#include "platform/net/WireWriter.h"

void GameSessionAuthenticator::SetConnectionToken(std::string token) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectionToken = std::move(token);
}

std::string GameSessionAuthenticator::ConnectionToken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connectionToken;
}

void GameSessionAuthenticator::AcceptChallenge(net::NetworkClient&, const std::vector<uint8_t>&, AcceptFn accept,
                                               RejectFn) {
    std::vector<uint8_t> response;
    net::WireWriter(response).String(ConnectionToken());
    accept(std::move(response));
}

// Empty, because the answer does not depend on the challenge.
std::vector<uint8_t> GameSessionAuthenticator::IssueChallenge(net::ServerConnection&) { return {}; }

void GameSessionAuthenticator::VerifyResponse(net::ServerConnection& player, const std::vector<uint8_t>& response,
                                              DecideFn decide) {
    net::WireReader r(response.data(), response.size());
    std::string token;
    // The response must be exactly one string; trailing bytes fail it too.
    if (!r.String(token) || !r.AtEnd()) return decide(false, "malformed token");
    {
        // The lock ends before the callback runs, so the callback can call
        // GetConnectionTokenForPlayer without locking the same mutex twice.
        std::lock_guard<std::mutex> lock(mutex_);
        players[token] = player.Id();  // a later player under the same token replaces the earlier
    }
    if (decision_) return decision_(player, token, std::move(decide));
    decide(true, {});
}

std::optional<std::string> GameSessionAuthenticator::GetConnectionTokenForPlayer(
    const net::ServerConnection& player) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The table is keyed by token, so finding an id means a linear scan.
    for (const auto& [token, id] : players)
        if (id == player.Id()) return token;
    return std::nullopt;
}
