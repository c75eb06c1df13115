#pragma once
// The client's mirror of one player (networked identity 2). This holds its identity, state and
// the main-thread bodies of the server's calls; the owned object authenticates the user.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/input/InputEvents.h"
#include "match/GamePlayerNetworkObject.h"
#include "match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/net/NetworkBehavior.h"

struct GamePlayerTeleport {
  uint32_t teleportId = 0;
  engine::Vector3 position;
  engine::Quaternion rotation;
  bool snap = false;
};

class GamePlayer : public engine::Component, public net::NetworkBehavior {
 public:
  static constexpr float DEFAULT_MOVEMENT_SPEED = 6.5f;
  static constexpr float DEFAULT_VISION_RADIUS = 12.0f;

  GamePlayer();

  GamePlayerNetworkObject networkObject;

  uint8_t id = 0;
  bool hasInitialized = false;
  bool hasUpdatedConfig = false;
  std::string friendCode;
  std::string name;
  bool isOwner = false;
  bool isLeader = false;
  GamePlayerRole role = GamePlayerRole::None;
  bool isDead = false;
  bool isMovementLocked = false;
  uint8_t colorId = 0;
  uint8_t bodyGender = 0;
  int32_t petId = 1;
  uint8_t inVentId = 0;
  uint64_t meetingAvailableAt = 0;
  uint64_t turncloakMurderAvailableAt = 0;
  uint64_t turncloakSabotageAvailableAt = 0;
  uint64_t turncloakBlindAvailableAt = 0;
  int32_t turncloakBlindsRemaining = 0;
  uint64_t chatMessageAvailableAt = 0;
  bool isAffectedByParticleAccelerator = false;
  bool isAffectedByStickyBugs = false;
  bool isFishing = false;
  engine::Vector3 fishingRodPosition;
  uint64_t fishingRodCastedAt = 0;
  bool isLoadingFishingData = false;
  int32_t fishingExperience = 0;
  int32_t fishingLevel = 1;
  int32_t fishingCredits = 0;
  float ventExitCooldown = 0;
  std::optional<GamePlayerTeleport> lastTeleport;
  float lastBlindDuration = 0;

  bool IsTurncloak() const { return HasRole(GamePlayerRole::Turncloak); }
  bool IsJester() const { return HasRole(GamePlayerRole::Jester); }
  bool IsSheriff() const { return HasRole(GamePlayerRole::Sheriff); }
  bool HasRole(GamePlayerRole r) const { return (static_cast<uint8_t>(role) & static_cast<uint8_t>(r)) != 0; }
  bool IsLocal() const { return isOwner; }
  // max(1, floor((experience * 0.65) ^ 0.35)) in single precision.
  static int32_t FishingLevelFor(int32_t experience);

  // Main-thread bodies of the server's calls.
  void OnPlayerId(uint8_t id, bool isOwner);
  void OnPlayerState(bool isLeader, bool isDead, bool isMovementLocked, uint8_t role);
  void OnCooldownsUpdated(uint64_t meeting, uint64_t murder, uint64_t sabotage, uint64_t blind, int32_t blindsRemaining);
  void OnChatMessage(const std::string& message);
  void Reset();

  // Has a network object and is owned by this client.
  bool IsLocalPlayer() const { return networkObject.IsLive() && isOwner; }

  // Requests of the local player.
  bool SendAuthorizationKey();
  bool SendPlayerConfig();

  net::NetworkObject& GetNetworkObject() override { return networkObject; }
  void NetworkDestroyed() override;
  void NetworkStart() override;

 protected:
  void OnDestroy() override;

 private:
  void BindCalls();
  void ListenToActions(bool on);
  void OnInputStartRound(const InputStartRoundEvent& e);
  void OnInputMurderPlayer(const InputMurderPlayerEvent& e);
  void OnInputReportBody(const InputReportBodyEvent& e);
  void OnInputCallMeeting(const InputCallMeetingEvent& e);
  void OnInputCastVote(const InputCastVoteEvent& e);
  void OnInputEnterVent(const InputCastEnterVentEvent& e);
  void OnInputTravelVent(const InputCastTravelVentEvent& e);
  void OnInputLeaveVent(const InputCastLeaveVentEvent& e);
  void OnInputSendChatMessage(const InputSendChatMessageEvent& e);
  void OnInputKickPlayer(const InputKickPlayerEvent& e);
  void OnInputBlindNearbyPlayers(const InputBlindNearbyPlayersEvent& e);
  bool gone_ = false;
  bool listening_ = false;
};
