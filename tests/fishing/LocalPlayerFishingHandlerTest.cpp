#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "fishing/LocalPlayerFishingHandler.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/PopupRequests.h"
#include "world/LocalPlayerAnimationHook.h"

namespace {

TEST(LocalPlayerFishingHandler, CastReachGrowsWithTheHoldWithinItsBounds) {
  struct Case {
    float hold;
    float reach;
  };
  const Case cases[] = {
      {0.0f, 1.2f}, {-3.0f, 1.2f}, {0.2f, 1.2f}, {0.5f, 3.0f}, {1.0f, 6.0f}, {4.0f, 6.0f},
      {std::numeric_limits<float>::infinity(), 6.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.2f},
  };
  const engine::Vector3 from{10, 0, -2};
  const engine::Vector3 forward{0, 0, 1};
  for (const Case& c : cases) {
    engine::Vector3 t = LocalPlayerFishingHandler::CastTarget(from, forward, c.hold);
    EXPECT_FLOAT_EQ(t.x, 10.0f) << c.hold;
    EXPECT_FLOAT_EQ(t.y, 0.0f) << c.hold;
    EXPECT_NEAR(t.z, -2.0f + c.reach, 1e-5f) << c.hold;
  }
}

std::shared_ptr<DataFishingItem> Item(uint8_t id, DataFishingType type) {
  auto item = std::make_shared<DataFishingItem>();
  item->id = id;
  item->type = type;
  return item;
}

struct FishingFixture : ::testing::Test {
  engine::Engine e;
  GameRunner* runner = nullptr;
  GamePlayer* player = nullptr;
  std::unique_ptr<LocalPlayerFishingHandler> handler;
  std::vector<std::string> sent;
  std::vector<engine::Vector3> casts;

  void SetUp() override {
    GameDataDocument doc;
    doc.fishingItems = {Item(1, DataFishingType::Rod), Item(3, DataFishingType::Fish), Item(37, DataFishingType::Backpack)};
    DataService::Instance()->TakeIn(doc);
    runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    e.Step(0.02f);
    runner->NetworkStart();
    runner->settings.mode = GameMode::Fishing;
    player = e.CreateObject("Player")->AddComponent<GamePlayer>();
    player->GetTransform().SetPosition({2, 0, 3});
    player->networkObject.Attach(12, true, {}, {});
    player->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
      sent.push_back(GamePlayerNetworkObject::Schema()->FindCall(id)->name);
      if (!args.empty()) casts.push_back(std::get<engine::Vector3>(args.at(0)));
      return true;
    });
    player->isOwner = true;
    handler = std::make_unique<LocalPlayerFishingHandler>(*player);
  }
  void TearDown() override { handler.reset(); }

  void Release(float hold) {
    handler->OnFishingButtonPressed();
    handler->FrameStep(hold);
    handler->OnFishingButtonReleased();
  }
};

TEST_F(FishingFixture, FrameStepKeepsRodAndFishOnlyInFishingMode) {
  handler->OnPlayerInventoryUpdated();
  ASSERT_TRUE(handler->HasFishingRodEquipped());
  EXPECT_EQ(handler->RodItemId(), 1);
  handler->OnFishCaught(3, 2.5f);
  EXPECT_TRUE(handler->HasCaughtFish());
  EXPECT_TRUE(handler->IsRunningCustomState());
  handler->FrameStep(4.9f);
  EXPECT_TRUE(handler->HasCaughtFish());
  handler->FrameStep(0.2f);
  EXPECT_FALSE(handler->HasCaughtFish()) << "dropped after 5 s";
  EXPECT_FALSE(handler->IsRunningCustomState());
  EXPECT_TRUE(handler->HasFishingRodEquipped());

  handler->fishingDelay = 1.0f;
  handler->FrameStep(0.4f);
  EXPECT_FLOAT_EQ(handler->fishingDelay, 0.6f);
  handler->FrameStep(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(handler->fishingDelay, 0.6f) << "a bad frame time counts nothing";

  handler->OnFishCaught(3, 1.0f);
  runner->settings.mode = GameMode::Core;
  handler->FrameStep(0.02f);
  EXPECT_FALSE(handler->HasFishingRodEquipped());
  EXPECT_FALSE(handler->HasCaughtFish());
  EXPECT_FALSE(handler->IsRunningCustomState());
  handler->OnPlayerInventoryUpdated();
  EXPECT_FALSE(handler->HasFishingRodEquipped()) << "no rod outside mode Fishing";

  runner->settings.mode = GameMode::Fishing;
  player->fishingEquipped[DataFishingType::Rod] = 37;  // not a rod
  engine::LogCapture log;
  handler->OnPlayerInventoryUpdated();
  EXPECT_FALSE(handler->HasFishingRodEquipped());
  EXPECT_TRUE(log.Contains("Unable to find fishing rod: 37"));
}

TEST_F(FishingFixture, AConfigurationRefreshesTheFishingLookAtTheEndOfTheFrame) {
  CharacterTemplates::Register(e);
  auto* body = engine::GameObject::Create("CharacterBody", &player->GetTransform())->AddComponent<CharacterBody>();
  body->Init();
  body->SetGendre(DataCosmeticGender::Male, false, false);
  player->bodyCharacter = body;
  auto fishingIdle = [body] {
    auto clip = body->GetAnimator()->OverrideClip("character_idle");
    return clip && clip->name == "Animations/Locomotion/Idle/character_idle_fishing";
  };
  handler->OnPlayerConfigUpdated();
  EXPECT_FALSE(handler->HasFishingRodEquipped()) << "not yet";
  e.Step(0.02f);
  EXPECT_TRUE(handler->HasFishingRodEquipped());
  EXPECT_TRUE(fishingIdle());

  handler->FrameStep(0.02f);
  runner->settings.mode = GameMode::Core;
  handler->FrameStep(0.02f);
  body->SetPlayerLocomotionByMode(GameMode::Core);
  handler->OnPlayerConfigUpdated();
  e.Step(0.02f);
  EXPECT_FALSE(handler->HasFishingRodEquipped()) << "outside mode Fishing nothing is refreshed";
  EXPECT_FALSE(fishingIdle());

  runner->settings.mode = GameMode::Fishing;
  handler->OnPlayerConfigUpdated();
  handler.reset();
  e.Step(0.02f);  // the deferred refresh of a gone handler does nothing
}

TEST_F(FishingFixture, ReleasingTheButtonCastsOrPullsOrWaits) {
  Release(0.5f);
  ASSERT_EQ(sent, std::vector<std::string>{"CastFishingRod"});
  EXPECT_NEAR(casts.at(0).x, 2, 1e-5f);
  EXPECT_NEAR(casts.at(0).z, 3 + 3.0f, 1e-5f) << "forward x 6 x 0.5 s";

  player->isFishing = true;
  Release(0.3f);
  player->hookedFishId = 4;
  Release(0.3f);  // the mini-game owns a hooked fish
  EXPECT_EQ(sent, (std::vector<std::string>{"CastFishingRod", "PullFishingRod"}));

  player->isFishing = false;
  player->hookedFishId = 0;
  GamePlayerFishLostEvent lost;
  lost.player = player;
  EventManager::Instance()->Trigger(lost);
  EXPECT_TRUE(handler->IsRunningCustomState());
  Release(0.3f);
  handler->OnFishingButtonReleased();  // a release without a press
  EXPECT_EQ(sent.size(), 2u) << "nothing during the loss reaction";
  handler->FrameStep(1.0f);
  EXPECT_FALSE(handler->IsRunningCustomState());

  runner->settings.mode = GameMode::Hangout;
  Release(0.3f);
  runner->settings.mode = GameMode::Fishing;
  player->isOwner = false;
  Release(0.3f);
  EXPECT_EQ(sent.size(), 2u) << "outside mode Fishing and for a remote player nothing goes out";
  player->isOwner = true;
  Release(0.3f);
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(FishingFixture, TheLocalPlayersCatchShowsThePopup) {
  std::vector<PopupFishCaughtEvent> shown;
  auto id = EventManager::Instance()->Subscribe<PopupFishCaughtEvent>([&](const PopupFishCaughtEvent& e) { shown.push_back(e); });
  handler->OnFishCaught(3, 2.5f);
  player->fishingCollection[3] = LocalPlayerFishingCollectionItem{3, 1, 4.0f};
  handler->OnFishCaught(3, 5.0f);
  handler->OnFishCaught(3, 1.0f);
  engine::LogCapture log;
  handler->OnFishCaught(99, 1.0f);
  EXPECT_TRUE(log.Contains("Unable to find data for fish: 99"));
  player->isOwner = false;
  handler->OnFishCaught(3, 1.0f);
  EventManager::Instance()->Unsubscribe<PopupFishCaughtEvent>(id);

  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].popupType, PopupType::FishCaught);
  ASSERT_TRUE(shown[0].fish);
  EXPECT_EQ(shown[0].fish->id, 3);
  struct Want {
    float weight, highest;
    bool isNew;
  };
  const Want want[] = {{2.5f, 2.5f, true}, {5.0f, 5.0f, false}, {1.0f, 4.0f, false}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(shown[i].fishWeight, want[i].weight) << i;
    EXPECT_FLOAT_EQ(shown[i].highestWeight, want[i].highest) << i;
    EXPECT_EQ(shown[i].isNew, want[i].isNew) << i;
  }
}

TEST_F(FishingFixture, TheCaughtFishAnimationEndEndsTheCatch) {
  auto* hook = e.CreateObject("Animator")->AddComponent<LocalPlayerAnimationHook>();
  handler->SetAnimationCallback(hook);
  handler->SetAnimationCallback(hook);
  EXPECT_EQ(hook->onCaughtFishAnimationEnd.Count(), 1u);
  handler->OnFishCaught(3, 1.0f);
  hook->CaughtFishAnimationEnd();
  EXPECT_FALSE(handler->IsRunningCustomState());
  EXPECT_TRUE(handler->HasCaughtFish()) << "still held until it is dropped";
  handler->UnSetAnimationCallback(hook);
  EXPECT_EQ(hook->onCaughtFishAnimationEnd.Count(), 0u);
  handler->SetAnimationCallback(hook);
  handler.reset();
  EXPECT_EQ(hook->onCaughtFishAnimationEnd.Count(), 0u) << "a gone handler leaves the hook";
}

}  // namespace
