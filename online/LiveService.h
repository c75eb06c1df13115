/*
 * Mirrors the gateway's social state in memory: the received-event handlers change the members
 * below and then publish the new value on the event bus. Commands and queries share these members
 * with the handlers, and no locking is visible in the class, so calls must stay on the main
 * thread. Commands return nothing; their outcome becomes visible later, through a changed getter
 * value or a bus event. Session extras and quests come in by a second path, through
 * SetSessionExtras and UpdateAvailableQuests, and are kept and announced in the same way.
 */
#pragma once
// The client of the live gateway: one Socket.IO connection over WebSocket carrying the session,
// region, language, login, presence status, parties, matchmaking, friends and invitations, and
// the social state kept from what the gateway sends. All of it lives on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "online/LiveServiceEvents.h"
#include "online/ShopConfiguration.h"
#include "online/records/ApiFriend.h"
#include "online/records/ApiFriendRequest.h"
#include "online/records/ApiParty.h"
#include "online/records/ApiPatchNotes.h"
#include "online/records/ApiQuest.h"
#include "online/records/ApiSessionStartExtra.h"
#include "online/records/ApiUser.h"
#include "online/records/FishingButtonConfig.h"
#include "online/records/HideAndSeekButtonConfig.h"
#include "platform/web/SocketIoClient.h"

struct UserUpdatedEvent;

// Gateway addresses and connection options, taken when the service initialises. Set them on the
// engine before first use: LiveService::Settings(engine).gatewayOverride = "http://127.0.0.1:9/gateway/".
struct LiveServiceSettings {
    std::string productionGateway = "https://gateway.moltrane.example/gateway/";
    std::string developmentGateway = "https://dev-gateway.moltrane.example/gateway/";
    // When set, used instead of the computed address (loopback stand-ins).
    std::optional<std::string> gatewayOverride;
    // The application's embed flags, read when the address is computed.
    std::function<bool()> isInDiscordEmbed = [] { return false; };
    // Both flag callbacks default to a lambda, so they can be called without a check. Replace them
    // only with a callable target: calling an empty std::function throws std::bad_function_call.
    std::function<bool()> isOnDirectDiscordSite = [] { return false; };
    // Connection policy of the gateway.
    std::chrono::milliseconds connectTimeout{4000};
    // These names follow Socket.IO's reconnection options, where the wait grows with each failed
    // attempt up to the maximum and the factor spreads it both ways: 1000 ms with 0.5 gives a
    // first wait between 500 and 1500 ms.
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    web::WebSocketOptions webSocket;
};

using LiveEventCallback = std::function<void(const nlohmann::json& args)>;

// A listener registration made before the connection exists.
struct LiveEventHandler {
    std::string eventName;
    LiveEventCallback callback;
};

class LiveService : public Singleton<LiveService> {
public:
    static LiveServiceSettings& Settings(engine::Engine& engine);
    // Static, with the embed flags passed in as plain values, so an address can be worked out
    // without a service instance.
    static std::string GetGatewayUri(bool isInProd, const std::string& domain, bool isInDiscordEmbed,
                                     bool isOnDirectDiscordSite, const LiveServiceSettings& settings);

    // --- connection ---
    bool IsConnected() const;
    // Also identifies this client inside a party: IsPartyPlayerLeader looks for the player whose
    // id equals it. Socket.IO gives a new id to each connection, so do not store it across a
    // reconnect.
    std::string GetSocketId() const;
    void AddListener(const std::string& eventName, LiveEventCallback callback);
    // Sent only while connected; otherwise dropped without a trace.
    void Emit(const std::string& eventName, nlohmann::json args = nlohmann::json::array());

    // --- commands ---
    void StartSession(const std::string& platform, const std::string& version);
    void SetRegion(const std::string& region);
    void SetLanguage(const std::string& language);
    void Login();
    void Logout();
    void Refresh();
    // The spelling matters: "online" and "ingame" are the two values that sorting and counting
    // treat as online. OnLoggedIn sends "online" by itself.
    void SetStatus(const std::string& status);
    void CreateParty();
    void JoinParty(const std::string& partyKey);
    void LeaveParty();
    void SetPartyMode(const std::string& mode);
    void StartMatchmaking();
    void CancelMatchmaking();
    // Takes a 32-bit number, while the friend commands and the server invite take ids as text, so
    // a caller holding a text id has to convert it first.
    void SendPartyInvite(int32_t userId);
    void SendFriendRequest(const std::string& friendCode);
    void AcceptFriendRequest(const std::string& friendId);
    void RejectFriendRequest(const std::string& friendId);
    void DeleteFriend(const std::string& friendId);
    void SendServerInvite(const std::string& targetUserId, const std::string& shareCode);
    void JoinServer(const std::string& shareCode);

    // --- state ---
    const std::optional<ApiParty>& GetPartyData() const { return partyData; }
    // The getters return references to the live members, which a later message may edit or
    // replace; copy whatever must outlast the current call. None and an empty list are different
    // answers, so test the optional before reading it.
    const std::optional<std::vector<ApiFriend>>& GetFriends() const { return friends; }
    const std::optional<std::vector<ApiFriendRequest>>& GetFriendsRequest() const { return friendRequests; }
    const std::optional<std::vector<ApiQuest>>& GetQuests() const { return quests; }
    const std::optional<ApiPatchNotes>& GetPatchNotes() const { return patchNotes; }
    const std::optional<ShopConfiguration>& GetShopConfiguration() const { return shopConfiguration; }
    const std::optional<HideAndSeekButtonConfig>& GetHideAndSeekButtonConfig() const { return hideAndSeekButtonConfig; }
    const std::optional<FishingButtonConfig>& GetFishingButtonConfig() const { return fishingButtonConfig; }

    bool IsPartyPlayerLeader() const;
    bool IsFriendInMyParty(const std::string& friendId) const;
    int GetOnlineFriendCount() const;

    void SetSessionExtras(const std::optional<ApiSessionStartExtra>& e);
    // The answer arrives through callbacks, so read GetQuests after LiveServiceQuestsUpdatedEvent,
    // not right after this call.
    void UpdateAvailableQuests();

    // Online and in-game friends first, then by full user name.
    static void SortFriends(std::vector<ApiFriend>& list);
    // The gateway events this service listens to, in registration order.
    static const std::vector<std::string>& GatewayEvents();

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    void OnServerConnect();
    void OnServerDisconnect(const std::string& reason);
    void OnError(const web::SocketIoError& error);
    void OnUserDataUpdated(const UserUpdatedEvent& e);
    void Register(const std::string& eventName, const LiveEventCallback& callback);
    void RaiseParty(bool initialData);

    // Received events.
    void OnLoggedIn(const nlohmann::json& args);
    // Handlers get the event's whole argument array and read at most its first element. Where a
    // payload must be decoded and does not fit, the message is dropped with state unchanged and no
    // event raised.
    void OnPartyData(const nlohmann::json& args);
    void OnPartyLeft(const nlohmann::json& args);
    void OnPartyPlayerJoined(const nlohmann::json& args);
    void OnPartyPlayerLeft(const nlohmann::json& args);
    void OnPartyPlayerUpdated(const nlohmann::json& args);
    void OnPartyStateUpdated(const nlohmann::json& args);
    void OnPartyVersionUpdated(const nlohmann::json& args);
    void OnPartyGameModeUpdated(const nlohmann::json& args);
    void OnPartyClosestServerUpdated(const nlohmann::json& args);
    void OnPartyJoinServer(const nlohmann::json& args);
    void OnPartyJoinServerFailed(const nlohmann::json& args);
    void OnPartyInviteReceived(const nlohmann::json& args);
    void OnFriendsData(const nlohmann::json& args);
    void OnFriendUpdated(const nlohmann::json& args);
    void OnFriendRequests(const nlohmann::json& args);
    void OnFriendRequestReceived(const nlohmann::json& args);
    void OnFriendRequestRejected(const nlohmann::json& args);
    void OnFriendDeleted(const nlohmann::json& args);
    void OnServerInviteReceived(const nlohmann::json& args);

    std::unique_ptr<web::SocketIoClient> socketManager;
    std::vector<LiveEventHandler> eventHandlers;
    std::optional<ApiParty> partyData;
    // Starts as an empty list, whereas partyData starts as none. The handlers that edit a single
    // friend also accept none and create the list first.
    std::optional<std::vector<ApiFriend>> friends = std::vector<ApiFriend>{};
    std::optional<std::vector<ApiFriendRequest>> friendRequests = std::vector<ApiFriendRequest>{};
    std::shared_ptr<const ApiUser> lastUserData;
    // SetSessionExtras overwrites this and the three configurations below one by one; a part
    // absent from newer extras keeps its earlier value.
    std::optional<ApiPatchNotes> patchNotes;
    std::optional<ShopConfiguration> shopConfiguration;
    std::optional<HideAndSeekButtonConfig> hideAndSeekButtonConfig;
    std::optional<FishingButtonConfig> fishingButtonConfig;
    // None until UpdateAvailableQuests stores a response; a call while logged out or a failed
    // fetch resets it.
    std::optional<std::vector<ApiQuest>> quests;
    bool listeningToUser_ = false;
};
