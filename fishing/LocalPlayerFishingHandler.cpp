#include "fishing/LocalPlayerFishingHandler.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/TimeManager.h"
#include "core/data/DataService.h"
#include "characters/CharacterBody.h"
#include "fishing/LocalMapLake.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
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
  }
}

LocalPlayerFishingHandler::~LocalPlayerFishingHandler() {
  *alive_ = false;
  if (auto* hook = hook_.Get()) hook->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
  if (Singleton<EventManager>::HasInstance())
    if (auto* events = EventManager::Instance()) {
      events->RemoveListener(this, &LocalPlayerFishingHandler::OnFishLost);
      events->RemoveListener(this, &LocalPlayerFishingHandler::OnPlayerGone);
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
    catchRunning_ = false;
    lossLeft_ = 0;
    fishingDelay = 0;
    isFishingRodTriggered = false;
    holdSeconds_ = 0;
    return;
  }
  const float dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
  if (auto* rod = rod_.Get()) {
    rod->GetTransform().SetLocalPosition(kRodOffset);
    if (auto* line = rod->GetTransform().Find("Line")) {
      line->GetGameObject().SetActive(rodOut_);
      if (rodOut_) line->SetPosition(player_.fishingRodPosition);
    }
  }
  if (caughtFish_) {
    caughtFishLeft_ -= dt;
    if (caughtFishLeft_ <= 0) DropFish();
  }
  fishingDelay = std::max(0.0f, fishingDelay - dt);
  lossLeft_ = std::max(0.0f, lossLeft_ - dt);
  if (isFishingRodTriggered) holdSeconds_ += dt;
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

void LocalPlayerFishingHandler::OnPlayerFishingUpdated() { rodOut_ = player_.isFishing; }

void LocalPlayerFishingHandler::OnPlayerInventoryUpdated() {
  if (InFishingMode()) BuildRod();
}

void LocalPlayerFishingHandler::OnFishBaited() { lastReaction_ = Reaction::Bite; }

void LocalPlayerFishingHandler::OnFishHooked() {
  lastReaction_ = Reaction::Hook;
  for (auto* lake : Lakes()) lake->SetHookedFish(&player_);
}

void LocalPlayerFishingHandler::OnFishCaught(uint8_t fishId, float weight) {
  lastReaction_ = Reaction::Catch;
  catchRunning_ = true;
  rodOut_ = false;
  for (auto* lake : Lakes()) lake->ReleasePlayerFish(&player_, true);
  DestroyObject(caughtFish_);
  engine::GameObject* fish = engine::GameObject::Create("CaughtFish", &PlayerTransform());
  fish->GetTransform().SetLocalPosition(kHeldFishOffset);
  auto* shape = fish->AddComponent<render::MeshRenderer>();
  shape->shape = render::MeshRenderer::Shape::Sphere;
  shape->size = {0.6f, 0.25f, 0.3f};
  caughtFish_ = fish;
  caughtFishLeft_ = CAUGHT_FISH_SECONDS;
  if (player_.IsLocalPlayer()) ShowCatchPopup(fishId, weight);
}

void LocalPlayerFishingHandler::ShowCatchPopup(uint8_t fishId, float weight) const {
  auto* data = DataService::Instance();
  auto item = data ? data->GetFishingItemById(fishId) : nullptr;
  if (!item) {
    Logger::Error("Unable to find data for fish: {0}", fishId);
    return;
  }
  PopupFishCaughtEvent e;
  e.popupType = PopupType::FishCaught;
  e.fish = item;
  e.fishWeight = weight;
  auto known = player_.fishingCollection.find(fishId);
  e.isNew = known == player_.fishingCollection.end();
  e.highestWeight = e.isNew ? weight : std::max(known->second.highestWeight, weight);
  RaiseEvent(e);
}

void LocalPlayerFishingHandler::SetAnimationCallback(LocalPlayerAnimationHook* hook) {
  if (!hook) return;
  if (auto* old = hook_.Get(); old && old != hook) old->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
  hook_ = hook;
  if (hook->onCaughtFishAnimationEnd.IsSubscribed(this)) return;
  std::weak_ptr<bool> alive = alive_;
  hook->onCaughtFishAnimationEnd.Subscribe(this, [this, alive] {
    if (auto flag = alive.lock(); flag && *flag) catchRunning_ = false;
  });
}

void LocalPlayerFishingHandler::UnSetAnimationCallback(LocalPlayerAnimationHook* hook) {
  if (!hook) return;
  hook->onCaughtFishAnimationEnd.Unsubscribe(static_cast<const void*>(this));
  if (hook_.Get() == hook) hook_.Reset();
}

void LocalPlayerFishingHandler::OnFishingButtonPressed() {
  if (!player_.IsLocalPlayer() || !InFishingMode()) return;
  isFishingRodTriggered = true;
  holdSeconds_ = 0;
}

void LocalPlayerFishingHandler::OnFishingButtonReleased() {
  const bool wasHeld = isFishingRodTriggered;
  const float hold = holdSeconds_;
  isFishingRodTriggered = false;
  holdSeconds_ = 0;
  if (!wasHeld || !player_.IsLocalPlayer() || !InFishingMode()) return;
  if (IsRunningCustomState() || fishingDelay > 0) return;
  if (!player_.isFishing) {
    engine::Transform& t = PlayerTransform();
    player_.networkObject.Send("CastFishingRod", CastTarget(t.Position(), t.Forward(), hold));
  } else if (player_.hookedFishId == 0) {
    player_.networkObject.Send("PullFishingRod");
  }
}

void LocalPlayerFishingHandler::OnFishLost(const GamePlayerFishLostEvent& e) {
  if (e.player != &player_) return;
  lastReaction_ = Reaction::Loss;
  lossLeft_ = FISH_LOST_SECONDS;
  fishingDelay = std::max(fishingDelay, FISH_LOST_SECONDS);
  for (auto* lake : Lakes()) lake->ReleasePlayerFish(&player_, false);
}

void LocalPlayerFishingHandler::OnPlayerGone(const GamePlayerGoneEvent& e) {
  if (e.player != &player_) return;
  for (auto* lake : Lakes()) lake->ReleasePlayerFish(&player_, false);
  RemoveRodAndFish();
}

void LocalPlayerFishingHandler::BuildRod() {
  auto equipped = player_.fishingEquipped.find(DataFishingType::Rod);
  const uint8_t id = equipped != player_.fishingEquipped.end() ? equipped->second : 0;
  if (rod_ && id == rodItemId_) return;
  DestroyObject(rod_);
  rodItemId_ = 0;
  if (id == 0) return;
  auto* data = DataService::Instance();
  auto item = data ? data->GetFishingItemById(id) : nullptr;
  if (!item || item->type != DataFishingType::Rod) {
    Logger::Error("Unable to find fishing rod: {0}", id);
    return;
  }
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

void LocalPlayerFishingHandler::DropFish() {
  DestroyObject(caughtFish_);
  catchRunning_ = false;
}
