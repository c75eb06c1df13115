/*
 * Defines the interface a game mode implements so that other code can ask what the mode offers
 * without knowing which mode it is. It has three parts: yes-or-no questions about features, a
 * lifecycle of Init, Update and Dispose, and hooks named after player and map actions. It holds no
 * state and gives no default behaviour, so whatever a mode remembers lives in the implementing
 * class.
 */
#pragma once
// The rules object of a mode: which match features exist in it.
#include <cstdint>
#include <string>

#include "match/MatchTypes.h"
#include "platform/engine/Vector3.h"

// Forward declarations are enough here because the hooks take these types by reference; an
// implementation that uses their members must include the full headers.
class GamePlayer;
class LocalMapSabotage;

class IModeHandler {
public:
    // Virtual, so that deleting a handler through a pointer to this interface runs the destructor
    // of the concrete mode.
    virtual ~IModeHandler() = default;
    virtual GameMode GetModeType() const = 0;
    // The feature questions are pure virtual on purpose of use: a mode that leaves one unanswered
    // cannot be instantiated, and a new question added here must be answered in each concrete mode
    // before it builds.
    virtual bool DoesSupportLeaders() const = 0;
    virtual bool DoesSupportTasks() const = 0;
    virtual bool DoesSupportSabotages() const = 0;
    virtual bool DoesSupportMurder() const = 0;
    virtual bool DoesSupportBlinds() const = 0;
    virtual bool DoesSupportMeetings() const = 0;
    virtual bool DoesSupportVents() const = 0;
    virtual bool DoesSupportCameras() const = 0;
    virtual bool DoesSupportAdminMap() const = 0;
    virtual bool DoesSupportVitalsMachine() const = 0;
    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Dispose() = 0;
    // Hooks of the players' and the map's calls to the server. The client's handlers do nothing in
    // them and nothing calls them.
    virtual void OnPlayerConnected(GamePlayer& player) = 0;
    virtual void OnPlayerDisconnected(GamePlayer& player) = 0;
    virtual void OnPlayerAuthenticated(GamePlayer& player) = 0;
    virtual void OnPlayerStartRound(GamePlayer& player) = 0;
    virtual void OnPlayerCompleteTask(GamePlayer& player, int taskId) = 0;
    virtual void OnPlayerMurderPlayer(GamePlayer& player, GamePlayer& targetPlayer) = 0;
    virtual void OnPlayerUnstickPlayer(GamePlayer& player, GamePlayer& targetPlayer) = 0;
    // The target comes as a bare id here, not as a GamePlayer reference as in the murder and kick
    // hooks, so an implementation has to look it up and handle an id that matches nobody.
    virtual void OnPlayerReportBody(GamePlayer& player, uint8_t targetId) = 0;
    virtual void OnPlayerCallMeeting(GamePlayer& player) = 0;
    virtual void OnPlayerCastVote(GamePlayer& player, uint8_t targetId) = 0;
    virtual void OnPlayerEnterVent(GamePlayer& player, uint8_t ventId) = 0;
    virtual void OnPlayerLeaveVent(GamePlayer& player) = 0;
    virtual void OnPlayerSendChatMessage(GamePlayer& player, const std::string& message) = 0;
    virtual void OnPlayerKickPlayer(GamePlayer& player, GamePlayer& targetPlayer) = 0;
    virtual void OnPlayerBlindNearbyPlayers(GamePlayer& player) = 0;
    virtual void OnPlayerCastFishingRod(GamePlayer& player, const engine::Vector3& targetPosition) = 0;
    virtual void OnPlayerPullFishingRod(GamePlayer& player) = 0;
    virtual void OnPlayerCatchHookedFish(GamePlayer& player) = 0;
    virtual void OnPlayerBuyFishingItem(GamePlayer& player, uint8_t itemId, int quantity) = 0;
    virtual void OnPlayerSellFishingItem(GamePlayer& player, uint8_t itemId, float weight, int quantity) = 0;
    virtual void OnPlayerEquipFishingItem(GamePlayer& player, uint8_t itemId) = 0;
    virtual void OnPlayerReleaseFish(GamePlayer& player, uint8_t itemId, float weight) = 0;
    virtual void OnPlayerClaimQuestRewards(GamePlayer& player, int questId) = 0;
    virtual void OnMapActivateCameraNetwork(GamePlayer& player, uint8_t networkId) = 0;
    virtual void OnMapDeactivateCameraNetwork(GamePlayer& player, uint8_t networkId) = 0;
    virtual void OnMapTriggerSabotage(GamePlayer& player, LocalMapSabotage& sabotage) = 0;
    virtual void OnMapDeactivateSabotageHeld(GamePlayer& player, LocalMapSabotage& sabotage, uint8_t completionId) = 0;
    virtual void OnMapDeactivateSabotageReleased(GamePlayer& player, LocalMapSabotage& sabotage) = 0;
};
