#include "match/GamePlayer.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/net/NetworkClient.h"
#include "online/UserService.h"

namespace {
template <class E>
void Raise(E& e) {
  if (auto* events = EventManager::Instance()) events->Trigger(e);
}
}  // namespace

GamePlayer::GamePlayer() { BindCalls(); }

void GamePlayer::BindCalls() {
  using V3 = engine::Vector3;
  using Q = engine::Quaternion;
  using Bytes = std::vector<uint8_t>;
  auto& o = networkObject;
  o.Bind<uint8_t, bool>("OnPlayerId", [this](uint8_t i, bool owner) { OnPlayerId(i, owner); });
  o.Bind<bool, std::string, std::string, uint8_t, uint8_t, uint8_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
         int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>(
      "OnPlayerConfig", [this](bool updated, const std::string& code, const std::string& n, uint8_t color, uint8_t, uint8_t,
                               int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                               int32_t, int32_t) {
        hasUpdatedConfig = updated;
        friendCode = code;
        name = n;
        colorId = color;
      });
  o.Bind<uint32_t, V3, Q, bool>("OnPlayerTeleported", [this](uint32_t t, V3 p, Q r, bool snap) {
    lastTeleport = GamePlayerTeleport{t, p, r, snap};
  });
  o.Bind<bool, bool, bool, uint8_t>("OnPlayerState", [this](bool l, bool d, bool m, uint8_t r) { OnPlayerState(l, d, m, r); });
  o.Bind<V3, uint8_t, uint8_t>("OnPlayerMurdered", [this](V3 position, uint8_t killedBy, uint8_t) {
    if (killedBy != 1)
      if (auto* runner = GameRunner::Current()) runner->OnMurderedBody(this, position);
  });
  o.Bind<int32_t, bool>("OnTaskUpdated", [](int32_t, bool) {});
  o.Bind<uint64_t, uint64_t, uint64_t, uint64_t, int32_t>(
      "OnCooldownsUpdated", [this](uint64_t a, uint64_t b, uint64_t c, uint64_t d, int32_t e) { OnCooldownsUpdated(a, b, c, d, e); });
  o.Bind<uint8_t>("OnPlayerVentIdUpdated", [this](uint8_t v) { inVentId = v; });
  o.Bind<bool>("OnPlayerStickyBugsUpdated", [this](bool a) { isAffectedByStickyBugs = a; });
  o.Bind<bool>("OnPlayerParticleAcceleratorUpdated", [this](bool a) { isAffectedByParticleAccelerator = a; });
  o.Bind<std::string>("OnChatMessage", [this](const std::string& m) { OnChatMessage(m); });
  o.Bind<int32_t>("OnPlayerEmoted", [](int32_t) {});
  o.Bind<float>("OnPlayerBlinded", [this](float d) { lastBlindDuration = d; });
  o.Bind<bool, V3, uint64_t>("OnFishingStateUpdated", [this](bool f, V3 p, uint64_t at) {
    isFishing = f;
    fishingRodPosition = p;
    fishingRodCastedAt = at;
  });
  o.Bind<bool, int32_t, int32_t, Bytes, Bytes, Bytes>(
      "OnFishingDataUpdated", [this](bool loading, int32_t experience, int32_t credits, const Bytes&, const Bytes&, const Bytes&) {
        isLoadingFishingData = loading;
        fishingExperience = experience;
        fishingLevel = FishingLevelFor(experience);
        fishingCredits = credits;
      });
  o.Bind<uint8_t, float>("OnFishBaited", [](uint8_t, float) {});
  o.Bind<uint8_t, float, uint64_t>("OnFishHooked", [](uint8_t, float, uint64_t) {});
  o.Bind<uint8_t, float>("OnFishCaught", [](uint8_t, float) {});
  o.Bind<uint8_t, float>("OnFishReleased", [](uint8_t, float) {});
  o.Bind<int32_t, int32_t, int32_t, bool, bool, std::string>(
      "OnQuestUpdated", [](int32_t, int32_t, int32_t, bool, bool, const std::string&) {});
  o.Bind<std::string>("OnSessionProcessed", [](const std::string&) {});
  for (const char* call : {"AuthWithKey", "UpdateInputs", "AcknowledgeTeleport", "UpdateConfig", "CompleteTask",
                           "StartRound", "MurderPlayer", "UnstickPlayer", "ReportBody", "CallMeeting", "CastVote",
                           "EnterVent", "LeaveVent", "SendChatMessage", "PerformEmote", "KickPlayer",
                           "BlindNearbyPlayers", "CastFishingRod", "PullFishingRod", "CatchHookedFish",
                           "BuyFishingItem", "SellFishingItem", "EquipFishingItem", "ReleaseFish", "ClaimQuestRewards"})
    o.BindNotCallable(call);
}

int32_t GamePlayer::FishingLevelFor(int32_t experience) {
  float base = static_cast<float>(experience) * 0.65f;
  float level = base > 0 ? std::floor(std::pow(base, 0.35f)) : 0.0f;
  return static_cast<int32_t>(std::max(1.0f, level));
}

void GamePlayer::OnPlayerId(uint8_t playerId, bool owner) {
  id = playerId;
  isOwner = owner;
  if (isOwner) {
    SendAuthorizationKey();
    SendPlayerConfig();
    GamePlayerAssignedEvent e;
    e.player = this;
    Raise(e);
  }
  if (auto* runner = GameRunner::Current()) runner->OnPlayerFound(this);
  hasInitialized = true;
}

void GamePlayer::OnPlayerState(bool leader, bool dead, bool locked, uint8_t r) {
  isLeader = leader;
  isDead = dead;
  isMovementLocked = locked;
  role = static_cast<GamePlayerRole>(r);
  if (!hasInitialized) {
    Logger::Error("Error updating player state without been initialize");
    return;
  }
  if (isOwner) {
    GameLocalPlayerStateUpdatedEvent e;
    e.isLeader = isLeader;
    e.isTurncloak = IsTurncloak();
    e.isDead = isDead;
    e.isJester = IsJester();
    e.isSheriff = IsSheriff();
    Raise(e);
  }
}

void GamePlayer::OnCooldownsUpdated(uint64_t meeting, uint64_t murder, uint64_t sabotage, uint64_t blind,
                                    int32_t blindsRemaining) {
  meetingAvailableAt = meeting;
  turncloakMurderAvailableAt = murder;
  turncloakSabotageAvailableAt = sabotage;
  turncloakBlindAvailableAt = blind;
  turncloakBlindsRemaining = blindsRemaining;
  GamePlayerCooldownsUpdatedEvent e{{}, meeting, murder, sabotage, blind, blindsRemaining};
  Raise(e);
}

void GamePlayer::OnChatMessage(const std::string& message) {
  auto client = networkObject.Networker();
  chatMessageAvailableAt = (client ? client->Clock().Now() : 0) + 1000;
  GamePlayerChatMessageReceivedEvent e;
  e.playerId = id;
  e.message = message;
  Raise(e);
}

void GamePlayer::Reset() {
  if (!hasInitialized) return;
  isMovementLocked = false;
  isDead = false;
  inVentId = 0;
  turncloakBlindsRemaining = 0;
  chatMessageAvailableAt = 0;
  meetingAvailableAt = turncloakMurderAvailableAt = turncloakSabotageAvailableAt = turncloakBlindAvailableAt = 0;
  isAffectedByParticleAccelerator = false;
  isAffectedByStickyBugs = false;
  isFishing = false;
  role = GamePlayerRole::Crewmate;
  fishingRodPosition = {};
  fishingRodCastedAt = 0;
}

bool GamePlayer::SendAuthorizationKey() {
  auto* users = UserService::Instance();
  if (!users || !users->IsLoggedIn()) return false;
  return networkObject.Send("AuthWithKey", users->GetUserKey());
}

bool GamePlayer::SendPlayerConfig() {
  // The outfit slots are filled by the character body; until one exists every slot is empty
  // and sends the equipment default.
  auto* users = UserService::Instance();
  std::string userName = users ? users->GetUserName() : name;
  return networkObject.Send("UpdateConfig", userName, colorId, bodyGender, uint8_t{53}, int32_t{461}, int32_t{1000},
                            int32_t{2000}, int32_t{4000}, int32_t{5000}, int32_t{6000}, int32_t{7000}, int32_t{8000},
                            int32_t{9000}, int32_t{9500}, int32_t{10000}, petId);
}

void GamePlayer::NetworkStart() { ListenToActions(true); }

void GamePlayer::ListenToActions(bool on) {
  if (on == listening_) return;
  if (!on && !Singleton<EventManager>::HasInstance()) return;
  auto* ev = EventManager::Instance();
  if (!ev) return;
  listening_ = on;
  auto apply = [&](auto method) {
    if (on) ev->AddListener(this, method);
    else ev->RemoveListener(this, method);
  };
  apply(&GamePlayer::OnInputStartRound);
  apply(&GamePlayer::OnInputMurderPlayer);
  apply(&GamePlayer::OnInputReportBody);
  apply(&GamePlayer::OnInputCallMeeting);
  apply(&GamePlayer::OnInputCastVote);
  apply(&GamePlayer::OnInputEnterVent);
  apply(&GamePlayer::OnInputTravelVent);
  apply(&GamePlayer::OnInputLeaveVent);
  apply(&GamePlayer::OnInputSendChatMessage);
  apply(&GamePlayer::OnInputKickPlayer);
  apply(&GamePlayer::OnInputBlindNearbyPlayers);
}

void GamePlayer::OnInputStartRound(const InputStartRoundEvent&) {
  if (IsLocalPlayer()) networkObject.Send("StartRound");
}
void GamePlayer::OnInputMurderPlayer(const InputMurderPlayerEvent& e) {
  if (IsLocalPlayer() && !isAffectedByStickyBugs) networkObject.Send("MurderPlayer", e.targetId);
}
void GamePlayer::OnInputReportBody(const InputReportBodyEvent& e) {
  if (IsLocalPlayer() && !isAffectedByStickyBugs) networkObject.Send("ReportBody", e.targetId);
}
void GamePlayer::OnInputCallMeeting(const InputCallMeetingEvent&) {
  if (IsLocalPlayer()) networkObject.Send("CallMeeting");
}
void GamePlayer::OnInputCastVote(const InputCastVoteEvent& e) {
  if (IsLocalPlayer()) networkObject.Send("CastVote", e.targetId);
}
void GamePlayer::OnInputEnterVent(const InputCastEnterVentEvent& e) {
  if (IsLocalPlayer() && !(ventExitCooldown > 0)) networkObject.Send("EnterVent", e.ventId);
}
void GamePlayer::OnInputTravelVent(const InputCastTravelVentEvent& e) {
  if (IsLocalPlayer()) networkObject.Send("EnterVent", e.ventId);
}
void GamePlayer::OnInputLeaveVent(const InputCastLeaveVentEvent&) {
  if (IsLocalPlayer() && !(ventExitCooldown > 0)) networkObject.Send("LeaveVent");
}
void GamePlayer::OnInputSendChatMessage(const InputSendChatMessageEvent& e) {
  if (IsLocalPlayer()) networkObject.Send("SendChatMessage", e.message);
}
void GamePlayer::OnInputKickPlayer(const InputKickPlayerEvent& e) {
  if (IsLocalPlayer() && isLeader) networkObject.Send("KickPlayer", e.targetId);
}
void GamePlayer::OnInputBlindNearbyPlayers(const InputBlindNearbyPlayersEvent&) {
  if (IsLocalPlayer() && !isDead && IsTurncloak()) networkObject.Send("BlindNearbyPlayers");
}

void GamePlayer::NetworkDestroyed() {
  if (gone_) return;
  gone_ = true;
  if (auto* runner = GameRunner::Current()) runner->OnPlayerGone(this);
}

void GamePlayer::OnDestroy() {
  ListenToActions(false);
  if (!gone_ && hasInitialized && Singleton<EventManager>::HasInstance()) NetworkDestroyed();
}
