/*
 * Plain data records that announce changes in a match: its state, settings and mode, the start and
 * end of rounds, votes and the fishing leaderboard. They derive from GameEvent and own their
 * fields by value, without behaviour of their own. The state and mode records carry both the old
 * and the new value, so a listener can react to one particular transition without remembering the
 * last one.
 */
#pragma once
// Match events raised by the runner.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "match/MatchTypes.h"
#include "ui/FishingLeaderboardPlayer.h"

struct GameStateUpdatedEvent : GameEvent {
    GameState previous = GameState::Initializing;
    GameState current = GameState::Initializing;
};

// A full set of settings, not a difference. A field the raiser leaves out reads as a real zero or
// false, with nothing to mark it as unset.
struct GameConfigUpdatedEvent : GameEvent {
    GameMode mode = GameMode::Core;
    int32_t mapId = 0;
    int32_t turncloakCount = 0;
    int32_t requiredPlayers = 0;
    int32_t taskCount = 0;
    bool shouldConfirmVoteResult = false;
    int32_t murderCooldown = 0;
    int32_t murderDistance = 0;
    int32_t sabotageCooldown = 0;
    int32_t blindLimit = 0;
    int32_t blindCooldown = 0;
    int32_t meetingLimit = 0;
    int32_t meetingCooldown = 0;
    int32_t discussionDuration = 0;
    int32_t voteDuration = 0;
    float speedModifier = 0;
    float visionNormalModifier = 0;
    float visionTurncloakModifier = 0;
    TaskProgressType taskProgressType = TaskProgressType::Disable;
    bool shouldRevealTasks = false;
    bool isAnonymousVote = false;
    bool jesterRoleEnabled = false;
    bool sheriffRoleEnabled = false;
};

struct GameModeUpdatedEvent : GameEvent {
    GameMode previous = GameMode::Core;
    GameMode current = GameMode::Core;
};

struct GameEventTriggeredEvent : GameEvent {
    GameEventType eventType = GameEventType::RoundDataAssigned;
    std::string eventData;
};

struct GameRoundStartFailedEvent : GameEvent {
    std::string reason;
};

struct GameRoundStartingEvent : GameEvent {
    uint64_t startingAt = 0;
};

struct GameRoundStartedEvent : GameEvent {};

struct GameRoundEndedEvent : GameEvent {
    bool didTurncloaksWin = false;
    // Check hasPlayerIds before reading this: an empty list alone does not tell "no winners" from
    // "no list given".
    std::vector<uint8_t> playerIds;
    // False for the event raised when the runner goes away: it carries no winner list.
    bool hasPlayerIds = false;
    std::string endRoundData;
    bool didJesterWin = false;
    bool didSheriffWin = false;
};

struct GameVoteCastedEvent : GameEvent {
    uint8_t playerId = 0;
    uint8_t targetId = 0;
};

struct GameVoteResultEvent : GameEvent {
    uint8_t targetId = 0;
    bool isTurncloak = false;
    // One entry per key, walked in ascending key order whatever the order of insertion.
    std::map<uint8_t, uint8_t> votes;
    bool isJester = false;
    bool isSheriff = false;
};

struct FishingLeaderboardUpdatedEvent : GameEvent {
    std::vector<FishingLeaderboardPlayer> players;
};
