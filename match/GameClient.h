#pragma once
// Takes the player from the main menu into a match and back: server assignment to
// connection, challenge token, network manager and "GameScene", teardown; the region scan
// and the automatic joins after start-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/net/MainThreadDispatcher.h"
#include "platform/net/NetworkClient.h"
#include "platform/web/WebSocketClient.h"

struct SceneLoadedEvent;
struct LivePartyServerJoinEvent;
struct LivePartyServerJoinFailedEvent;
class MatchGateway;

namespace web {
class IoRuntime;
}

// Host and build facts the match client reads, and the seams of its neighbours. Set on the
// engine before the service initialises: GameClient::Settings(engine).isInDiscordEmbed = true.
struct GameClientSettings {
    bool isInReelmoorClient = false;  // built as the fishing game's client
    bool isInDiscordEmbed = false;
    bool isOnDirectDiscordSite = false;
    // Handed over by the host page; the join routine reads and clears them.
    std::string joinPartyKey;
    std::string joinShareCode;
    // The match-server host form inside the embed: "<server id>.servers.<matchDomain>".
    std::string matchDomain = "moltrane.example";
    // Options of the secure WebSocket route (extra trust anchors in tests).
    web::WebSocketOptions webSocket;
    // The application's version string; empty: the REST client's.
    std::string version;
    // Seams; empty ones use the real services.
    std::shared_ptr<MatchGateway> gateway;
    std::function<void(const std::vector<std::string>& regions, std::function<void(const std::string&)> onWinner)>
        scanRegions;
    std::function<void(const std::string& scene)> loadScene;
    web::IoRuntime* io = nullptr;
};

class GameClient : public Singleton<GameClient> {
public:
    static constexpr const char* kNetworkManagerTemplate = "Prefabs/NetworkManager";
    static constexpr uint16_t kMasterServerPort = 15940;  // no effect without a master server

    static GameClientSettings& Settings(engine::Engine& engine);

    void OnLivePartyServerJoin(const LivePartyServerJoinEvent& e);
    void OnLivePartyServerJoinFailed(const LivePartyServerJoinFailedEvent& e);
    void OnSceneLoaded(const SceneLoadedEvent& e);
    void Connect(const std::string& hostname, const std::string& ipv4, const std::string& ipv6, uint16_t port,
                 const std::string& sessionId);
    void Disconnect();
    void DisposeClient();
    static std::string GenerateSessionId();

    const std::shared_ptr<net::NetworkClient>& Client() const { return client; }
    net::MainThreadDispatcher& Dispatcher() { return *dispatcher_; }
    bool IsScreenKeptAwake() const { return keepScreenAwake_; }
    // The wss route for a host of the match-server form inside the embed, or "" for TCP.
    std::string WebSocketRoute(const std::string& hostname, uint16_t port) const;
    // The live gateway of the settings, or the real one.
    MatchGateway& Gateway();

protected:
    void OnInit() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Routine JoinRoutine();
    engine::Routine WaitForNetworkManager();
    void HandleDisconnection(const net::NetworkClient* origin);
    void OnServerAccepted(const net::NetworkClient* origin);
    void OnConnectFailed(const net::NetworkClient* origin, const std::string& reason);
    void RaiseStatus(bool success);
    void RaiseStatusLater(bool success, float seconds);
    void LoadScene(const std::string& name);
    std::string CurrentScene() const;
    void PostBody(const net::NetworkClient* origin, void (GameClient::*body)(const net::NetworkClient*));

    std::shared_ptr<net::NetworkClient> client;
    std::unique_ptr<net::MainThreadDispatcher> dispatcher_;
    std::shared_ptr<MatchGateway> defaultGateway_;
    bool keepScreenAwake_ = false;
    bool listening_ = false;
};
