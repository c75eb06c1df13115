#include "world/WorldTemplates.h"

#include <functional>
#include <string_view>

#include "core/pools/PoolableObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "world/InteractableActor.h"
#include "world/InteractableActorRange.h"
#include "world/VisionRange.h"
#include "world/LocalMurderedBody.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/LocalPlayerMonsterSpacialSound.h"
#include "world/LocalPlayerVision.h"
#include "world/MapInteractableMurder.h"
#include "world/MapInteractableStickyBugs.h"
#include "world/PlayerStatusEffect.h"

namespace WorldTemplates {

namespace {

void RegisterOnce(engine::Engine& engine, const char* path, engine::Engine::TemplateBuilder builder) {
  if (!engine.HasTemplate(path)) engine.RegisterTemplate(path, std::move(builder));
}

}  // namespace

void Register(engine::Engine& engine) {
  static_assert(std::string_view(LocalPlayerEffectHandler::kStatusEffectTemplate) == kStatusEffect);
  RegisterOnce(engine, kVision, [](engine::GameObject& root) {
    engine::GameObject::Create("Vision", &root.GetTransform())->AddComponent<LocalPlayerVision>();
  });
  RegisterOnce(engine, kInteractableActor, [](engine::GameObject& root) {
    auto* go = engine::GameObject::Create("InteractableActor", &root.GetTransform());
    go->SetLayer(physics::layer::Player);
    auto* action = go->AddComponent<physics::CapsuleCollider>();
    action->radius = kActionRangeRadius;
    action->SetIsTrigger(true);
    auto* actor = go->AddComponent<InteractableActor>();
    actor->actionRangeCollider = action;
    auto* visionGo = engine::GameObject::Create("VisionRange", &go->GetTransform());
    visionGo->SetLayer(physics::layer::Player);
    auto* vision = visionGo->AddComponent<physics::CapsuleCollider>();
    vision->radius = VisionRange::kDefaultRadius;
    vision->SetIsTrigger(true);
    auto* range = visionGo->AddComponent<InteractableActorRange>();
    range->visionRangeCollider = vision;
    actor->visionRange = range;
  });
  RegisterOnce(engine, kMurderedBody, [](engine::GameObject& root) { root.AddComponent<LocalMurderedBody>(); });
  RegisterOnce(engine, kInteractableMurder, [](engine::GameObject& root) { root.AddComponent<MapInteractableMurder>(); });
  RegisterOnce(engine, kInteractableStickyBugs,
               [](engine::GameObject& root) { root.AddComponent<MapInteractableStickyBugs>(); });
  RegisterOnce(engine, kStatusEffect, [](engine::GameObject& root) { root.AddComponent<PlayerStatusEffect>(); });
  RegisterOnce(engine, kMonsterSpacialAudio,
               [](engine::GameObject& root) { root.AddComponent<LocalPlayerMonsterSpacialSound>(); });
  for (const char* path : {kStunEffect, kDeaccelerationEffect})
    RegisterOnce(engine, path, [](engine::GameObject& root) { root.AddComponent<PoolableObject>(); });
}

}  // namespace WorldTemplates
