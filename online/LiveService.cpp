/*
 * Keeps a Socket.IO connection to the live gateway and links it to the event bus and the signed-in
 * user. OnInit chooses the address, registers the handlers and then opens the socket; its
 * callbacks are posted to the main thread. Each connect announces the session, region, language
 * and user anew, since Emit drops whatever is sent while offline. A disconnect clears the party
 * and friends state and tells listeners. User changes are compared with lastUserData to decide
 * between login and logout. The commands at the end are thin wrappers round Emit.
 */
#include "online/LiveService.h"

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "online/ApiService.h"
#include "online/UserService.h"
#include "online/UserUpdatedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/web/IoRuntime.h"

using nlohmann::json;

LiveServiceSettings& LiveService::Settings(engine::Engine& engine) { return engine.Slot<LiveServiceSettings>(); }

// The first match wins: an explicit override, then the path under the API domain when embedded in
// Discord but not on its direct site, then the production or development gateway.
std::string LiveService::GetGatewayUri(bool isInProd, const std::string& domain, bool isInDiscordEmbed,
                                       bool isOnDirectDiscordSite, const LiveServiceSettings& settings) {
    if (settings.gatewayOverride) return *settings.gatewayOverride;
    if (isInDiscordEmbed && !isOnDirectDiscordSite) return "https://" + domain + "/live/gateway/";
    return isInProd ? settings.productionGateway : settings.developmentGateway;
}

// The order is part of the contract: OnInit pairs each name with the handler at the same index. A
// new event must be added to both lists at the same position, or later events reach the wrong
// handler.
const std::vector<std::string>& LiveService::GatewayEvents() {
    static const std::vector<std::string> names{"loggedIn",
                                                "partyData",
                                                "partyLeft",
                                                "partyPlayerJoined",
                                                "partyPlayerLeft",
                                                "partyPlayerUpdated",
                                                "partyStateUpdated",
                                                "partyVersionUpdated",
                                                "partyGameModeUpdated",
                                                "partyClosestServerUpdated",
                                                "partyJoinServer",
                                                "partyJoinServerFailed",
                                                "partyInviteReceived",
                                                "friendsData",
                                                "friendUpdated",
                                                "friendRequests",
                                                "friendRequestReceived",
                                                "friendRequestRejected",
                                                "friendDeleted",
                                                "serverInviteReceived"};
    return names;
}

void LiveService::OnInit() {
    Singleton<LiveService>::OnInit();
    engine::Engine& e = GetEngine();
    const LiveServiceSettings& settings = Settings(e);
    ApiService* api = ApiService::Instance();
    const std::string uri = GetGatewayUri(api ? api->IsInProd() : true, api ? api->GetDomain() : std::string(),
                                          settings.isInDiscordEmbed && settings.isInDiscordEmbed(),
                                          settings.isOnDirectDiscordSite && settings.isOnDirectDiscordSite(), settings);

    web::SocketIoOptions options;
    options.connectTimeout = settings.connectTimeout;
    options.reconnection = true;
    // The largest signed 32-bit value, so in practice the client does not give up reconnecting.
    options.reconnectionAttempts = 2147483647;
    options.reconnectionDelay = settings.reconnectionDelay;
    options.reconnectionDelayMax = settings.reconnectionDelayMax;
    options.randomizationFactor = settings.randomizationFactor;
    // The gateway dropping this client is a disconnect like any other: reconnect.
    options.reconnectAfterServerDisconnect = true;
    options.webSocket = settings.webSocket;
    // Callbacks come back through the main-thread queue, once a frame. The client never logs
    // packet contents: "login" carries the user key.
    std::weak_ptr<engine::MainThreadQueue> queue = e.MainThread();
    auto poster = [queue](std::function<void()> work) {
        // Only a weak reference is held, so the socket does not keep the queue alive; work
        // arriving after the queue is gone is dropped.
        if (auto q = queue.lock()) q->PostToFrame(std::move(work));
    };
    socketManager = std::make_unique<web::SocketIoClient>(web::IoRuntime::Shared(), poster, uri, options);
    socketManager->OnConnect([this] { OnServerConnect(); });
    socketManager->OnDisconnect([this](const std::string& reason) { OnServerDisconnect(reason); });
    socketManager->OnError([this](const web::SocketIoError& error) { OnError(error); });

    using Handler = void (LiveService::*)(const json&);
    static const Handler handlers[] = {
        &LiveService::OnLoggedIn,
        &LiveService::OnPartyData,
        &LiveService::OnPartyLeft,
        &LiveService::OnPartyPlayerJoined,
        &LiveService::OnPartyPlayerLeft,
        &LiveService::OnPartyPlayerUpdated,
        &LiveService::OnPartyStateUpdated,
        &LiveService::OnPartyVersionUpdated,
        &LiveService::OnPartyGameModeUpdated,
        &LiveService::OnPartyClosestServerUpdated,
        &LiveService::OnPartyJoinServer,
        &LiveService::OnPartyJoinServerFailed,
        &LiveService::OnPartyInviteReceived,
        &LiveService::OnFriendsData,
        &LiveService::OnFriendUpdated,
        &LiveService::OnFriendRequests,
        &LiveService::OnFriendRequestReceived,
        &LiveService::OnFriendRequestRejected,
        &LiveService::OnFriendDeleted,
        &LiveService::OnServerInviteReceived,
    };
    const auto& names = GatewayEvents();
    // Index 0 joins "loggedIn" to OnLoggedIn and index 11 joins "partyJoinServerFailed" to
    // OnPartyJoinServerFailed. The loop runs over the names, so the handler table must be at least
    // as long.
    for (size_t i = 0; i < names.size(); ++i) {
        Handler h = handlers[i];
        AddListener(names[i], [this, h](const json& args) { (this->*h)(args); });
    }
    // These were queued by AddListener before the socket existed. They are registered before Open,
    // so they are in place for the first packet.
    for (const auto& queued : eventHandlers) Register(queued.eventName, queued.callback);

    socketManager->Open();

    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(this, &LiveService::OnUserDataUpdated);
        listeningToUser_ = true;
    }
    UserService* users = UserService::Instance();
    std::shared_ptr<const ApiUser> current = users ? users->GetUser() : nullptr;
    // Quests are refreshed when there is no user or a different one from last time. Recording the
    // user here makes it the baseline for OnUserDataUpdated, so a later update of the same user
    // sends no second login; the first login is sent by OnServerConnect.
    if (!current || !lastUserData || current->id != lastUserData->id) UpdateAvailableQuests();
    lastUserData = current;
}

void LiveService::OnDestroy() {
    Singleton<LiveService>::OnDestroy();
    if (socketManager) socketManager->Close();
    // The listener is removed only if OnInit added it and the event manager still exists.
    if (listeningToUser_ && Singleton<EventManager>::HasInstance()) {
        if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this, &LiveService::OnUserDataUpdated);
    }
    listeningToUser_ = false;
}

bool LiveService::IsConnected() const { return socketManager && socketManager->IsConnected(); }

std::string LiveService::GetSocketId() const { return socketManager ? socketManager->GetSocketId() : std::string(); }

// Needs an existing socket, which AddListener and OnInit both ensure. The acknowledgement function
// is ignored, so no handler registered here can reply to a packet.
void LiveService::Register(const std::string& eventName, const LiveEventCallback& callback) {
    socketManager->On(eventName, [callback](const json& args, const std::function<void(json)>&) {
        if (callback) callback(args);
    });
}

// May be called before or after OnInit: until the socket exists the callback is held in
// eventHandlers, and OnInit registers it.
void LiveService::AddListener(const std::string& eventName, LiveEventCallback callback) {
    if (socketManager) {
        Register(eventName, callback);
    } else {
        eventHandlers.push_back({eventName, std::move(callback)});
    }
}

void LiveService::Emit(const std::string& eventName, json args) {
    // Offline commands are dropped, not queued. State the gateway must know after a reconnect
    // therefore has to be sent again from OnServerConnect.
    if (!IsConnected()) return;
    socketManager->Emit(eventName, std::move(args));
}

// Runs on reconnects as well as on the first connect. The work is deferred through the time
// manager, and the session is started before region, language and login are sent. The connected
// event comes last, so listeners can send commands that follow the login.
void LiveService::OnServerConnect() {
    if (!Singleton<TimeManager>::HasInstance()) return;
    TimeManager* time = TimeManager::Instance();
    if (!time) return;
    engine::Ref<LiveService> self(this);
    time->Defer([self] {
        // The service may be destroyed between the connect and the deferred call.
        if (!self) return;
        LiveService* s = self.Get();
        ApiService* api = ApiService::Instance();
        if (api) {
            s->StartSession(api->GetPlatform(), api->GetAppVersion());
            s->SetRegion(api->GetRegion());
            s->SetLanguage(api->GetLanguage());
        }
        UserService* users = UserService::Instance();
        if (users && users->IsLoggedIn()) s->Login();
        if (EventManager* bus = EventManager::Instance()) bus->Trigger(LiveServiceConnectedEvent{});
    });
}

void LiveService::OnServerDisconnect(const std::string&) {
    if (!Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // Cleared before the events are raised, so a listener that reads the service finds no stale
    // party or friends. The data events carry empty values, and the disconnect event follows them.
    partyData.reset();
    friends.reset();
    friendRequests.reset();
    bus->Trigger(LivePartyDataUpdatedEvent{{}, std::nullopt, false});
    bus->Trigger(LiveFriendsUpdatedEvent{{}, std::nullopt});
    bus->Trigger(LiveFriendRequestsUpdatedEvent{{}, std::nullopt});
    bus->Trigger(LiveServiceDisconnectedEvent{});
}

void LiveService::OnError(const web::SocketIoError& error) {
    if (!Singleton<EventManager>::HasInstance()) return;
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // While offline, only errors that mention TLS are logged. With reconnection practically
    // endless, logging the others would repeat a warning at each failed attempt.
    if (IsConnected()) Logger::Warning("Live gateway error: {0}", error.message);
    // A refused secure connection says why, once per attempt (the reason is the TLS library's).
    else if (error.message.find("TLS") != std::string::npos)
        Logger::Warning("Live gateway connection failed: {0}", error.message);
    if (error.code == web::SocketIoErrorCode::Internal) bus->Trigger(LiveServiceDisconnectedEvent{});
}

// Turns a change of user into a gateway command. Going from no user to id 7, or from 7 to 9, sends
// a login; going from 7 to none sends a logout; a new record with the same id sends neither and
// only refreshes the quests.
void LiveService::OnUserDataUpdated(const UserUpdatedEvent& e) {
    const std::shared_ptr<const ApiUser>& now = e.user;
    if (!lastUserData && !now) return;
    if (lastUserData && !now) {
        Logout();
    } else if (now && (!lastUserData || lastUserData->id != now->id)) {
        Login();
    }
    UpdateAvailableQuests();
    // Updated last, because the comparisons above need the previous user.
    lastUserData = now;
}

// --- commands ---

void LiveService::StartSession(const std::string& platform, const std::string& version) {
    // The array holds the event's arguments by position. json::array keeps even a single argument
    // wrapped, as the commands below rely on.
    Emit("startSession", json::array({platform, version}));
}
void LiveService::SetRegion(const std::string& region) { Emit("setRegion", json::array({region})); }
void LiveService::SetLanguage(const std::string& language) { Emit("setLanguage", json::array({language})); }
void LiveService::Login() {
    UserService* users = UserService::Instance();
    // The key is read at the moment of sending, so a login after a change of user carries the new
    // one.
    Emit("login", json::array({users ? users->GetUserKey() : std::string()}));
}
void LiveService::Logout() { Emit("logout"); }
void LiveService::Refresh() { Emit("refresh"); }
void LiveService::SetStatus(const std::string& status) { Emit("setStatus", json::array({status})); }
void LiveService::CreateParty() { Emit("createParty"); }
void LiveService::JoinParty(const std::string& partyKey) { Emit("joinParty", json::array({partyKey})); }
void LiveService::LeaveParty() { Emit("leaveParty"); }
void LiveService::SetPartyMode(const std::string& mode) { Emit("setPartyMode", json::array({mode})); }
// Matchmaking has no event of its own: starting and cancelling both send the party's ready flag,
// true or false.
void LiveService::StartMatchmaking() { Emit("setPartyReady", json::array({true})); }
void LiveService::CancelMatchmaking() { Emit("setPartyReady", json::array({false})); }
// The id goes out as a JSON number here, while the friend commands and the server invite send
// theirs as strings.
void LiveService::SendPartyInvite(int32_t userId) { Emit("sendPartyInvite", json::array({userId})); }
void LiveService::SendFriendRequest(const std::string& friendCode) {
    Emit("sendFriendRequest", json::array({friendCode}));
}
void LiveService::AcceptFriendRequest(const std::string& friendId) {
    Emit("acceptFriendRequest", json::array({friendId}));
}
void LiveService::RejectFriendRequest(const std::string& friendId) {
    Emit("rejectFriendRequest", json::array({friendId}));
}
void LiveService::DeleteFriend(const std::string& friendId) { Emit("deleteFriend", json::array({friendId})); }
void LiveService::SendServerInvite(const std::string& targetUserId, const std::string& shareCode) {
    // The position carries the meaning: the target user comes first, then the share code.
    Emit("sendServerInvite", json::array({targetUserId, shareCode}));
}
void LiveService::JoinServer(const std::string& shareCode) { Emit("joinServer", json::array({shareCode})); }
