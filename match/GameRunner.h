/*
 * Gives the rest of the match code one place to read a match from: settings holds what the server
 * configured, data what has happened so far, and the Ref members point at the map, local player
 * and camera. Server calls come in through networkObject and end in the handler methods, which
 * write those members; the const getters read them back as they are. Requests such as UpdateConfig
 * only send, and the members change when the server calls back. The mode handler works on the same
 * data, and the runner owns both.
 */
#pragma once
// The client's mirror of one match (networked identity 4): settings, state, rounds, votes,
// bodies, the mode handler and the registry of players and map.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/EnhancedCoroutine.h"
#include "match/GameRunnerNetworkObject.h"
#include "match/IModeHandler.h"
#include "match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/net/NetworkBehavior.h"

class GamePlayer;
class GameMap;
struct UserLoggedInEvent;
struct InputKillKeyEvent;
struct InputReportKeyEvent;
class GameCamera;

// Holds defaults until the server's calls overwrite them, so a getter can be read before the first
// call arrives.
struct GameRunnerData {
    int32_t maxPlayers = 12;
    int32_t connectTimeout = 20;
    int32_t idleTimeout = 600;
    int32_t leaderTimeout = 60;
    std::string region = "USEast";
    GameMode defaultMode = GameMode::Core;
    bool isPrivateLobby = false;
    // Empty until the server's first call; after that it holds a string, which may itself be
    // empty.
    std::optional<std::string> matchmadeQueue;
    std::optional<std::string> shareCode;
    // Zero means no start is pending: OnRoundStarting sets the time, and OnRoundStarted or
    // OnRoundStartFailed puts it back to zero.
    uint64_t roundStartingAt = 0;
    uint64_t roundStartedAt = 0;
    GameState currentState = GameState::Initializing;
    uint64_t stateStartedAt = 0;
    uint64_t stateEndsAt = 0;
    // OnStateUpdated counts an emergency meeting for this id only when it is not 0.
    uint8_t stateTriggeredBy = 0;
    // Keyed by player id. A Ref can be empty, so test Get() before use, as the lobby reset does.
    std::map<uint8_t, engine::Ref<GamePlayer>> players;
    // Voter id to target id, kept until the vote result or the return to the lobby.
    std::map<uint8_t, uint8_t> votes;
    std::map<uint8_t, engine::Vector3> bodies;
    // Emergency meetings by caller id; a player without an entry has no counted call.
    std::map<uint8_t, int32_t> meetingsCalled;
    std::map<uint8_t, int32_t> blindsTriggered;
    bool isOperationRunning = false;
    std::shared_ptr<EnhancedCoroutine> runningOperation;
    float currentLatency = 0;
    float currentPing = 0;
};

// The 23 match settings in wire order, with their defaults.
struct GameRunnerSettings {
    // Field order is part of the contract: BindCalls fills this struct by position, so a field
    // added or moved here needs the same change there.
    GameMode mode = GameMode::Core;
    int32_t mapId = 1;
    int32_t turncloakCount = 1;
    // Received from the server but not among the values UpdateConfig sends.
    int32_t requiredPlayers = 6;
    int32_t taskCount = 4;
    bool shouldConfirmVoteResult = true;
    int32_t murderCooldown = 30;
    int32_t murderDistance = 3;
    int32_t sabotageCooldown = 30;
    int32_t blindLimit = 1;
    int32_t blindCooldown = 30;
    int32_t meetingLimit = 1;
    int32_t meetingCooldown = 30;
    int32_t discussionDuration = 15;
    int32_t voteDuration = 45;
    float speedModifier = 1.0f;
    float visionNormalModifier = 0.75f;
    float visionTurncloakModifier = 1.0f;
    TaskProgressType taskProgressType = TaskProgressType::RealTime;
    bool shouldRevealTasks = true;
    bool isAnonymousVote = false;
    bool jesterRoleEnabled = false;
    bool sheriffRoleEnabled = false;
};

// One base brings the component lifetime, OnEnable and OnDestroy, the other the networked side,
// NetworkStart and GetNetworkObject.
class GameRunner : public engine::Component, public net::NetworkBehavior {
public:
    GameRunner();
    ~GameRunner() override;

    // Null while no runner has gone through NetworkStart, and again after the current one is
    // destroyed; check the result on each use.
    static GameRunner* Current();
    // A network manager exists and a runner is up.
    static bool Exists();

    GameRunnerNetworkObject networkObject;
    GameRunnerSettings settings;
    GameRunnerData data;
    // Declared after data, so it is destroyed first; the handler is given a raw pointer to data.
    std::unique_ptr<IModeHandler> localModeHandler;
    engine::Ref<GameMap> localMap;
    // Set when a player with isOwner registers, and emptied when that player goes.
    engine::Ref<GamePlayer> localPlayer;
    // The match camera, taken from the main camera when the runner is first enabled.
    engine::Ref<GameCamera> localCamera;

    // Settings.
    GameMode Mode() const { return settings.mode; }
    int32_t MapId() const { return settings.mapId; }
    int32_t TurncloakCount() const { return settings.turncloakCount; }
    int32_t RequiredPlayers() const { return settings.requiredPlayers; }
    int32_t TaskCount() const { return settings.taskCount; }
    bool ShouldConfirmVoteResult() const { return settings.shouldConfirmVoteResult; }
    int32_t MurderCooldown() const { return settings.murderCooldown; }
    int32_t MurderDistance() const { return settings.murderDistance; }
    int32_t SabotageCooldown() const { return settings.sabotageCooldown; }
    int32_t BlindLimit() const { return settings.blindLimit; }
    int32_t BlindCooldown() const { return settings.blindCooldown; }
    int32_t MeetingLimit() const { return settings.meetingLimit; }
    int32_t MeetingCooldown() const { return settings.meetingCooldown; }
    int32_t DiscussionDuration() const { return settings.discussionDuration; }
    int32_t VoteDuration() const { return settings.voteDuration; }
    float SpeedModifier() const { return settings.speedModifier; }
    float VisionNormalModifier() const { return settings.visionNormalModifier; }
    float VisionTurncloakModifier() const { return settings.visionTurncloakModifier; }
    TaskProgressType GetTaskProgressType() const { return settings.taskProgressType; }
    bool ShouldRevealTasks() const { return settings.shouldRevealTasks; }
    bool IsAnonymousVote() const { return settings.isAnonymousVote; }
    bool JesterRoleEnabled() const { return settings.jesterRoleEnabled; }
    bool SheriffRoleEnabled() const { return settings.sheriffRoleEnabled; }

    // Data.
    int32_t MaxPlayers() const { return data.maxPlayers; }
    int32_t IdleTimeout() const { return data.idleTimeout; }
    const std::string& Region() const { return data.region; }
    bool IsPrivateLobby() const { return data.isPrivateLobby; }
    const std::optional<std::string>& MatchmadeQueue() const { return data.matchmadeQueue; }
    const std::optional<std::string>& ShareCode() const { return data.shareCode; }
    uint64_t RoundStartingAt() const { return data.roundStartingAt; }
    uint64_t RoundStartedAt() const { return data.roundStartedAt; }
    GameState CurrentState() const { return data.currentState; }
    uint64_t StateStartedAt() const { return data.stateStartedAt; }
    uint64_t StateEndsAt() const { return data.stateEndsAt; }
    uint8_t StateTriggeredBy() const { return data.stateTriggeredBy; }
    bool IsOperationRunning() const { return data.isOperationRunning; }
    float CurrentLatency() const { return data.currentLatency; }
    float CurrentPing() const { return data.currentPing; }
    // Returns the live map, not a copy: a loop over it breaks if its current entry is removed
    // meanwhile.
    const std::map<uint8_t, engine::Ref<GamePlayer>>& Players() const { return data.players; }
    const std::map<uint8_t, uint8_t>& Votes() const { return data.votes; }
    const std::map<uint8_t, engine::Vector3>& Bodies() const { return data.bodies; }
    const std::map<uint8_t, int32_t>& MeetingsCalled() const { return data.meetingsCalled; }
    const std::map<uint8_t, int32_t>& BlindsTriggered() const { return data.blindsTriggered; }
    // Follows the round times, not currentState: OnRoundStarted sets the time and OnRoundEnded
    // clears it.
    bool HasStarted() const { return data.roundStartedAt != 0; }
    bool IsServer() const { return networkObject.IsServer(); }
    // The runner keeps ownership. A mode change destroys this handler, so do not store the
    // pointer.
    IModeHandler* LocalModeHandler() const { return localModeHandler.get(); }
    GameMap* LocalMap() const { return localMap.Get(); }
    GameCamera* LocalCamera() const { return localCamera.Get(); }
    GamePlayer* LocalPlayer() const { return localPlayer.Get(); }

    // Registry.
    void OnPlayerFound(GamePlayer* player);
    void OnPlayerGone(GamePlayer* player);
    void OnMurderedBody(GamePlayer* player, engine::Vector3 position);
    void OnMapFound(GameMap* map);
    void OnMapGone(GameMap* map);

    // Main-thread bodies of the server's calls.
    void OnIsPrivateLobbyUpdated(bool isPrivateLobby);
    void OnMatchmadeQueueUpdated(const std::string& matchmadeQueue);
    void OnShareCodeUpdated(const std::string& shareCode);
    void OnConfigUpdated(const GameRunnerSettings& received);
    void OnEventTriggered(uint8_t eventType, const std::string& eventData);
    void OnRoundStartFailed(const std::string& reason);
    void OnRoundStarting(uint64_t startingAt);
    void OnRoundStarted(uint64_t startedAt);
    void OnRoundEnded(bool didTurncloaksWin, const std::vector<uint8_t>& winningPlayers,
                      const std::string& endRoundData, bool didJesterWin, bool didSheriffWin);
    void OnStateUpdated(uint8_t fromState, uint8_t toState, uint64_t startedAt, uint64_t endsAt, uint8_t triggeredBy);
    void OnVoteCasted(uint8_t playerId, uint8_t targetId);
    void OnVoteResult(uint8_t targetId, bool isTurncloak, bool isJester, bool isSheriff);
    void OnFishingLeaderboard(const std::vector<uint8_t>& players);
    // The round trip of a ping, in milliseconds.
    void OnPingPong(double roundTripMs);

    // Requests sent to the server.
    bool RunCommand(const std::string& command);
    // The result concerns the sending alone; settings stays as it was until OnConfigUpdated runs.
    bool UpdateConfig(const GameRunnerSettings& s);

    net::NetworkObject& GetNetworkObject() override { return networkObject; }
    void NetworkStart() override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void BindCalls();
    // Call it after settings has changed; it does nothing when the handler already fits the mode.
    void UpdateModeHandler();
    void OnUserLoggedIn(const UserLoggedInEvent& e);
    // The kill and report keys: the current runner picks their target.
    void OnKillKey(const InputKillKeyEvent& e);
    void OnReportKey(const InputReportKeyEvent& e);
    // Keeps OnEnable's setup to the first enabling, and is not reset afterwards.
    bool enabledOnce_ = false;
};
