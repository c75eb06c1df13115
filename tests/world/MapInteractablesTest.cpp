#include <gtest/gtest.h>

#include <vector>

#include "characters/BaseCharacterEquipment.h"
#include "core/EventManager.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "world/InteractableActor.h"
#include "world/MapInteractableMurder.h"
#include "world/MapInteractableStickyBugs.h"
#include "world/OnUnstickPlayerEvent.h"
#include "world/WorldTemplates.h"

namespace {

struct Unsticks {
  std::vector<int> ids;
  void On(const OnUnstickPlayerEvent& e) { ids.push_back(e.playerId); }
};

TEST(MapInteractableStickyBugs, AFullHoldRaisesOneEventAndReleaseStartsOver) {
  engine::Engine e;
  WorldTemplates::Register(e);
  Unsticks heard;
  EventManager::Instance()->AddListener(&heard, &Unsticks::On);
  auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
  auto* stuck = e.CreateObject("Stuck");
  auto* bugs = e.Instantiate<MapInteractableStickyBugs>(WorldTemplates::kInteractableStickyBugs, &stuck->GetTransform());
  ASSERT_NE(bugs, nullptr);
  bugs->playerId = 5;

  bugs->Init();
  bugs->Enable();
  EXPECT_FALSE(bugs->IsOn()) << "no body, no set-up, nothing to enable";

  bugs->body = stuck->AddComponent<BaseCharacterEquipment>();
  bugs->Init();
  bugs->Enable();
  ASSERT_TRUE(bugs->IsOn());
  EXPECT_TRUE(bugs->ContainsActor(*actor));

  // Holding for 4.9 s and letting go empties the ring; 5 s of continuous holding frees the
  // player once and disables the target.
  auto holdFor = [&](int frames, float dt) {
    bugs->OnHoldAction(*actor);
    for (int i = 0; i < frames; ++i) e.Step(dt);
  };
  holdFor(49, 0.1f);
  EXPECT_TRUE(heard.ids.empty()) << "4.9 s is not enough";
  EXPECT_NEAR(bugs->HoldProgress(), 0.98f, 1e-3f);
  bugs->OnExitAction(*actor);
  EXPECT_FLOAT_EQ(bugs->HoldProgress(), 0.0f);
  e.Step(1.0f);
  EXPECT_TRUE(heard.ids.empty()) << "released: the time no longer counts";

  holdFor(19, 0.25f);
  EXPECT_TRUE(heard.ids.empty()) << "4.75 s";
  holdFor(1, 0.25f);
  EXPECT_EQ(heard.ids, std::vector<int>{5});
  EXPECT_FALSE(bugs->IsOn()) << "a full hold disables the target";
  EXPECT_FLOAT_EQ(bugs->HoldProgress(), 0.0f);
  holdFor(30, 0.25f);
  EXPECT_EQ(heard.ids.size(), 1u) << "once per hold";

  bugs->Enable();
  ASSERT_TRUE(bugs->IsOn());
  holdFor(10, 0.25f);
  bugs->Disable();
  EXPECT_FLOAT_EQ(bugs->HoldProgress(), 0.0f) << "disabling resets the progress";
  bugs->Enable();
  holdFor(1, 0.25f);
  EXPECT_NEAR(bugs->HoldProgress(), 0.05f, 1e-4f);
  bugs->OnExitAction(*actor);
  bugs->Disable();
  EXPECT_FALSE(bugs->IsOn());
  EXPECT_FALSE(bugs->GetGameObject().ActiveSelf());
  holdFor(40, 0.25f);
  EXPECT_EQ(heard.ids.size(), 1u) << "a disabled target frees nobody";
  EXPECT_FALSE(bugs->ContainsActor(*actor));
  EventManager::Instance()->RemoveListener(&heard, &Unsticks::On);
}

TEST(MapInteractableMurder, RangeFromTheRunnerAndEnableDisable) {
  engine::Engine e;
  WorldTemplates::Register(e);
  auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
  runner->NetworkStart();
  runner->settings.murderDistance = 2;
  auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
  auto* victim = e.CreateObject("Victim");
  victim->GetTransform().SetPosition({10, 0, 10});
  auto* target = e.Instantiate<MapInteractableMurder>(WorldTemplates::kInteractableMurder, &victim->GetTransform());
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->type, InteractableType::MurderPlayer);
  target->Init();
  EXPECT_FLOAT_EQ(target->customRangeActive, 2.0f);
  EXPECT_TRUE(target->allowCustomRangeActive);
  EXPECT_FALSE(target->HasBodyEquipment());
  target->SetBodyEquipment(victim->AddComponent<BaseCharacterEquipment>());
  EXPECT_TRUE(target->HasBodyEquipment());

  struct Case {
    engine::Vector3 at;
    bool inside;
  };
  // Squared 3D distance against the murder distance squared: exactly at it counts, height counts.
  const Case cases[] = {{{10, 0, 12}, true}, {{10, 5, 11.9f}, false}, {{11.2f, 1.6f, 10}, true}, {{12.1f, 0, 10}, false}};
  for (const Case& c : cases) {
    actor->GetTransform().SetPosition(c.at);
    EXPECT_EQ(target->ContainsActor(*actor), c.inside) << c.at.x << "," << c.at.y << "," << c.at.z;
  }

  actor->GetTransform().SetPosition({10, 0, 11});
  target->SetHighlighted(true);
  target->Disable();
  EXPECT_FALSE(target->IsOn());
  EXPECT_FALSE(target->IsHighlighted());
  EXPECT_FALSE(target->Enabled());
  EXPECT_FALSE(target->GetGameObject().ActiveSelf());
  EXPECT_FALSE(target->ContainsActor(*actor));

  // Enabling refreshes the range from the match.
  runner->settings.murderDistance = 1;
  target->SetMurderDistance(0.5f);
  EXPECT_FLOAT_EQ(target->Range(), 0.5f) << "the capsule";
  target->Enable();
  EXPECT_TRUE(target->IsOn());
  EXPECT_TRUE(target->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(target->customRangeActive, 1.0f);
  EXPECT_TRUE(target->ContainsActor(*actor)) << "exactly at the distance";
  runner->settings.murderDistance = 3;
  target->Enable();
  EXPECT_FLOAT_EQ(target->customRangeActive, 1.0f) << "enabling an enabled one changes nothing";
  target->SetMurderDistance(-4.0f);
  EXPECT_FLOAT_EQ(target->Range(), 0.0f);
}

}  // namespace
