#pragma once
// Keeps an embedding host informed of what the player is doing: in a party, in a lobby with a
// share code, how full the lobby is. Evaluated at most once every 5 s of frame time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"

// What the update carries.
struct DiscordEmbeddedGameUpdate {
    bool isInParty = false;
    std::optional<std::string> shareCode;  // present while a match exists
    int32_t playerCount = 0;
    int32_t maxPlayerCount = 0;
};

// The current match as the presence update sees it.
struct PresenceMatchInfo {
    std::string shareCode;
    int32_t playerCount = 0;
    int32_t maxPlayerCount = 0;
};

// Seams set by the application: the embedding host (none in the phone build: the update is
// gathered and dropped) and the match client's view of the current match.
struct PresenceHooks {
    std::function<void(const DiscordEmbeddedGameUpdate&)> host;
    std::function<std::optional<PresenceMatchInfo>()> currentMatch;
};

class PresenceService : public Singleton<PresenceService> {
public:
    static constexpr float kUpdateInterval = 5.0f;
    static PresenceHooks& Hooks(engine::Engine& engine);

    void SendDiscordEmbeddedGameUpdate();
    float LastUpdateSentAt() const { return lastUpdateSentAt; }

protected:
    void OnUpdate() override;

private:
    float lastUpdateSentAt = 0;
};
