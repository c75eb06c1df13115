/*
 * Owns the connection to a match server and moves the player between the main menu and game
 * scenes. A party join event is checked and handed to Connect, whose network callbacks are posted
 * to the main thread before they touch any state. Acceptance creates the network manager and loads
 * the game scene; failure or disconnection drops the client, and a disconnection also returns to
 * the menu. Posted handlers carry the client they came from, so a late one can't act on its
 * successor. Start-up also picks a region if none is stored and runs the automatic joins.
 */
#include "match/GameClient.h"

#include <cctype>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/SceneLoadedEvent.h"
#include "core/StorageKeys.h"
#include "core/StorageManager.h"
#include "core/TimeManager.h"
#include "core/localization/LocalizationService.h"
#include "match/ConnectionStatusEvent.h"
#include "match/GameSessionAuthenticator.h"
#include "match/MatchGateway.h"
#include "match/MatchSchemas.h"
#include "match/MatchTemplates.h"
#include "online/ApiService.h"
#include "online/LiveServiceEvents.h"
#include "online/ZeltPingerSdk/PingerService.h"
#include "platform/engine/SecureRandom.h"
#include "platform/net/NetworkManager.h"
#include "platform/render/ScreenSleep.h"
#include "platform/web/IoRuntime.h"
#include "ui/PopupMessageService.h"
#include "ui/TransitionManager.h"

namespace {

constexpr const char* kGameScene = "GameScene";
constexpr const char* kMainMenuScene = "MainMenuScene";

void ShowError(const std::string& text) {
    if (auto* popups = PopupMessageService::Instance()) popups->ShowError(text);
}

// The version in the settings wins over the REST client's; with neither, the result is empty.
std::string AppVersion(const GameClientSettings& s) {
    if (!s.version.empty()) return s.version;
    auto* api = ApiService::Instance();
    return api ? api->GetAppVersion() : std::string();
}

}  // namespace

GameClientSettings& GameClient::Settings(engine::Engine& engine) { return engine.Slot<GameClientSettings>(); }

void GameClient::OnInit() {
    Singleton<GameClient>::OnInit();
    auto& settings = Settings(GetEngine());
    // Connect and PostBody use the dispatcher without a null check, so it has to exist before any
    // join event can arrive.
    dispatcher_ = std::make_unique<net::MainThreadDispatcher>(GetEngine().MainThread());
    MatchTemplates::Register(GetEngine());

    auto* storage = StorageManager::Instance();
    std::string region = storage ? storage->GetString(StorageKeys::Region, "") : std::string();
    // A stored region skips the scan. Otherwise the winner is passed to both the REST client and
    // the gateway, which are looked up when the scan ends because it may finish much later.
    if (region.empty()) {
        auto onWinner = [](const std::string& name) {
            if (auto* api = ApiService::Instance()) api->SetRegion(name);
            if (auto* gc = GameClient::Instance()) gc->Gateway().SetRegion(name);
        };
        std::vector<std::string> regions = {"USEast", "Europe", "Asia"};
        if (settings.scanRegions) {
            settings.scanRegions(regions, onWinner);
        } else if (auto* pinger = ZeltPingerSdk::PingerService::Instance()) {
            using ZeltPingerSdk::PingerRegion;
            pinger->ScanRegions({PingerRegion::USEast, PingerRegion::Europe, PingerRegion::Asia},
                                [onWinner](PingerRegion r, float) { onWinner(ZeltPingerSdk::PingerRegionName(r)); });
        }
    }

    auto* events = EventManager::Instance();
    events->AddListener(this, &GameClient::OnSceneLoaded);
    events->AddListener(this, &GameClient::OnLivePartyServerJoin);
    events->AddListener(this, &GameClient::OnLivePartyServerJoinFailed);
    // OnDestroy removes the listeners only if set-up got this far.
    listening_ = true;
    StartRoutine(JoinRoutine());
}

void GameClient::OnDestroy() {
    Singleton<GameClient>::OnDestroy();
    if (listening_ && Singleton<EventManager>::HasInstance()) {
        auto* events = EventManager::Instance();
        events->RemoveListener(this, &GameClient::OnSceneLoaded);
        events->RemoveListener(this, &GameClient::OnLivePartyServerJoin);
        events->RemoveListener(this, &GameClient::OnLivePartyServerJoinFailed);
    }
    if (client) {
        // Callbacks are cleared before disconnecting, so that this deliberate close doesn't post a
        // disconnection for an object being destroyed.
        client->ClearCallbacks();
        client->Disconnect();
        client.reset();
    }
}

void GameClient::OnApplicationQuit() {
    Singleton<GameClient>::OnApplicationQuit();
    Disconnect();
}

MatchGateway& GameClient::Gateway() {
    auto& s = Settings(GetEngine());
    // A gateway in the settings takes precedence on each call; the default one is created on first
    // need and then kept.
    if (s.gateway) return *s.gateway;
    if (!defaultGateway_) defaultGateway_ = std::make_shared<MatchGateway>();
    return *defaultGateway_;
}

std::string GameClient::CurrentScene() const { return GetEngine().ActiveScene().Name(); }

void GameClient::LoadScene(const std::string& name) {
    auto& s = Settings(GetEngine());
    if (s.loadScene) return s.loadScene(name);
    if (auto* t = TransitionManager::Instance()) t->LoadScene(name);
}

void GameClient::RaiseStatus(bool success) {
    ConnectionStatusEvent e;
    e.success = success;
    RaiseEvent(e);
}

void GameClient::RaiseStatusLater(bool success, float seconds) {
    auto* time = TimeManager::Instance();
    if (!time) return;
    // The callback captures only the result and looks the instance up again, since the client
    // service may be gone by the time it runs.
    auto raise = [success] {
        if (auto* gc = GameClient::Instance()) gc->RaiseStatus(success);
    };
    if (seconds <= 0)
        time->Defer(raise);
    else
        time->Delay(raise, seconds);
}

engine::Routine GameClient::JoinRoutine() {
    // Both conditions must hold in the same check: a connected gateway alone is not enough while
    // another scene is showing.
    co_await engine::Until{[this] { return Gateway().IsConnected() && CurrentScene() == kMainMenuScene; }};
    co_await engine::Seconds{0.1f};
    auto& s = Settings(GetEngine());
    std::string partyKey = s.joinPartyKey;
    std::string shareCode = s.joinShareCode;
    // At most one of these branches runs, and a share code beats both automatic matchmaking modes.
    // The party key below is separate and is joined in addition. Used keys are cleared so they are
    // not joined again.
    if (!shareCode.empty()) {
        Gateway().JoinServer(shareCode);
        s.joinShareCode.clear();
    } else if (s.isInReelmoorClient) {
        Gateway().CreateParty();
        Gateway().SetPartyMode("fishing");
        Gateway().StartMatchmaking();
    } else if (s.isInDiscordEmbed) {
        Gateway().CreateParty();
        Gateway().SetPartyMode("private");
        Gateway().StartMatchmaking();
    }
    if (!partyKey.empty()) {
        Gateway().JoinParty(partyKey);
        s.joinPartyKey.clear();
    }
}

void GameClient::OnLivePartyServerJoin(const LivePartyServerJoinEvent& e) {
    const ApiServer& server = e.serverData;
    // An assignment with no host, address or port is ignored without an error or a status event.
    if (server.hostname.empty() && server.ipv4.empty() && server.ipv6.empty() && server.port == 0) return;
    // The versions must match exactly as strings; even a build suffix on one side refuses the
    // join.
    if (server.version != AppVersion(Settings(GetEngine()))) {
        ShowError(TranslateOrKey("hud_version_mismatch"));
        RaiseStatusLater(false, 0.2f);
        return;
    }
    // The session id from the assignment is used when there is one, otherwise a random token
    // stands in. Either way it goes to the authenticator.
    std::string token = server.sessionId.empty() ? GenerateSessionId() : server.sessionId;
    std::string host = server.ipv4.empty() ? server.hostname : server.ipv4;
    // The range is checked before the narrowing cast below, which would turn 65536 into 0 and
    // 65537 into 1.
    if (server.port < 0 || server.port > 65535) {
        ShowError(TranslateOrKey("hud_connect_failed", "invalid port " + std::to_string(server.port)));
        RaiseStatusLater(false, 0.2f);
        return;
    }
    Connect(host, {}, {}, static_cast<uint16_t>(server.port), token);
}

void GameClient::OnLivePartyServerJoinFailed(const LivePartyServerJoinFailedEvent& e) {
    ShowError(e.reason);
    // Only the fishing client starts matchmaking again by itself, half a second later and with a
    // new party; other builds just show the reason.
    if (!Settings(GetEngine()).isInReelmoorClient) return;
    if (auto* time = TimeManager::Instance())
        time->Delay(
            [] {
                auto* gc = GameClient::Instance();
                if (!gc) return;
                gc->Gateway().CreateParty();
                gc->Gateway().SetPartyMode("fishing");
                gc->Gateway().StartMatchmaking();
            },
            0.5f);
}

std::string GameClient::WebSocketRoute(const std::string& hostname, uint16_t port) const {
    const auto& s = Settings(GetEngine());
    if (!s.isInDiscordEmbed || s.isOnDirectDiscordSite) return {};
    // With matchDomain set to m, host ab12.servers.m and port 7000 become the path
    // /servers/ab12/7000 on the API domain. A host of another form returns an empty route, which
    // Connect takes as plain TCP.
    std::string suffix = ".servers." + s.matchDomain;
    // The length test comes first: it rejects an empty id and keeps the subtraction below from
    // wrapping around on a short host name.
    if (hostname.size() <= suffix.size() ||
        hostname.compare(hostname.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    std::string id = hostname.substr(0, hostname.size() - suffix.size());
    // Only letters and digits may go into the path; an id such as a.b or a/b gives an empty route.
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    auto* api = ApiService::Instance();
    std::string domain = api ? api->GetDomain() : std::string();
    return "wss://" + domain + "/servers/" + id + "/" + std::to_string(port);
}

// Moves a callback to the main thread. The origin is never dereferenced there, only compared with
// the current client, so it may point to one that has already been released.
void GameClient::PostBody(const net::NetworkClient* origin, void (GameClient::*body)(const net::NetworkClient*)) {
    dispatcher_->Post([origin, body] {
        if (auto* gc = GameClient::Instance()) (gc->*body)(origin);
    });
}

void GameClient::Connect(const std::string& hostname, const std::string&, const std::string&, uint16_t port,
                         const std::string& sessionId) {
    // A second connect is refused and also ends the current connection. The teardown is posted, so
    // the client still exists when this returns, and the caller has to connect again afterwards.
    if (client) {
        const net::NetworkClient* existing = client.get();
        PostBody(existing, &GameClient::HandleDisconnection);
        ShowError(TranslateOrKey("hud_client_busy"));
        RaiseStatusLater(false, 0);
        return;
    }
    auto& s = Settings(GetEngine());
    try {
        web::IoRuntime& io = s.io ? *s.io : web::IoRuntime::Shared();
        client = std::make_shared<net::NetworkClient>(io, *dispatcher_, MatchSchemas::Registry(),
                                                      std::make_shared<GameSessionAuthenticator>(sessionId));
        // The callbacks capture a raw pointer as an identity. A shared_ptr stored in the client's
        // own callbacks would keep the client alive through itself.
        const net::NetworkClient* origin = client.get();
        net::NetworkClient::Callbacks cb;
        cb.serverAccepted = [this, origin] { PostBody(origin, &GameClient::OnServerAccepted); };
        cb.bindFailure = [this, origin] {
            dispatcher_->Post([origin] {
                if (auto* gc = GameClient::Instance()) gc->OnConnectFailed(origin, "Unknown error");
            });
        };
        cb.connectAttemptFailed = [this, origin](const std::string& reason) {
            dispatcher_->Post([origin, reason] {
                if (auto* gc = GameClient::Instance()) gc->OnConnectFailed(origin, reason);
            });
        };
        cb.disconnected = [this, origin](const std::string&) { PostBody(origin, &GameClient::HandleDisconnection); };
        cb.forcedDisconnect = [this, origin](const std::string&) {
            PostBody(origin, &GameClient::HandleDisconnection);
        };
        // Callbacks go in before the connection starts, so that an early accept or failure is not
        // missed.
        client->SetCallbacks(cb);
        std::string route = WebSocketRoute(hostname, port);
        bool started =
            route.empty() ? client->ConnectTcp(hostname, port) : client->ConnectWebSocket(route, s.webSocket);
        // Throwing sends a connection that did not start down the same path as a construction
        // error: log, popup, delayed failure status and disposal.
        if (!started) throw std::runtime_error("the connection could not be started");
    } catch (const std::exception& ex) {
        Logger::Error("Failed to connect to server: {0}", ex.what());
        ShowError(TranslateOrKey("hud_connect_failed", std::string(ex.what())));
        RaiseStatusLater(false, 0.2f);
        DisposeClient();
    }
}

void GameClient::OnServerAccepted(const net::NetworkClient* origin) {
    // The client may have been dropped or replaced between the network callback and this call, and
    // the accept then belongs to a dead attempt.
    if (!client || client.get() != origin) return;
    engine::GameObject* go = GetEngine().Instantiate(kNetworkManagerTemplate);
    auto* manager = go ? go->GetComponent<net::NetworkManager>() : nullptr;
    if (!manager) {
        Logger::Error("Failed to connect to server: {0}", "no network manager template");
        client->Disconnect();
        DisposeClient();
        RaiseStatus(false);
        return;
    }
    // The manager has to survive the switch to the game scene that WaitForNetworkManager starts.
    go->KeepAcrossSceneLoads();
    manager->Initialize(client);
    RaiseStatus(true);
    StartRoutine(WaitForNetworkManager());
    // Set only once a match is really joined; DisposeClient turns it off again.
    keepScreenAwake_ = true;
    render::KeepScreenAwake(true);
}

engine::Routine GameClient::WaitForNetworkManager() {
    while (!net::NetworkManager::Instance()) co_await engine::NextFrame{};
    // If the game scene is already active it isn't loaded again, so no load event would follow.
    // The handler is called directly to flush the objects waiting for the scene.
    if (CurrentScene() == kGameScene) {
        SceneLoadedEvent e;
        e.name = kGameScene;
        OnSceneLoaded(e);
    } else {
        LoadScene(kGameScene);
    }
}

void GameClient::OnConnectFailed(const net::NetworkClient* origin, const std::string& reason) {
    if (!client || client.get() != origin) return;
    Logger::Error("Failed to connect to server: {0}", reason);
    ShowError(TranslateOrKey("hud_connect_failed", reason));
    RaiseStatus(false);
    DisposeClient();
}

void GameClient::HandleDisconnection(const net::NetworkClient* origin) {
    // A null origin matches whichever client is current, which the delayed step of Disconnect
    // relies on; any other origin must be the current client.
    if (!client || (origin && client.get() != origin)) return;
    if (auto* manager = net::NetworkManager::Instance()) {
        // An exception from the manager is swallowed so that the client is still closed and the
        // menu still loaded.
        try {
            manager->Disconnect();
        } catch (...) {}
    }
    client->Disconnect();
    if (CurrentScene() != kMainMenuScene) LoadScene(kMainMenuScene);
    DisposeClient();
}

void GameClient::OnSceneLoaded(const SceneLoadedEvent& e) {
    if (e.name != kGameScene) return;
    // Objects received before the scene was ready are released now. Without a client, the
    // connection was lost during loading or never made, and the player goes back to the menu.
    if (client) {
        if (auto* manager = net::NetworkManager::Instance()) manager->FlushPendingObjects();
    } else {
        LoadScene(kMainMenuScene);
    }
}

void GameClient::Disconnect() {
    if (auto* manager = net::NetworkManager::Instance()) {
        try {
            manager->Disconnect();
        } catch (...) {}
    }
    // The manager is asked to close first, and half a second later a client that is still there is
    // torn down. If the disconnection callback has already disposed of it, the delayed step does
    // nothing.
    auto* time = TimeManager::Instance();
    if (!time) return;
    time->Delay(
        [] {
            if (!Singleton<GameClient>::HasInstance()) return;
            auto* gc = GameClient::Instance();
            if (gc && gc->client) gc->HandleDisconnection(nullptr);
        },
        0.5f);
}

void GameClient::DisposeClient() {
    if (!client) return;
    // The network manager was handed the same shared_ptr, so the client may live on after this
    // reset; without callbacks it can no longer post to this object.
    client->ClearCallbacks();
    client.reset();
    keepScreenAwake_ = false;
    render::KeepScreenAwake(false);
}

std::string GameClient::GenerateSessionId() { return engine::SecureRandom::Token(16); }
