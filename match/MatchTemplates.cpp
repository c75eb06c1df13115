#include "match/MatchTemplates.h"

#include "characters/CharacterTemplates.h"
#include "match/GameClient.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/net/NetworkManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "characters/FadeableRenderer.h"
#include "world/MoveDirectionIndicator.h"
#include "world/GameLobbyManager.h"
#include "world/SortableRenderer.h"
#include "tasks/TaskTemplates.h"
#include "world/WorldMapTemplates.h"
#include "world/WorldTemplates.h"

namespace MatchTemplates {

void Register(engine::Engine& engine) {
  // The players' bodies and pets.
  CharacterTemplates::Register(engine);
  if (!engine.HasTemplate(GameClient::kNetworkManagerTemplate))
    engine.RegisterTemplate(GameClient::kNetworkManagerTemplate, [](engine::GameObject& root) {
      auto* m = root.AddComponent<net::NetworkManager>();
      m->SetTemplate(GameMapNetworkObject::kIdentity, kMap);
      m->SetTemplate(GamePlayerNetworkObject::kIdentity, kPlayer);
      m->SetTemplate(GameRunnerNetworkObject::kIdentity, kRunner);
    });
  if (!engine.HasTemplate(kMap))
    engine.RegisterTemplate(kMap, [](engine::GameObject& root) { root.AddComponent<GameMap>(); });
  if (!engine.HasTemplate(kPlayer))
    engine.RegisterTemplate(kPlayer, [](engine::GameObject& root) {
      auto child = [](const char* name, engine::Transform& parent) { return engine::GameObject::Create(name, &parent); };
      auto& t = root.GetTransform();
      auto* local = child("State(Local)", t);
      local->SetLayer(physics::layer::Player);
      local->AddComponent<physics::Rigidbody>();
      local->AddComponent<physics::CapsuleCollider>()->radius = kPlayerBodyRadius;
      auto* predicted = child("State(Predicted)", t);
      child("State(Server)", t);
      predicted->AddComponent<SortableRenderer>();
      predicted->AddComponent<FadeableRenderer>();
      child("CharacterBody", predicted->GetTransform())->SetActive(false);
      auto* feet = child("Feets", predicted->GetTransform());
      child("ColorHolder", feet->GetTransform())->AddComponent<render::SpriteRenderer>();
      child("MoveDirectionHolder", feet->GetTransform())->AddComponent<MoveDirectionIndicator>();
      child("Shadow", feet->GetTransform())->AddComponent<render::SpriteRenderer>();
      root.AddComponent<GamePlayer>();
    });
  WorldTemplates::Register(engine);
  WorldMapTemplates::Register(engine);
  TaskTemplates::Register(engine);
  if (!engine.HasTemplate(kRunner))
    engine.RegisterTemplate(kRunner, [](engine::GameObject& root) {
      root.AddComponent<GameRunner>();
      // The lobby decoration of the chosen map lives with the match.
      engine::GameObject::Create("LobbyManager", &root.GetTransform())->AddComponent<GameLobbyManager>();
    });
}

}  // namespace MatchTemplates
