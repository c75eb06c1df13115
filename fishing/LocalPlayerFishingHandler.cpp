#include "fishing/LocalPlayerFishingHandler.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "characters/CharacterBody.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/HUDFishingStrengthMeter.h"
#include "fishing/LocalMapLake.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "ui/PopupMessageService.h"
#include "ui/PopupRequests.h"
#include "world/LocalPlayerAnimationHook.h"

namespace {

const engine::Vector3 kRodOffset{0.4f, 1.0f, 0.3f};
const engine::Vector3 kHeldFishOffset{0.0f, 1.6f, 0.6f};

std::vector<LocalMapLake*> Lakes() {
  auto* e = engine::Engine::CurrentOrNull();
  return e ? e->FindObjectsOfType<LocalMapLake>() : std::vector<LocalMapLake*>{};
}

void DestroyObject(engine::Ref<engine::GameObject>& ref) {
  if (auto* go = ref.Get(); go && engine::Engine::HasCurrent()) engine::Destroy(go);
  ref.Reset();
}

}  // namespace

LocalPlayerFishingHandler::LocalPlayerFishingHandler(GamePlayer& player) : player_(player) {
  if (auto* events = EventManager::Instance()) {
    events->AddListener(this, &LocalPlayerFishingHandler::OnFishLost);
    events->AddListener(this, &LocalPlayerFishingHandler::OnPlayerGone);
    events->AddListener(this, &LocalPlayerFishingHandler::OnButtonPressed);
    events->AddListener(this, &LocalPlayerFishingHandler::OnButtonReleased);
  }
}

float LocalPlayerFishingHandler::Now() {
  auto* e = engine::Engine::CurrentOrNull();
  return e ? e->GetTime().GameTime() : 0.0f;
}

bool LocalPlayerFishingHandler::IsRunningCustomState() const { return Now() < runningCustomStateExpiresAt_; }

LocalPlayerFishingHandler::~LocalPlayerFishingHandler() {
  *alive_ = false;
  if (auto* hook = hook_.Get()) hook->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
  if (Singleton<EventManager>::HasInstance())
    if (auto* events = EventManager::Instance()) {
      events->RemoveListener(this, &LocalPlayerFishingHandler::OnFishLost);
      events->RemoveListener(this, &LocalPlayerFishingHandler::OnPlayerGone);
      events->RemoveListener(this, &LocalPlayerFishingHandler::OnButtonPressed);
      events->RemoveListener(this, &LocalPlayerFishingHandler::OnButtonReleased);
    }
  RemoveRodAndFish();
}

engine::Vector3 LocalPlayerFishingHandler::CastTarget(const engine::Vector3& position, const engine::Vector3& forward,
                                                       float holdSeconds) {
  // A NaN hold counts as the shortest cast.
  float hold = std::isnan(holdSeconds) ? MIN_CAST_HOLD : std::clamp(holdSeconds, MIN_CAST_HOLD, MAX_CAST_HOLD);
  return position + forward * (CAST_DISTANCE * hold);
}

bool LocalPlayerFishingHandler::InFishingMode() const {
  auto* runner = GameRunner::Current();
  return runner && runner->Mode() == GameMode::Fishing;
}

engine::Transform& LocalPlayerFishingHandler::PlayerTransform() const {
  if (auto* t = player_.MainTransform()) return *t;
  return player_.GetTransform();
}

void LocalPlayerFishingHandler::FrameStep(float deltaTime) {
  if (!InFishingMode()) {
    RemoveRodAndFish();
    return;
  }
  auto* rod = rod_.Get();
  if (!rod) return;
  const float dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
  rod->GetTransform().SetLocalPosition(kRodOffset);
  if (auto* line = rod->GetTransform().Find("Line")) {
    line->GetGameObject().SetActive(rodOut_);
    if (rodOut_) line->SetPosition(player_.fishingRodPosition);
  }
  if (caughtFish_) {
    caughtFishLeft_ -= dt;
    if (caughtFishLeft_ <= 0) DestroyObject(caughtFish_);
  }
  if (!player_.IsLocalPlayer()) return;
  fishingDelay -= dt;
}

void LocalPlayerFishingHandler::OnPlayerConfigUpdated() {
  if (!InFishingMode()) return;
  auto* time = TimeManager::Instance();
  if (!time) return;
  std::weak_ptr<bool> alive = alive_;
  time->Defer([this, alive] {
    auto flag = alive.lock();
    if (!flag || !*flag || !InFishingMode()) return;
    if (auto* body = player_.bodyCharacter.Get()) body->SetPlayerLocomotionByMode(GameMode::Fishing);
    if (!rod_) BuildRod();
  });
}

void LocalPlayerFishingHandler::OnPlayerFishingUpdated() {
  rodOut_ = player_.isFishing;
  if (player_.isFishing || IsRunningCustomState()) return;
  // The server ended the fishing with a fish on the hook.
  if (player_.IsLocalPlayer() && player_.hookedFishId != 0)
    if (auto* messages = PopupMessageService::Instance()) messages->ShowMessage("The fish got away!");
}

void LocalPlayerFishingHandler::OnPlayerInventoryUpdated() {
  if (InFishingMode()) BuildRod();
}

void LocalPlayerFishingHandler::OnFishBaited() { lastReaction_ = Reaction::Bite; }

void LocalPlayerFishingHandler::OnFishHooked() {
  lastReaction_ = Reaction::Hook;
  for (auto* lake : Lakes()) lake->SetHookedFish(&player_);
}

void LocalPlayerFishingHandler::OnFishCaught(uint8_t fishId, float weight) {
  if (!player_.isFishing) return;
  lastReaction_ = Reaction::Catch;
  fishingDelay = CAUGHT_FISH_DELAY;
  runningCustomStateExpiresAt_ = Now() + CAUGHT_FISH_STATE_DURATION;
  auto* data = DataService::Instance();
  auto item = data ? data->GetFishingItemById(fishId) : nullptr;
  if (!item) {
    Logger::Error("Fail to load caught fish");
    return;
  }
  for (auto* lake : Lakes()) lake->ReleasePlayerFish(&player_, true);
  if (!caughtFish_) {
    engine::GameObject* fish = engine::GameObject::Create("CaughtFish", &PlayerTransform());
    fish->GetTransform().SetLocalPosition(kHeldFishOffset);
    auto* shape = fish->AddComponent<render::MeshRenderer>();
    shape->shape = render::MeshRenderer::Shape::Sphere;
    shape->size = {0.6f, 0.25f, 0.3f};
    caughtFish_ = fish;
    caughtFishLeft_ = CAUGHT_FISH_SECONDS;
  }
  if (player_.IsLocalPlayer()) ShowCatchPopup(fishId, weight);
}

void LocalPlayerFishingHandler::ShowCatchPopup(uint8_t fishId, float weight) const {
  auto* data = DataService::Instance();
  auto item = data ? data->GetFishingItemById(fishId) : nullptr;
  if (!item) return;
  PopupFishCaughtEvent e;
  e.popupType = PopupType::FishCaught;
  e.fish = item;
  e.fishWeight = weight;
  // The record before this catch; the next fishing data carry the new one.
  auto known = player_.fishingCollection.find(fishId);
  e.highestWeight = known == player_.fishingCollection.end() ? 0.0f : known->second.highestWeight;
  e.isNew = e.highestWeight <= 0;
  auto* time = TimeManager::Instance();
  if (!time) return;
  std::weak_ptr<bool> alive = alive_;
  time->Delay([alive, e] {
    if (auto flag = alive.lock(); flag && *flag) RaiseEvent(e);
  }, CATCH_POPUP_DELAY);
}

void LocalPlayerFishingHandler::SetAnimationCallback(LocalPlayerAnimationHook* hook) {
  if (!hook) return;
  if (auto* old = hook_.Get(); old && old != hook) old->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
  hook_ = hook;
  if (hook->onCaughtFishAnimationEnd.IsSubscribed(this)) return;
  std::weak_ptr<bool> alive = alive_;
  hook->onCaughtFishAnimationEnd.Subscribe(this, [this, alive] {
    if (auto flag = alive.lock(); flag && *flag) {
      DestroyObject(caughtFish_);
      runningCustomStateExpiresAt_ = 0;
    }
  });
}

void LocalPlayerFishingHandler::UnSetAnimationCallback(LocalPlayerAnimationHook* hook) {
  if (!hook) return;
  hook->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
  if (hook_.Get() == hook) hook_.Reset();
}

void LocalPlayerFishingHandler::OnFishingButtonPressed() {
  if (!player_.IsLocalPlayer() || fishingDelay > 0 || player_.isFishing) return;
  interactHeldAt_ = Now();
  if (auto* meter = HUDFishingStrengthMeter::Find()) meter->Show(false);
}

void LocalPlayerFishingHandler::OnFishingButtonReleased() {
  if (!player_.IsLocalPlayer() || fishingDelay > 0) return;
  if (!player_.isFishing) {
    engine::Transform& t = PlayerTransform();
    player_.networkObject.Send("CastFishingRod", CastTarget(t.Position(), t.Forward(), Now() - interactHeldAt_));
  } else if (player_.hookedFishId == 0) {
    player_.networkObject.Send("PullFishingRod");
  }
}

void LocalPlayerFishingHandler::OnFishLost(const GamePlayerFishLostEvent& e) {
  if (!e.player || e.player->id != player_.id || !player_.isFishing) return;
  lastReaction_ = Reaction::Loss;
  runningCustomStateExpiresAt_ = Now() + LOST_FISH_STATE_DURATION;
  fishingDelay = LOST_FISH_DELAY;
  for (auto* lake : Lakes()) lake->ReleasePlayerFish(&player_, false);
}

void LocalPlayerFishingHandler::OnPlayerGone(const GamePlayerGoneEvent& e) {
  if (e.player != &player_) return;
  for (auto* lake : Lakes()) lake->ReleasePlayerFish(&player_, false);
  RemoveRodAndFish();
}

void LocalPlayerFishingHandler::BuildRod() {
  auto equipped = player_.fishingEquipped.find(DataFishingType::Rod);
  const uint8_t id = equipped != player_.fishingEquipped.end() ? equipped->second : DEFAULT_ROD_ID;
  if (rod_ && id == rodItemId_) return;
  auto* data = DataService::Instance();
  auto item = data ? data->GetFishingItemById(id) : nullptr;
  if (!item || item->type != DataFishingType::Rod) {
    Logger::Error("Fail to equip rod {0}!", id);
    return;
  }
  DestroyObject(rod_);
  rodItemId_ = 0;
  engine::GameObject* rod = engine::GameObject::Create("FishingRod", &PlayerTransform());
  rod->GetTransform().SetLocalPosition(kRodOffset);
  auto* stick = rod->AddComponent<render::MeshRenderer>();
  stick->shape = render::MeshRenderer::Shape::Cylinder;
  stick->size = {0.05f, 1.6f, 0.05f};
  engine::GameObject* line = engine::GameObject::Create("Line", &rod->GetTransform());
  auto* bobber = line->AddComponent<render::MeshRenderer>();
  bobber->shape = render::MeshRenderer::Shape::Sphere;
  bobber->size = {0.15f, 0.15f, 0.15f};
  line->SetActive(rodOut_);
  rod_ = rod;
  rodItemId_ = id;
}

void LocalPlayerFishingHandler::RemoveRodAndFish() {
  DestroyObject(rod_);
  DestroyObject(caughtFish_);
  rodItemId_ = 0;
}

