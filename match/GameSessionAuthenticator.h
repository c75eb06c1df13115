#pragma once
// The challenge-response authenticator of a match connection: the client answers any
// challenge with its session token; the hosting side records players by token.
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/net/Authenticator.h"

class GameSessionAuthenticator : public net::Authenticator {
public:
    using Decision = std::function<void(net::ServerConnection& player, const std::string& token, DecideFn decide)>;

    GameSessionAuthenticator() = default;
    explicit GameSessionAuthenticator(std::string token) : connectionToken(std::move(token)) {}

    void SetConnectionToken(std::string token);
    std::string ConnectionToken() const;

    // Client side: ignores the challenge, answers with the token as one string value; never rejects.
    void AcceptChallenge(net::NetworkClient& client, const std::vector<uint8_t>& challenge, AcceptFn accept,
                         RejectFn reject) override;

    // Hosting side (not used by the client).
    std::vector<uint8_t> IssueChallenge(net::ServerConnection& player) override;
    void VerifyResponse(net::ServerConnection& player, const std::vector<uint8_t>& response, DecideFn decide) override;
    std::optional<std::string> GetConnectionTokenForPlayer(const net::ServerConnection& player) const;
    void SetDecision(Decision decision) { decision_ = std::move(decision); }

private:
    mutable std::mutex mutex_;
    std::string connectionToken;
    std::unordered_map<std::string, uint32_t> players;  // token -> connection id
    Decision decision_;
};
