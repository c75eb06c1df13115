#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "core/data/DataService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataCosmetic.h"
#include "core/pools/PoolableObject.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "world/AnimationEvent.h"
#include "world/InteractableActor.h"
#include "world/LocalMurderedBody.h"
#include "world/LocalPlayerAnimationHook.h"
#include "world/LocalPlayerFootsteps.h"
#include "world/LocalPlayerMonsterSpacialSound.h"
#include "world/LocalPlayerVision.h"
#include "world/SortableRenderer.h"
#include "world/WorldTemplates.h"

namespace {

TEST(AnimationEvent, UnsubscribingWhileFiringSkipsTheRemovedOnes) {
  AnimationEvent event;
  std::vector<int> calls;
  int owner = 0;
  AnimationEvent::Token second = 0;
  event.Subscribe(&owner, [&] {
    calls.push_back(1);
    event.Unsubscribe(second);
    event.Subscribe(nullptr, [&] { calls.push_back(9); });  // waits for the next firing
  });
  second = event.Subscribe(nullptr, [&] { calls.push_back(2); });
  EXPECT_EQ(event.Subscribe(nullptr, nullptr), 0u);
  event.Invoke();
  EXPECT_EQ(calls, std::vector<int>{1});
  event.Unsubscribe(static_cast<const void*>(&owner));
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 9}));
}

TEST(LocalPlayerFootsteps, HearsEachHookOnceUntilCleared) {
  engine::Engine e;
  auto* body = e.CreateObject("Body");
  auto* hook = body->AddComponent<LocalPlayerAnimationHook>();
  auto* other = e.CreateObject("Other")->AddComponent<LocalPlayerAnimationHook>();
  auto* steps = e.CreateObject("Feet")->AddComponent<LocalPlayerFootsteps>();
  auto* drawn = e.CreateObject("State(Predicted)");
  drawn->GetTransform().SetPosition({4, 0, 6});
  steps->playerTransform = &drawn->GetTransform();

  steps->AddAnimationComponent(hook);
  steps->AddAnimationComponent(hook);
  steps->AddAnimationComponent(other);
  steps->AddAnimationComponent(nullptr);
  hook->FootTouchesGround();
  other->FootTouchesGround();
  hook->CaughtFishAnimationEnd();
  EXPECT_EQ(steps->StepsHeard(), 2);
  const auto& played = AudioManager::Instance()->runningSources;
  ASSERT_EQ(played.size(), 2u);
  for (const auto& sound : played) {
    ASSERT_EQ(sound.name.size(), std::string("Sounds/FS/FS_Dirt01").size()) << sound.name;
    EXPECT_EQ(sound.name.rfind("Sounds/FS/FS_Dirt", 0), 0u) << sound.name;
    int n = std::stoi(sound.name.substr(sound.name.size() - 2));
    EXPECT_TRUE(n >= 1 && n <= 12) << sound.name;
    EXPECT_TRUE(sound.isPositional);
    EXPECT_NEAR(sound.audioSource->GetTransform().Position().x, 4.0f, 1e-4f) << "heard where the player is";
  }

  steps->currentBodyType = BodyTypes::Alien;
  steps->ClearAnimationComponent(hook);
  hook->FootTouchesGround();
  other->FootTouchesGround();
  EXPECT_EQ(steps->StepsHeard(), 3);
  EXPECT_EQ(steps->LastStepBodyType(), BodyTypes::Alien);

  engine::Destroy(&steps->GetGameObject());
  e.Step(0.02f);
  EXPECT_EQ(other->onFootTouchesGround.Count(), 0u) << "a destroyed listener leaves the hook";
}

TEST(WorldTemplates, BuildEveryPartOnce) {
  engine::Engine e;
  WorldTemplates::Register(e);
  WorldTemplates::Register(e);  // a second time changes nothing
  auto* parent = e.CreateObject("State(Predicted)");
  auto& at = parent->GetTransform();
  EXPECT_NE(e.Instantiate(WorldTemplates::kVision, &at)->GetComponentInChildren<LocalPlayerVision>(true), nullptr);
  EXPECT_NE(e.Instantiate(WorldTemplates::kInteractableActor, &at)->GetComponentInChildren<InteractableActor>(true),
            nullptr);
  EXPECT_NE(e.Instantiate<LocalMurderedBody>(WorldTemplates::kMurderedBody), nullptr);
  EXPECT_NE(e.Instantiate<LocalPlayerMonsterSpacialSound>(WorldTemplates::kMonsterSpacialAudio), nullptr);
  for (const char* pooled : {WorldTemplates::kStunEffect, WorldTemplates::kDeaccelerationEffect})
    EXPECT_NE(e.Instantiate<PoolableObject>(pooled, &at), nullptr) << pooled;
}

TEST(LocalMurderedBody, BuildsCorpseAndGhostInTheVictimsLook) {
  engine::Engine e;
  WorldTemplates::Register(e);
  CharacterTemplates::Register(e);
  DataService::Instance()->FetchGameData();  // the packaged catalogue
  auto* body = e.Instantiate<LocalMurderedBody>(WorldTemplates::kMurderedBody);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->type, InteractableType::BodyReport);
  CharacterBody::Outfit outfit{{DataCosmeticType::Hat, DataService::Instance()->GetCosmeticById(1001)}};
  body->playerId = 4;
  body->targetRotation = {0, 90, 0};
  body->SetBodyData(DataCosmeticGender::Female, engine::Color::Green(), outfit);
  body->Init();
  body->Init();  // rebuilding keeps one of each
  ASSERT_TRUE(body->Corpse() && body->Ghost());
  e.Step(0.02f);
  EXPECT_EQ(body->GetGameObject().GetComponentsInChildren<CharacterBody>(true).size(), 2u);
  EXPECT_EQ(body->Corpse()->CurrentType(), DataCosmeticGender::Female);
  EXPECT_EQ(body->Corpse()->GetCosmeticEquipped().at(DataCosmeticType::Hat)->id, 1001);
  EXPECT_FALSE(body->Corpse()->IsGhost());
  EXPECT_TRUE(body->Ghost()->IsGhost());
  EXPECT_EQ(body->Ghost()->GetCosmeticEquipped().at(DataCosmeticType::Hat)->id, 1001);
  EXPECT_NEAR(body->Corpse()->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
  auto* colour = body->Corpse()->GetGameObject().GetComponentInChildren<render::SpriteRenderer>();
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->color, engine::Color::Green());

  auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
  actor->GetTransform().SetPosition({3.9f, 0, 0});
  EXPECT_TRUE(body->ContainsActor(*actor));
  actor->GetTransform().SetPosition({4.1f, 0, 0});
  EXPECT_FALSE(body->ContainsActor(*actor));
}

TEST(SortableRenderer, OrdersByDepthKeepingEachRenderersOwnOrder) {
  engine::Engine e;
  auto* drawn = e.CreateObject("State(Predicted)");
  auto* sortable = drawn->AddComponent<SortableRenderer>();
  EXPECT_EQ(sortable->RendererCount(), 0u);
  auto add = [&](const char* name, int order) {
    auto* r = engine::GameObject::Create(name, &drawn->GetTransform())->AddComponent<render::SpriteRenderer>();
    r->sortingOrder = order;
    return r;
  };
  auto* shadow = add("Shadow", -1);
  auto* skin = add("Skin", 2);
  skin->GetGameObject().SetActive(false);
  sortable->MarkAsDirty();
  EXPECT_EQ(sortable->RendererCount(), 2u) << "inactive renderers count too";

  drawn->GetTransform().SetPosition({0, 0, 3});
  e.Step(0.02f);
  EXPECT_EQ(shadow->sortingOrder, -30 - 1);
  EXPECT_EQ(skin->sortingOrder, -30 + 2);

  auto* hat = add("Hat", 3);
  sortable->MarkAsDirty();
  EXPECT_EQ(sortable->RendererCount(), 3u);
  EXPECT_EQ(skin->sortingOrder, -28) << "re-collecting does not stack the depth";
  EXPECT_EQ(hat->sortingOrder, -27);
  engine::Destroy(&hat->GetGameObject());
  EXPECT_EQ(sortable->RendererCount(), 2u);
}

TEST(LocalPlayerMonsterSpacialSound, FollowsTheRunnersTurncloak) {
  engine::Engine e;
  auto* sound = e.CreateObject("Heartbeat")->AddComponent<LocalPlayerMonsterSpacialSound>();
  sound->Init();
  EXPECT_EQ(sound->Target(), nullptr) << "no runner";
  auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
  runner->NetworkStart();
  auto* crew = e.CreateObject("Crew")->AddComponent<GamePlayer>();
  crew->role = GamePlayerRole::Crewmate;
  auto* monster = e.CreateObject("Monster")->AddComponent<GamePlayer>();
  monster->role = GamePlayerRole::Turncloak;
  runner->data.players[1] = crew;
  runner->data.players[2] = monster;
  sound->Init();
  EXPECT_EQ(sound->Monster(), monster);
  ASSERT_NE(sound->Target(), nullptr);
  sound->Target()->SetPosition({5, 0, -7});
  e.Step(0.02f);
  EXPECT_NEAR(sound->GetTransform().Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(sound->GetTransform().Position().z, -7.0f, 1e-4f);
}

}  // namespace
