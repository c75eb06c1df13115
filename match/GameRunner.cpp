/*
 * Turns the server's calls for a match into local state and events. The constructor binds call
 * names to handlers; a handler typically writes settings or data first and raises its event last,
 * so listeners read the new values. NetworkStart makes the runner the engine's current one, which
 * Current hands out until OnDestroy releases it, and OnEnable attaches the input and login
 * listeners once. Players and maps are registered through the Found and Gone methods, and
 * OnStateUpdated uses that registry to reset them on the return to the lobby. Changes asked for
 * locally go out through RunCommand and UpdateConfig.
 */
#include "match/GameRunner.h"

#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/Logger.h"
#include "core/input/InputEvents.h"
#include "core/input/InputTargetKeyEvents.h"
#include "core/localization/LocalizationService.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "match/MatchKeyTargets.h"
#include "match/ModeHandlers.h"
#include "match/ServerValueChecks.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "online/UserLoggedInEvent.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkClient.h"
#include "platform/net/NetworkManager.h"
#include "ui/PopupEvents.h"
#include "ui/PopupMessageService.h"
#include "world/GameCamera.h"

namespace {
// Kept in the engine object instead of a global, so each engine instance has a current runner of
// its own.
struct CurrentRunner {
    engine::Ref<GameRunner> runner;
};
CurrentRunner* Slot() {
    auto* e = engine::Engine::CurrentOrNull();
    return e ? &e->Slot<CurrentRunner>() : nullptr;
}
}  // namespace

GameRunner::GameRunner() { BindCalls(); }

GameRunner::~GameRunner() = default;

GameRunner* GameRunner::Current() {
    auto* s = Slot();
    return s ? s->runner.Get() : nullptr;
}

bool GameRunner::Exists() { return net::NetworkManager::Instance() != nullptr && Current() != nullptr; }

void GameRunner::BindCalls() {
    // Times from the wire are bounded against this client's reading of the server's clock.
    auto WireTime = [this](const char* call, uint64_t t) {
        auto client = networkObject.Networker();
        return ServerValueChecks::Time(call, t, client ? client->Clock().Now() : uint64_t{0});
    };
    auto& o = networkObject;
    o.Bind<bool>("OnIsPrivateLobbyUpdated", [this](bool v) { OnIsPrivateLobbyUpdated(v); });
    o.Bind<std::string>("OnMatchmadeQueueUpdated", [this](const std::string& v) { OnMatchmadeQueueUpdated(v); });
    o.Bind<std::string>("OnShareCodeUpdated", [this](const std::string& v) { OnShareCodeUpdated(v); });
    // The type list, the lambda's parameters and the braces below are matched by position, in the
    // field order of GameRunnerSettings. Neighbouring fields of one type can be swapped without a
    // compile error: exchanging murderCooldown and murderDistance would turn the defaults 30 and 3
    // into a cooldown of 3 and a distance of 30.
    o.Bind<uint8_t, int32_t, int32_t, int32_t, int32_t, bool, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
           int32_t, int32_t, int32_t, float, float, float, uint8_t, bool, bool, bool, bool>(
        "OnConfigUpdated",
        [this](uint8_t mode, int32_t mapId, int32_t turncloakCount, int32_t requiredPlayers, int32_t taskCount,
               bool shouldConfirmVoteResult, int32_t murderCooldown, int32_t murderDistance, int32_t sabotageCooldown,
               int32_t blindLimit, int32_t blindCooldown, int32_t meetingLimit, int32_t meetingCooldown,
               int32_t discussionDuration, int32_t voteDuration, float speedModifier, float visionNormalModifier,
               float visionTurncloakModifier, uint8_t taskProgressType, bool shouldRevealTasks, bool isAnonymousVote,
               bool jesterRoleEnabled, bool sheriffRoleEnabled) {
            OnConfigUpdated(GameRunnerSettings{static_cast<GameMode>(mode),
                                               mapId,
                                               turncloakCount,
                                               requiredPlayers,
                                               taskCount,
                                               shouldConfirmVoteResult,
                                               murderCooldown,
                                               murderDistance,
                                               sabotageCooldown,
                                               blindLimit,
                                               blindCooldown,
                                               meetingLimit,
                                               meetingCooldown,
                                               discussionDuration,
                                               voteDuration,
                                               speedModifier,
                                               visionNormalModifier,
                                               visionTurncloakModifier,
                                               static_cast<TaskProgressType>(taskProgressType),
                                               shouldRevealTasks,
                                               isAnonymousVote,
                                               jesterRoleEnabled,
                                               sheriffRoleEnabled});
        });
    o.Bind<uint8_t, std::string>("OnEventTriggered",
                                 [this](uint8_t t, const std::string& d) { OnEventTriggered(t, d); });
    o.Bind<std::string>("OnRoundStartFailed", [this](const std::string& r) { OnRoundStartFailed(r); });
    // WireTime is captured by copy because it is a local of BindCalls, while the bound handler
    // runs after BindCalls has returned.
    o.Bind<uint64_t>("OnRoundStarting",
                     [this, WireTime](uint64_t t) { OnRoundStarting(WireTime("OnRoundStarting", t)); });
    o.Bind<uint64_t>("OnRoundStarted", [this, WireTime](uint64_t t) { OnRoundStarted(WireTime("OnRoundStarted", t)); });
    o.Bind<bool, std::vector<uint8_t>, std::string, bool, bool>(
        "OnRoundEnded", [this](bool tw, const std::vector<uint8_t>& w, const std::string& d, bool jw, bool sw) {
            OnRoundEnded(tw, w, d, jw, sw);
        });
    o.Bind<uint8_t, uint8_t, uint64_t, uint64_t, uint8_t>(
        "OnStateUpdated", [this, WireTime](uint8_t from, uint8_t to, uint64_t started, uint64_t ends, uint8_t by) {
            OnStateUpdated(from, to, WireTime("OnStateUpdated", started), WireTime("OnStateUpdated", ends), by);
        });
    o.Bind<uint8_t, uint8_t>("OnVoteCasted", [this](uint8_t p, uint8_t t) { OnVoteCasted(p, t); });
    o.Bind<uint8_t, bool, bool, bool>("OnVoteResult",
                                      [this](uint8_t t, bool a, bool b, bool c) { OnVoteResult(t, a, b, c); });
    o.Bind<std::vector<uint8_t>>("OnFishingLeaderboard",
                                 [this](const std::vector<uint8_t>& p) { OnFishingLeaderboard(p); });
    // These two travel from this client to the server, through the methods of the same names
    // below, so they get no handler here.
    o.BindNotCallable("RunCommand");
    o.BindNotCallable("UpdateConfig");
}

void GameRunner::NetworkStart() {
    auto* s = Slot();
    if (s && s->runner)
        Logger::Warning("Creating a new GameRunner when one already exists, this is unexpected behaviour...");
    // A second runner takes over the slot despite the warning; the older one then fails the
    // Current() check in its key handlers and leaves the slot alone in OnDestroy.
    if (s) s->runner = this;
    if (auto client = networkObject.Networker()) {
        // The listener holds a Ref and tests it on each call, since the network client may still
        // report round trips once this runner is gone.
        engine::Ref<GameRunner> self(this);
        client->SetRoundTripListener([self](double ms) {
            if (self) self->OnPingPong(ms);
        });
    }
}

void GameRunner::OnEnable() {
    // Enabling can happen more than once; a second pass would register the same listeners again
    // and repeat the event below.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    localCamera = GameCamera::FromMainCamera(GetEngine());
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &GameRunner::OnUserLoggedIn);
        events->AddListener(this, &GameRunner::OnKillKey);
        events->AddListener(this, &GameRunner::OnReportKey);
    }
    // Previous and current are equal here: nothing has changed, but listeners get the state the
    // runner already holds, such as Initializing.
    GameStateUpdatedEvent e;
    e.previous = data.currentState;
    e.current = data.currentState;
    RaiseEvent(e);
}

void GameRunner::OnDestroy() {
    // Asks HasInstance before Instance, so tearing down does not reach for an event manager that
    // no longer exists.
    if (Singleton<EventManager>::HasInstance()) {
        auto* events = EventManager::Instance();
        if (events) {
            events->RemoveListener(this, &GameRunner::OnUserLoggedIn);
            events->RemoveListener(this, &GameRunner::OnKillKey);
            events->RemoveListener(this, &GameRunner::OnReportKey);
            // Raised on destruction whether or not a round was running, with no results filled in;
            // OnRoundEnded marks its own event with hasPlayerIds.
            GameRoundEndedEvent e;
            events->Trigger(e);
        }
    }
    // Clears the slot only if it holds this runner or an empty Ref, so a newer runner that has
    // taken it stays current.
    if (auto* s = Slot(); s && (s->runner.Get() == this || !s->runner)) s->runner.Reset();
    if (localModeHandler) localModeHandler->Dispose();
}

void GameRunner::OnKillKey(const InputKillKeyEvent&) {
    if (Current() != this) return;
    // Without a target the key press is dropped. With one, the event only announces the choice;
    // nothing is sent to the server here.
    if (auto target = MatchKeyTargets::MurderTarget(*this)) {
        InputMurderPlayerEvent e;
        e.targetId = *target;
        RaiseEvent(e);
    }
}

void GameRunner::OnReportKey(const InputReportKeyEvent&) {
    if (Current() != this) return;
    if (auto target = MatchKeyTargets::ReportTarget(*this)) {
        InputReportBodyEvent e;
        e.targetId = *target;
        RaiseEvent(e);
    }
}

void GameRunner::OnUserLoggedIn(const UserLoggedInEvent&) {
    if (auto* p = localPlayer.Get()) {
        p->SendAuthorizationKey();
        p->SendPlayerConfig();
    }
}

void GameRunner::OnPingPong(double roundTripMs) {
    // Both casts drop the fraction: a round trip of 85.7 ms is stored as latency 85, and half of
    // that, 42.5, as ping 42.
    data.currentLatency = static_cast<float>(static_cast<int64_t>(roundTripMs));
    data.currentPing = static_cast<float>(static_cast<int64_t>(data.currentLatency * 0.5f));
}

void GameRunner::OnPlayerFound(GamePlayer* player) {
    auto it = data.players.find(player->id);
    if (it != data.players.end()) {
        if (it->second.Get() == player) return;
        Logger::Warning("Found existing player with ID {0} that wasn't cleaned up...", static_cast<int>(player->id));
        // A different object under this id is replaced, and no GamePlayerGoneEvent is raised for
        // the old one.
        data.players.erase(it);
    }
    data.players[player->id] = player;
    if (player->isOwner) localPlayer = player;
    GamePlayerFoundEvent e;
    e.player = player;
    RaiseEvent(e);
}

void GameRunner::OnPlayerGone(GamePlayer* player) {
    auto it = data.players.find(player->id);
    if (it == data.players.end()) {
        Logger::Warning("No player exists with ID {0} to remove...", static_cast<int>(player->id));
        return;
    }
    data.players.erase(it);
    // The registry and localPlayer are cleared before the event, so listeners no longer find the
    // player there and must use the pointer in the event.
    if (localPlayer.Get() == player) localPlayer.Reset();
    GamePlayerGoneEvent e;
    e.player = player;
    RaiseEvent(e);
}

// One position is kept per player id, and a later one overwrites it. The entries last until a
// meeting starts or the match returns to the lobby.
void GameRunner::OnMurderedBody(GamePlayer* player, engine::Vector3 position) { data.bodies[player->id] = position; }

void GameRunner::OnMapFound(GameMap* map) { localMap = map; }

void GameRunner::OnMapGone(GameMap* map) {
    GameMap* current = localMap.Get();
    if (!current) {
        Logger::Warning("No map exists to remove...");
        return;
    }
    // A late goodbye from an old map must not drop its successor: with map 2 current, the removal
    // of map 1 is ignored.
    if (current->id != map->id) {
        Logger::Warning("Not removing the local map because mismatching ID...");
        return;
    }
    localMap.Reset();
}

void GameRunner::OnIsPrivateLobbyUpdated(bool isPrivateLobby) { data.isPrivateLobby = isPrivateLobby; }
void GameRunner::OnMatchmadeQueueUpdated(const std::string& q) { data.matchmadeQueue = q; }
void GameRunner::OnShareCodeUpdated(const std::string& code) { data.shareCode = code; }

void GameRunner::OnConfigUpdated(const GameRunnerSettings& r) {
    // One bad value refuses the whole configuration: the old settings and mode handler stay, and
    // no event is raised.
    if (auto problem = ServerValueChecks::ConfigProblem(r))
        return ServerValueChecks::LogRefused("OnConfigUpdated", *problem);
    settings = r;
    // Has to follow the assignment, since it reads settings.mode, and precede the event, so
    // listeners meet the handler of the new mode.
    UpdateModeHandler();
    GameConfigUpdatedEvent e;
    e.mode = r.mode;
    e.mapId = r.mapId;
    e.turncloakCount = r.turncloakCount;
    e.requiredPlayers = r.requiredPlayers;
    e.taskCount = r.taskCount;
    e.shouldConfirmVoteResult = r.shouldConfirmVoteResult;
    e.murderCooldown = r.murderCooldown;
    e.murderDistance = r.murderDistance;
    e.sabotageCooldown = r.sabotageCooldown;
    e.blindLimit = r.blindLimit;
    e.blindCooldown = r.blindCooldown;
    e.meetingLimit = r.meetingLimit;
    e.meetingCooldown = r.meetingCooldown;
    e.discussionDuration = r.discussionDuration;
    e.voteDuration = r.voteDuration;
    e.speedModifier = r.speedModifier;
    e.visionNormalModifier = r.visionNormalModifier;
    e.visionTurncloakModifier = r.visionTurncloakModifier;
    e.taskProgressType = r.taskProgressType;
    e.shouldRevealTasks = r.shouldRevealTasks;
    e.isAnonymousVote = r.isAnonymousVote;
    e.jesterRoleEnabled = r.jesterRoleEnabled;
    e.sheriffRoleEnabled = r.sheriffRoleEnabled;
    RaiseEvent(e);
}

void GameRunner::UpdateModeHandler() {
    if (localModeHandler && localModeHandler->GetModeType() == settings.mode) return;
    // Core also stands for no handler yet, so the first handler for Core is announced as a change
    // from Core to Core.
    GameMode previous = GameMode::Core;
    if (localModeHandler) {
        previous = localModeHandler->GetModeType();
        localModeHandler->Dispose();
        localModeHandler.reset();
    }
    localModeHandler = CreateModeHandler(settings.mode, this, &data);
    localModeHandler->Init();
    GameModeUpdatedEvent e;
    e.previous = previous;
    e.current = settings.mode;
    RaiseEvent(e);
}

void GameRunner::OnEventTriggered(uint8_t eventType, const std::string& eventData) {
    // A byte that matches no case below still reaches the listeners. BodyReported takes the fade,
    // the popup hiding and the haptic; FadeToBlack takes the first two; MonsterUnleash takes a
    // message and the haptic.
    auto type = static_cast<GameEventType>(eventType);
    if (type == GameEventType::FadeToBlack || type == GameEventType::BodyReported ||
        type == GameEventType::MeetingCalled) {
        if (auto* camera = localCamera.Get()) camera->EnableFadeTransitionEffect();
        GameHideAllPopupsEvent hide;
        RaiseEvent(hide);
    }
    if (type == GameEventType::MonsterUnleash)
        if (auto* popups = PopupMessageService::Instance())
            popups->ShowMessage(TranslateOrKey("hide_and_seek_unleashed"));
    if (type == GameEventType::BodyReported || type == GameEventType::MeetingCalled ||
        type == GameEventType::MonsterUnleash)
        PlayHaptic(haptics::HapticType::HeavyImpact);
    GameEventTriggeredEvent e;
    e.eventType = type;
    e.eventData = eventData;
    RaiseEvent(e);
}

void GameRunner::OnRoundStartFailed(const std::string& reason) {
    data.roundStartingAt = 0;
    GameRoundStartFailedEvent e;
    e.reason = reason;
    RaiseEvent(e);
}

void GameRunner::OnRoundStarting(uint64_t startingAt) {
    data.roundStartingAt = startingAt;
    GameRoundStartingEvent e;
    e.startingAt = startingAt;
    RaiseEvent(e);
}

void GameRunner::OnRoundStarted(uint64_t startedAt) {
    data.roundStartingAt = 0;
    // HasStarted tests roundStartedAt, so it changes before the map and the listeners hear of the
    // round.
    data.roundStartedAt = startedAt;
    if (auto* camera = localCamera.Get()) camera->EnableFadeTransitionEffect();
    if (auto* map = localMap.Get()) map->OnRoundStarted();
    GameHideAllPopupsEvent hide;
    RaiseEvent(hide);
    GameRoundStartedEvent e;
    RaiseEvent(e);
}

void GameRunner::OnRoundEnded(bool didTurncloaksWin, const std::vector<uint8_t>& winningPlayers,
                              const std::string& endRoundData, bool didJesterWin, bool didSheriffWin) {
    data.roundStartedAt = 0;
    GameHideAllPopupsEvent hide;
    RaiseEvent(hide);
    GameRoundEndedEvent e;
    e.didTurncloaksWin = didTurncloaksWin;
    e.playerIds = winningPlayers;
    // Set even for an empty winner list, which tells a round without winners from an event that
    // carries no list.
    e.hasPlayerIds = true;
    e.endRoundData = endRoundData;
    e.didJesterWin = didJesterWin;
    e.didSheriffWin = didSheriffWin;
    RaiseEvent(e);
}

void GameRunner::OnStateUpdated(uint8_t fromState, uint8_t toState, uint64_t startedAt, uint64_t endsAt,
                                uint8_t triggeredBy) {
    auto from = static_cast<GameState>(fromState);
    auto to = static_cast<GameState>(toState);
    data.currentState = to;
    data.stateStartedAt = startedAt;
    data.stateEndsAt = endsAt;
    data.stateTriggeredBy = triggeredBy;
    auto* camera = localCamera.Get();
    if (camera) {
        // Every state change first restores these camera defaults; a meeting then raises the zoom
        // level from 0.83 to 1.0.
        camera->DisableFadeTransitionEffect();
        camera->zoomLevel = 0.83f;
    }
    if (to == GameState::MeetingReport || to == GameState::MeetingEmergency) {
        data.bodies.clear();
        GameHideAllPopupsEvent hide;
        RaiseEvent(hide);
        // Only emergency meetings count against a caller, and id 0 is skipped. A missing entry
        // starts at 0, so the first call by player 4 stores 1 and the second 2.
        if (to == GameState::MeetingEmergency && triggeredBy != 0) data.meetingsCalled[triggeredBy] += 1;
        if (camera) camera->zoomLevel = 1.0f;
    } else if (from != GameState::Lobby && to == GameState::Lobby) {
        // Runs only on a real return to the lobby; a Lobby to Lobby update clears nothing. The
        // players stay registered and are reset in place.
        data.votes.clear();
        data.bodies.clear();
        data.meetingsCalled.clear();
        data.blindsTriggered.clear();
        if (auto* map = localMap.Get()) map->Reset();
        if (camera) camera->DisableAlarmEffect();
        for (auto& [id, player] : data.players)
            if (auto* p = player.Get()) p->Reset();
    }
    GameStateUpdatedEvent e;
    e.previous = from;
    e.current = to;
    RaiseEvent(e);
}

void GameRunner::OnVoteCasted(uint8_t playerId, uint8_t targetId) {
    // A repeated vote overwrites the earlier one: player 3 voting for 5 and then for 7 leaves only
    // the 7.
    data.votes[playerId] = targetId;
    GameVoteCastedEvent e;
    e.playerId = playerId;
    e.targetId = targetId;
    RaiseEvent(e);
}

void GameRunner::OnVoteResult(uint8_t targetId, bool isTurncloak, bool isJester, bool isSheriff) {
    GameVoteResultEvent e;
    // The votes are copied into the event before they are cleared, so listeners must read them
    // from there; Votes() is empty by then.
    e.votes = data.votes;
    data.votes.clear();
    e.targetId = targetId;
    e.isTurncloak = isTurncloak;
    e.isJester = isJester;
    e.isSheriff = isSheriff;
    RaiseEvent(e);
}

void GameRunner::OnFishingLeaderboard(const std::vector<uint8_t>& players) {
    FishingLeaderboardUpdatedEvent e;
    // An empty payload skips the decoder, and listeners still get the event, with its player list
    // untouched.
    if (!players.empty()) e.players = MatchPayloadCodec::DecodeLeaderboard(players);
    RaiseEvent(e);
}

bool GameRunner::RunCommand(const std::string& command) { return networkObject.Send("RunCommand", command); }

bool GameRunner::UpdateConfig(const GameRunnerSettings& s) {
    // The values are positional. requiredPlayers is the one setting left out, so 22 values go out
    // while OnConfigUpdated takes 23.
    return networkObject.SendValues(19, {static_cast<uint8_t>(s.mode),
                                         s.mapId,
                                         s.turncloakCount,
                                         s.taskCount,
                                         s.shouldConfirmVoteResult,
                                         s.murderCooldown,
                                         s.murderDistance,
                                         s.sabotageCooldown,
                                         s.blindLimit,
                                         s.blindCooldown,
                                         s.meetingLimit,
                                         s.meetingCooldown,
                                         s.discussionDuration,
                                         s.voteDuration,
                                         s.speedModifier,
                                         s.visionNormalModifier,
                                         s.visionTurncloakModifier,
                                         static_cast<uint8_t>(s.taskProgressType),
                                         s.shouldRevealTasks,
                                         s.isAnonymousVote,
                                         s.jesterRoleEnabled,
                                         s.sheriffRoleEnabled});
}
