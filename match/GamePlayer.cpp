#include "match/GamePlayer.h"

#include <algorithm>
#include <cmath>

#include <exception>

#include "characters/BaseCharacterEquipment.h"
#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/localization/LocalizationService.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "match/GameClient.h"
#include "match/GamePlayerEvents.h"
#include "match/MatchGateway.h"
#include "match/GameRunner.h"
#include "platform/net/NetworkClient.h"
#include "online/UserService.h"
#include "ui/PopupMessageService.h"

namespace {
template <class E>
void Raise(E& e) {
  if (auto* events = EventManager::Instance()) events->Trigger(e);
}

// A toast with the translation of key; the key itself without a localization service.
template <class... A>
void Toast(std::string_view key, const A&... args) {
  auto* popups = PopupMessageService::Instance();
  if (!popups) return;
  auto* loc = LocalizationService::Instance();
  popups->ShowMessage(loc ? loc->Translate(key, args...) : std::string(key));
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
      "OnPlayerConfig", [this](bool updated, const std::string& code, const std::string& n, uint8_t color, uint8_t gender,
                               uint8_t skin, int32_t hair, int32_t hat, int32_t torso, int32_t pants, int32_t shoes,
                               int32_t back, int32_t face, int32_t mouth, int32_t eyes, int32_t lips, int32_t eyebrows,
                               int32_t pet) {
        OnPlayerConfig(updated, code, n, color, gender,
                       {skin, hair, hat, torso, pants, shoes, back, face, mouth, eyes, lips, eyebrows}, pet);
      });
  o.Bind<uint32_t, V3, Q, bool>("OnPlayerTeleported", [this](uint32_t t, V3 p, Q r, bool snap) {
    lastTeleport = GamePlayerTeleport{t, p, r, snap};
  });
  o.Bind<bool, bool, bool, uint8_t>("OnPlayerState", [this](bool l, bool d, bool m, uint8_t r) { OnPlayerState(l, d, m, r); });
  o.Bind<V3, uint8_t, uint8_t>("OnPlayerMurdered", [this](V3 p, uint8_t type, uint8_t killer) { OnPlayerMurdered(p, type, killer); });
  o.Bind<int32_t, bool>("OnTaskUpdated", [this](int32_t t, bool done) { OnTaskUpdated(t, done); });
  o.Bind<uint64_t, uint64_t, uint64_t, uint64_t, int32_t>(
      "OnCooldownsUpdated", [this](uint64_t a, uint64_t b, uint64_t c, uint64_t d, int32_t e) { OnCooldownsUpdated(a, b, c, d, e); });
  o.Bind<uint8_t>("OnPlayerVentIdUpdated", [this](uint8_t v) { OnPlayerVentIdUpdated(v); });
  o.Bind<bool>("OnPlayerStickyBugsUpdated", [this](bool a) { OnPlayerStickyBugsUpdated(a); });
  o.Bind<bool>("OnPlayerParticleAcceleratorUpdated", [this](bool a) { OnPlayerParticleAcceleratorUpdated(a); });
  o.Bind<std::string>("OnChatMessage", [this](const std::string& m) { OnChatMessage(m); });
  o.Bind<int32_t>("OnPlayerEmoted", [this](int32_t emote) { OnPlayerEmoted(emote); });
  o.Bind<float>("OnPlayerBlinded", [this](float d) { OnPlayerBlinded(d); });
  o.Bind<bool, V3, uint64_t>("OnFishingStateUpdated", [this](bool f, V3 p, uint64_t at) { OnFishingStateUpdated(f, p, at); });
  o.Bind<bool, int32_t, int32_t, Bytes, Bytes, Bytes>(
      "OnFishingDataUpdated", [this](bool loading, int32_t experience, int32_t credits, const Bytes& inv, const Bytes& eq,
                                     const Bytes& col) { OnFishingDataUpdated(loading, experience, credits, inv, eq, col); });
  o.Bind<uint8_t, float>("OnFishBaited", [this](uint8_t f, float w) { OnFishBaited(f, w); });
  o.Bind<uint8_t, float, uint64_t>("OnFishHooked", [this](uint8_t f, float w, uint64_t at) { OnFishHooked(f, w, at); });
  o.Bind<uint8_t, float>("OnFishCaught", [this](uint8_t f, float w) { OnFishCaught(f, w); });
  o.Bind<uint8_t, float>("OnFishReleased", [](uint8_t, float) {});  // the body character plays the release
  o.Bind<int32_t, int32_t, int32_t, bool, bool, std::string>(
      "OnQuestUpdated", [this](int32_t q, int32_t v, int32_t r, bool done, bool claimed, const std::string&) {
        OnQuestUpdated(q, v, r, done, claimed);
      });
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
    LoadPlayerConfig();
    SendPlayerConfig();
    GamePlayerAssignedEvent e;
    e.player = this;
    Raise(e);
  }
  if (auto* runner = GameRunner::Current()) runner->OnPlayerFound(this);
  hasInitialized = true;
}

void GamePlayer::OnPlayerState(bool leader, bool dead, bool locked, uint8_t r) {
  const bool wasDead = isDead;
  isLeader = leader;
  isDead = dead;
  isMovementLocked = locked;
  role = static_cast<GamePlayerRole>(r);
  if (!hasInitialized) {
    Logger::Error("Error updating player state without been initialize");
    return;
  }
  auto* runner = GameRunner::Current();
  if (runner && runner->Mode() == GameMode::HideAndSeek && !wasDead && isDead) {
    int32_t remaining = 0;
    for (auto& [playerId, player] : runner->Players())
      if (auto* p = player.Get(); p && !p->isDead && !p->IsTurncloak()) ++remaining;
    if (remaining == 1) Toast("one_player_remains");
    else if (remaining > 1) Toast("some_players_remain", remaining);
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
  isAffectedByLights = false;
  isAffectedByParticleAccelerator = false;
  isAffectedByStickyBugs = false;
  isInCamerasRoom = false;
  isUnleash = false;
  isFishing = false;
  role = GamePlayerRole::Crewmate;
  fishingRodPosition = {};
  fishingRodCastedAt = 0;
  baitedFishId = hookedFishId = 0;
  baitedFishWeight = hookedFishWeight = 0;
  baitedFishExpiresAt = hookedFishExpiresAt = 0;
  isLoadingFishingData = false;
  fishingExperience = 0;
  fishingLevel = 0;  // 0 until the next fishing data, unlike a new player's 1
  fishingCredits = 0;
  fishingInventory = DefaultFishingInventory();
  fishingEquipped = DefaultFishingEquipped();
  fishingCollection.clear();
  ventExitCooldown = 0;
  isHiddenInVent = false;
  if (IsLocalPlayer())
    if (auto* input = InputService::Instance()) input->SetIsInVent(false);
  localMurderedBody.reset();
  tasks.clear();
}

LocalPlayerFishingInventory GamePlayer::DefaultFishingInventory() {
  return LocalPlayerFishingInventory({{DEFAULT_ROD_ID, 1, 0.0f}, {DEFAULT_BACKPACK_ID, 1, 0.0f}});
}

std::map<DataFishingType, uint8_t> GamePlayer::DefaultFishingEquipped() {
  return {{DataFishingType::Rod, DEFAULT_ROD_ID}, {DataFishingType::Backpack, DEFAULT_BACKPACK_ID}};
}

void GamePlayer::OnPlayerConfig(bool updated, const std::string& code, const std::string& n, uint8_t color,
                                uint8_t gender, const std::vector<int32_t>& cosmeticIds, int32_t pet) {
  hasUpdatedConfig = updated;
  friendCode = code;
  name = n;
  colorId = color;
  auto* data = DataService::Instance();
  auto found = data ? data->GetColorById(color) : nullptr;
  this->color = found ? found->parsed() : engine::Color::White();
  SetBodyEquipment(static_cast<DataCosmeticGender>(gender), cosmeticIds);
  SetPlayerPet(pet);
  SavePlayerEquipment();
  if (IsLocalPlayer()) {
    if (auto* client = GetEngine().FindObjectOfType<GameClient>(true)) client->Gateway().SetStatus("ingame");
    GamePlayerConfigEvent e;
    e.id = id;
    Raise(e);
  }
}

void GamePlayer::SetBodyEquipment(DataCosmeticGender gender, const std::vector<int32_t>& ids) {
  bodyEquippment.clear();
  bodyGender = gender;
  auto* data = DataService::Instance();
  for (int32_t cosmeticId : ids) {
    auto cosmetic = data ? data->GetCosmeticById(cosmeticId) : nullptr;
    if (!cosmetic) {
      Logger::Error("Cosmetic don't found: {0}", cosmeticId);
      continue;
    }
    bodyEquippment[cosmetic->type] = cosmetic;
  }
}

void GamePlayer::SetPlayerPet(int32_t pet) {
  auto* data = DataService::Instance();
  if (data && data->GetPetById(pet)) petId = pet;
}

void GamePlayer::SetPlayerEmotes(const std::vector<int32_t>* ids) {
  if (ids) emotesIds = *ids;
}

void GamePlayer::LoadPlayerConfig() {
  auto* users = UserService::Instance();
  if (!users) return;
  SetBodyEquipment(users->GetBodyGender(), users->GetBodyEquippment());
  SetPlayerPet(users->GetPetId());
  SetPlayerEmotes(&users->GetEmotesEquipped());
}

void GamePlayer::SavePlayerEquipment() {
  if (!IsLocalPlayer()) return;
  auto* users = UserService::Instance();
  if (!users) return;
  std::map<DataCosmeticType, int32_t> equipped;
  for (const auto& [type, cosmetic] : bodyEquippment)
    if (cosmetic) equipped[type] = cosmetic->id;
  std::vector<int32_t> emotes = emotesIds;
  users->SetUserBodyEquippment(bodyGender, equipped, petId, &emotes);
}

void GamePlayer::OnPlayerMurdered(const engine::Vector3& position, uint8_t killType, uint8_t killerId) {
  auto type = static_cast<GameMurderType>(killType);
  LocalMurderedBody* body = nullptr;
  if (type == GameMurderType::Player || type == GameMurderType::Monster) {
    localMurderedBody = std::make_unique<LocalMurderedBody>(id, position);
    body = localMurderedBody.get();
    if (auto* runner = GameRunner::Current()) runner->OnMurderedBody(this, position);
  }
  GamePlayerMurderedEvent e;
  e.playerId = killerId;
  e.targetId = id;
  e.killType = type;
  e.murderedBody = body;
  Raise(e);
}

void GamePlayer::OnTaskUpdated(int32_t taskId, bool isCompleted) {
  LocalPlayerTask* task = nullptr;
  if (auto it = tasks.find(taskId); it != tasks.end()) {
    task = it->second.get();
  } else {
    auto* data = DataService::Instance();
    auto found = data ? data->GetTaskById(taskId) : nullptr;
    if (!found) {
      Logger::Error("Unable to find data for task: {0}", taskId);
      return;
    }
    auto made = std::make_unique<LocalPlayerTask>(taskId, std::move(found));
    made->isRealTask = true;
    made->SubscribeCompleted([this](int32_t completed) { OnTaskCompleted(completed); });
    task = made.get();
    tasks[taskId] = std::move(made);
  }
  task->isCompleted = isCompleted;
  GamePlayerTaskUpdatedEvent e;
  e.task = task;
  Raise(e);
}

void GamePlayer::OnTaskCompleted(int32_t taskId) {
  if (!IsLocalPlayer()) return;
  networkObject.Send("CompleteTask", taskId);
  GameStatusMessageEvent e;
  e.message = "TaskCompleted";
  e.isSpriteAnimation = true;
  e.delay = 0.25f;
  Raise(e);
}

void GamePlayer::OnPlayerVentIdUpdated(uint8_t ventId) {
  // The vent animations run on top of this; the id itself changes at once.
  OnVentIdUpdatedEvent e;
  e.playerId = id;
  e.oldVentId = inVentId;
  e.newVentId = ventId;
  e.wasOutside = inVentId == 0;
  e.isLocalPlayer = IsLocalPlayer();
  inVentId = ventId;
  isHiddenInVent = ventId != 0;
  Raise(e);
}

void GamePlayer::OnPlayerStickyBugsUpdated(bool isAffected) {
  if (isAffected) {
    if (IsLocalPlayer()) Toast("sticky_bugs_disruption_message_local");
    else Toast("sticky_bugs_disruption_message_other", name);
  }
  isAffectedByStickyBugs = isAffected;
}

void GamePlayer::OnPlayerParticleAcceleratorUpdated(bool isAffected) {
  isAffectedByParticleAccelerator = isAffected;
  if (!isAffected || isDead) return;
  if (IsLocalPlayer()) Toast("accelerator_disruption_message_local");
  else Toast("accelerator_disruption_message_other", name);
}

void GamePlayer::OnPlayerEmoted(int32_t emoteId) {
  if (hasInitialized && !isDead) lastEmoteId = emoteId;
}

void GamePlayer::OnPlayerBlinded(float duration) { lastBlindDuration = duration; }

void GamePlayer::OnFishingStateUpdated(bool fishing, const engine::Vector3& rodPosition, uint64_t castedAt) {
  isFishing = fishing;
  fishingRodPosition = rodPosition;
  fishingRodCastedAt = castedAt;
  if (IsLocalPlayer())
    if (auto* input = InputService::Instance()) input->SetBlockDanceWheel(fishing);
  GamePlayerFishStateUpdatedEvent e;
  e.player = this;
  e.isFishing = fishing;
  Raise(e);
}

void GamePlayer::OnFishingDataUpdated(bool loading, int32_t experience, int32_t credits,
                                      const std::vector<uint8_t>& inventory, const std::vector<uint8_t>& equipped,
                                      const std::vector<uint8_t>& collection) {
  isLoadingFishingData = loading;
  fishingExperience = experience;
  fishingLevel = FishingLevelFor(experience);
  fishingCredits = credits;
  // A malformed payload keeps what the player had; the others still apply.
  auto read = [](const char* what, auto&& apply) {
    try {
      apply();
    } catch (const std::exception& ex) {
      Logger::Error("Unable to read fishing {0}: {1}", std::string(what), std::string(ex.what()));
    }
  };
  read("inventory", [&] {
    if (inventory.empty()) fishingInventory.Clear();
    else fishingInventory = MatchPayloadCodec::DecodeFishingInventory(inventory);
  });
  read("equipment", [&] {
    if (equipped.empty()) fishingEquipped.clear();
    else fishingEquipped = MatchPayloadCodec::DecodeFishingEquipped(equipped);
  });
  read("collection", [&] {
    if (collection.empty()) fishingCollection.clear();
    else fishingCollection = MatchPayloadCodec::DecodeFishingCollection(collection);
  });
  if (IsLocalPlayer()) {
    LocalPlayerFishingUpdatedEvent e;
    e.fishingLevel = fishingLevel;
    e.fishingExperience = fishingExperience;
    e.fishingCredits = fishingCredits;
    e.fishingInventory = &fishingInventory;
    e.fishingEquipped = &fishingEquipped;
    e.fishingCollection = &fishingCollection;
    Raise(e);
  }
}

void GamePlayer::OnFishBaited(uint8_t fishId, float weight) {
  baitedFishId = fishId;
  baitedFishWeight = weight;
  if (fishId == 0) return;
  GamePlayerFishBaitedEvent e;
  e.player = this;
  e.fishId = fishId;
  e.fishWeight = weight;
  Raise(e);
}

void GamePlayer::OnFishHooked(uint8_t fishId, float weight, uint64_t expiresAt) {
  baitedFishId = 0;
  baitedFishWeight = 0;
  baitedFishExpiresAt = 0;
  hookedFishId = fishId;
  hookedFishWeight = weight;
  hookedFishExpiresAt = expiresAt;
  if (fishId == 0) return;
  GamePlayerFishHookedEvent e;
  e.player = this;
  e.fishId = fishId;
  e.fishWeight = weight;
  e.expiresAt = expiresAt;
  Raise(e);
}

void GamePlayer::OnFishCaught(uint8_t fishId, float weight) {
  baitedFishId = hookedFishId = 0;
  baitedFishWeight = hookedFishWeight = 0;
  baitedFishExpiresAt = hookedFishExpiresAt = 0;
  GamePlayerFishCaughtEvent e;
  e.player = this;
  e.fishId = fishId;
  e.fishWeight = weight;
  Raise(e);
}

void GamePlayer::OnQuestUpdated(int32_t questId, int32_t value, int32_t required, bool isCompleted, bool hasClaimed) {
  LocalPlayerQuestUpdatedEvent e{{}, questId, value, required, isCompleted, hasClaimed};
  Raise(e);
}

bool GamePlayer::SendAuthorizationKey() {
  auto* users = UserService::Instance();
  if (!users || !users->IsLoggedIn()) return false;
  return networkObject.Send("AuthWithKey", users->GetUserKey());
}

bool GamePlayer::SendPlayerConfig() {
  using E = BaseCharacterEquipment;
  auto slot = [this](DataCosmeticType type, int32_t fallback) {
    auto it = bodyEquippment.find(type);
    return it != bodyEquippment.end() && it->second ? it->second->id : fallback;
  };
  auto* users = UserService::Instance();
  std::string userName = users ? users->GetUserName() : name;
  return networkObject.Send("UpdateConfig", userName, colorId, static_cast<uint8_t>(bodyGender),
                            static_cast<uint8_t>(slot(DataCosmeticType::Skin, E::DEFAULT_SKIN_ID)), slot(DataCosmeticType::Hair, E::DEFAULT_MALE_HAIR_ID),
                            slot(DataCosmeticType::Hat, E::DEFAULT_HAT_ID), slot(DataCosmeticType::Torso, E::DEFAULT_TORSO_ID),
                            slot(DataCosmeticType::Pants, E::DEFAULT_PANTS_ID), slot(DataCosmeticType::Shoes, E::DEFAULT_SHOES_ID),
                            slot(DataCosmeticType::Backpack, E::DEFAULT_BACK_ID), slot(DataCosmeticType::Face, E::DEFAULT_FACE_ID),
                            slot(DataCosmeticType::Mouth, E::DEFAULT_MOUTH_ID), slot(DataCosmeticType::Eyes, E::DEFAULT_EYES_ID),
                            slot(DataCosmeticType::Lips, E::DEFAULT_LIPS_ID), slot(DataCosmeticType::Eyebrows, E::DEFAULT_EYEBROW_ID), petId);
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
  apply(&GamePlayer::OnInputUnstickPlayer);
  apply(&GamePlayer::OnInputEmote);
  apply(&GamePlayer::OnFishBuyItem);
  apply(&GamePlayer::OnSellFishingItems);
  apply(&GamePlayer::OnFishingItemEquip);
  apply(&GamePlayer::OnReleaseFish);
  apply(&GamePlayer::OnClaimQuestRewards);
  apply(&GamePlayer::OnUserUpdated);
  apply(&GamePlayer::OnCosmeticEquipped);
  apply(&GamePlayer::OnOutfitEquipped);
  apply(&GamePlayer::OnPetUpdated);
  apply(&GamePlayer::OnEmotesUpdated);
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

void GamePlayer::OnInputUnstickPlayer(const OnUnstickPlayerEvent& e) {
  if (IsLocalPlayer()) networkObject.Send("UnstickPlayer", e.playerId);
}
void GamePlayer::OnInputEmote(const InputEmoteDanceTrigger& e) {
  if (!IsLocalPlayer() || isDead || isAffectedByStickyBugs || isFishing) return;
  if (e.emoteDanceIndex < 0 || static_cast<size_t>(e.emoteDanceIndex) >= emotesIds.size()) return;
  int32_t emote = emotesIds[static_cast<size_t>(e.emoteDanceIndex)];
  if (emote != -1) networkObject.Send("PerformEmote", emote);
}
void GamePlayer::OnFishBuyItem(const GamePlayerFishBuyItem& e) {
  if (!IsLocalPlayer()) return;
  for (const auto& [item, quantity] : e.itemToBuy) networkObject.Send("BuyFishingItem", item, quantity);
}
void GamePlayer::OnSellFishingItems(const GamePlayerSellFishingItems& e) {
  if (!IsLocalPlayer() || !e.itemsToSell) return;
  const auto items = *e.itemsToSell;  // a listener may change the list meanwhile
  for (const auto& item : items) networkObject.Send("SellFishingItem", item.itemId, item.weight, item.quantity);
}
void GamePlayer::OnFishingItemEquip(const GamePlayerFishingItemEquipEvent& e) {
  if (IsLocalPlayer()) networkObject.Send("EquipFishingItem", e.itemToEquip);
}
void GamePlayer::OnReleaseFish(const GamePlayerReleaseFishEvent& e) {
  if (IsLocalPlayer()) networkObject.Send("ReleaseFish", e.id, e.weight);
}
void GamePlayer::OnClaimQuestRewards(const GamePlayerClaimQuestRewardsEvent& e) {
  if (IsLocalPlayer()) networkObject.Send("ClaimQuestRewards", e.questId);
}

void GamePlayer::OnUserUpdated(const UserUpdatedEvent& e) {
  if (!IsLocalPlayer() || !e.user) return;
  if (e.user->friend_code == lastUsername) return;
  lastUsername = e.user->friend_code;
  SendPlayerConfig();
}
void GamePlayer::OnCosmeticEquipped(const LocalPlayerCosmeticEquippedEvent& e) {
  if (!IsLocalPlayer()) return;
  bodyGender = e.gender;
  auto* data = DataService::Instance();
  if (auto cosmetic = data ? data->GetCosmeticById(e.id) : nullptr)
    if (auto it = bodyEquippment.find(cosmetic->type); it != bodyEquippment.end()) it->second = cosmetic;
  SendPlayerConfig();
}
void GamePlayer::OnOutfitEquipped(const LocalPlayerOutfitEquippedEvent& e) {
  if (!IsLocalPlayer()) return;
  for (const auto& cosmetic : e.outfit)
    if (cosmetic)
      if (auto it = bodyEquippment.find(cosmetic->type); it != bodyEquippment.end()) it->second = cosmetic;
  SendPlayerConfig();
}
void GamePlayer::OnPetUpdated(const LocalPlayerPetUpdatedEvent& e) {
  if (!IsLocalPlayer()) return;
  int32_t before = petId;
  SetPlayerPet(e.petId);
  if (petId != before) SendPlayerConfig();
}
void GamePlayer::OnEmotesUpdated(const LocalPlayerEmotesUpdatedEvent& e) {
  if (!IsLocalPlayer()) return;
  SetPlayerEmotes(&e.emotesIds);
  SavePlayerEquipment();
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
