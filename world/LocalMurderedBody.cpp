#include "world/LocalMurderedBody.h"

#include "core/EventManager.h"
#include "core/input/InputService.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "world/GroundDistance.h"
#include "world/InteractableActor.h"

namespace {
constexpr const char* kColorHolderName = "ColorHolder";
constexpr float kColorHolderSize = 0.9f;
}  // namespace

void LocalMurderedBody::SetBodyData(DataCosmeticGender gender, engine::Color color, const CharacterBody::Outfit& outfit) {
  gender_ = gender;
  color_ = color;
  outfit_ = outfit;
}

CharacterBody* LocalMurderedBody::BuildBody(const char* name, bool ghost) {
  if (engine::Transform* old = GetTransform().Find(name)) engine::Destroy(&old->GetGameObject());
  engine::GameObject* object = engine::GameObject::Create(name, &GetTransform());
  object->GetTransform().SetRotation(engine::Quaternion::Euler(targetRotation));
  auto* body = object->AddComponent<CharacterBody>();
  body->Init();
  body->SetGendreWithOutfit(gender_, outfit_);
  body->SetGhostState(ghost);
  // The victim's colour under the corpse, lying on the ground.
  if (!ghost) {
    auto* holder = engine::GameObject::Create(kColorHolderName, &object->GetTransform());
    holder->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = holder->AddComponent<render::SpriteRenderer>();
    sprite->color = color_;
    sprite->size = {kColorHolderSize, kColorHolderSize};
  }
  return body;
}

void LocalMurderedBody::Init() {
  if (!listening_)
    if (auto* events = EventManager::Instance()) {
      events->AddListener(this, &LocalMurderedBody::OnGameStateUpdated);
      events->AddListener(this, &LocalMurderedBody::OnRoundEnded);
      listening_ = true;
    }
  corpse_ = BuildBody(kCorpseName, false);
  ghost_ = BuildBody(kGhostName, true);
  initialized_ = true;
}

bool LocalMurderedBody::ContainsActor(const InteractableActor& actor) const {
  return GroundDistance(actor.GetTransform().Position(), GetTransform().Position()) <= kReportRange;
}

void LocalMurderedBody::OnTriggerAction(InteractableActor& actor) {
  (void)actor;
  if (InputService* input = InputService::Instance()) input->TriggerReportKey();
}

void LocalMurderedBody::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
  if (e.current == GameState::MeetingReport || e.current == GameState::MeetingEmergency) Remove();
}

void LocalMurderedBody::OnRoundEnded(const GameRoundEndedEvent&) { Remove(); }

void LocalMurderedBody::Remove() { engine::Destroy(&GetGameObject()); }

void LocalMurderedBody::OnDestroy() {
  if (listening_ && Singleton<EventManager>::HasInstance())
    if (auto* events = EventManager::Instance()) {
      events->RemoveListener(this, &LocalMurderedBody::OnGameStateUpdated);
      events->RemoveListener(this, &LocalMurderedBody::OnRoundEnded);
    }
  listening_ = false;
}
