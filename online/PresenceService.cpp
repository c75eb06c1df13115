/*
 * Gathers party and match state into one update and hands it to the embedding host, paced by game
 * time rather than by frames.
 */
#include "online/PresenceService.h"

#include "online/LiveService.h"

PresenceHooks& PresenceService::Hooks(engine::Engine& engine) { return engine.Slot<PresenceHooks>(); }

void PresenceService::OnUpdate() {
    Singleton<PresenceService>::OnUpdate();
    const float now = GetEngine().GetTime().GameTime();
    // lastUpdateSentAt starts at 0, so no paced update goes out before game time 5; after one at
    // 12.0, a frame at 16.9 returns and one at 17.0 sends.
    if (now - lastUpdateSentAt < kUpdateInterval) return;
    lastUpdateSentAt = now;
    SendDiscordEmbeddedGameUpdate();
}

void PresenceService::SendDiscordEmbeddedGameUpdate() {
    DiscordEmbeddedGameUpdate update;
    // Looked up, never created: presence alone must not open the gateway.
    LiveService* live = GetEngine().FindObjectOfType<LiveService>(true);
    update.isInParty = live && live->GetPartyData().has_value();
    const PresenceHooks& hooks = Hooks(GetEngine());
    if (hooks.currentMatch) {
        if (auto match = hooks.currentMatch()) {
            update.shareCode = match->shareCode;
            update.playerCount = match->playerCount;
            update.maxPlayerCount = match->maxPlayerCount;
        }
    }
    if (hooks.host) hooks.host(update);
}
