#include "app/ClientServices.h"

#include <string>

#include "core/App.h"
#include "core/localization/LocalizationService.h"
#include "match/audio/AudioMusicPlayer.h"
#include "hud/CinematicService.h"
#include "match/GameClient.h"
#include "match/GameRunner.h"
#include "match/GameServer.h"
#include "online/ApiService.h"
#include "online/PresenceService.h"
#include "online/IapService.h"
#include "platform/engine/Engine.h"
#include "world/InteractableService.h"

namespace {

// What was last handed to the match client: its join step clears its own copy after use, so a
// code is handed over again only when the host sent a new one.
struct HandedOver {
    std::string joinPartyKey;
    std::string joinShareCode;
};

void MirrorHostFlags(engine::Engine& e) {
    App* app = e.FindObjectOfType<App>(true);
    if (!app) return;
    GameClientSettings& settings = GameClient::Settings(e);
    settings.isInDiscordEmbed = app->IsInDiscordEmbed();
    settings.isOnDirectDiscordSite = app->IsOnDirectDiscordSite();
    settings.isInReelmoorClient = app->IsInReelmoorClient();
    HandedOver& last = e.Slot<HandedOver>();
    if (app->GetJoinPartyKey() != last.joinPartyKey) {
        last.joinPartyKey = app->GetJoinPartyKey();
        settings.joinPartyKey = last.joinPartyKey;
    }
    if (app->GetJoinShareCode() != last.joinShareCode) {
        last.joinShareCode = app->GetJoinShareCode();
        settings.joinShareCode = last.joinShareCode;
    }
}

std::optional<PresenceMatchInfo> CurrentMatch() {
    GameRunner* runner = GameRunner::Current();
    if (!runner) return std::nullopt;
    PresenceMatchInfo info;
    info.shareCode = runner->ShareCode().value_or("");
    for (const auto& [id, player] : runner->Players())
        if (player) ++info.playerCount;
    info.maxPlayerCount = runner->MaxPlayers();
    return info;
}

}  // namespace

void ClientServices::Wire(engine::Engine& e) {
    AppHooks& hooks = App::Hooks(e);
    engine::Engine* engine = &e;
    if (!hooks.initGameClient) {
        hooks.initGameClient = [engine] {
            MirrorHostFlags(*engine);
            GameClient::Instance();
            GameServer::Instance();
        };
    }
    // Found, never created: quitting without a match client leaves none behind.
    if (!hooks.hasGameClient)
        hooks.hasGameClient = [engine] { return engine->FindObjectOfType<GameClient>(true) != nullptr; };
    if (!hooks.disconnectGameClient) {
        hooks.disconnectGameClient = [engine] {
            if (GameClient* client = engine->FindObjectOfType<GameClient>(true)) client->Disconnect();
        };
    }
    if (!hooks.hostFlagsChanged) hooks.hostFlagsChanged = [engine] { MirrorHostFlags(*engine); };
    // Presence and the interactables start with the other services of the application's start-up.
    if (!hooks.initPresence) hooks.initPresence = [] { PresenceService::Instance(); };
    if (!hooks.initInteractables) hooks.initInteractables = [] { InteractableService::Instance(); };
    // The music player starts with the other services of the application's start-up.
    if (!hooks.initMusic) hooks.initMusic = [] { AudioMusicPlayer::Instance(); };
    // Purchases: the service starts with the application; web-store receipts go to it.
    if (!hooks.initPurchases) hooks.initPurchases = [] { IapService::Instance(); };
    // Cinematics queued by the match screens play one after the other.
    if (!hooks.initCinematics) hooks.initCinematics = [] { CinematicService::Instance(); };
    if (!hooks.handleWebStoreReceipt) {
        hooks.handleWebStoreReceipt = [](const std::string& receipt) {
            if (IapService* iap = IapService::Instance()) iap->OnHandleXSollaReceipt(receipt);
        };
    }
    // Without a stored choice the interface speaks the REST client's translation language.
    std::function<std::string()>& language = LocalizationService::FallbackLanguage(e);
    if (!language) {
        language = [] {
            ApiService* api = ApiService::Instance();
            return api ? api->GetTranslationLanguage() : std::string(LocalizationService::DEFAULT_LANGUAGE);
        };
    }
    // Presence tells the host about the current match: its share code and how full it is.
    PresenceHooks& presence = PresenceService::Hooks(e);
    if (!presence.currentMatch) presence.currentMatch = CurrentMatch;
}
