#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingInventoryWidget.h"
#include "fishing/HUDFishingMinigame.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"

namespace {

struct FishingHud : ::testing::Test {
  engine::Engine e;
  GamePlayer* local = nullptr;
  GamePlayer* remote = nullptr;
  std::vector<std::string> sent;

  void SetUp() override {
    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    e.Step(0.02f);
    runner->NetworkStart();
    runner->settings.mode = GameMode::Fishing;
    local = e.CreateObject("Local")->AddComponent<GamePlayer>();
    local->networkObject.Attach(11, true, {}, {});
    local->networkObject.SetSender([this](uint8_t id, const net::Values&) {
      sent.push_back(GamePlayerNetworkObject::Schema()->FindCall(id)->name);
      return true;
    });
    local->isOwner = true;
    remote = e.CreateObject("Remote")->AddComponent<GamePlayer>();
    runner->localPlayer = local;
  }

  template <class W>
  W* MakeWidget() {
    W* made = nullptr;
    e.Build([&] {
      auto* go = e.CreateObject("Widget");
      go->AddComponent<ui::RectTransform>();
      made = go->AddComponent<W>();
    });
    e.Step(0.02f);
    return made;
  }
};

TEST_F(FishingHud, TheMinigameOpensOnTheLocalHookAndEndsByCatchOrPull) {
  auto* game = MakeWidget<HUDFishingMinigame>();
  std::vector<GamePlayer*> lost;
  auto id = EventManager::Instance()->Subscribe<GamePlayerFishLostEvent>(
      [&](const GamePlayerFishLostEvent& ev) { lost.push_back(ev.player); });
  GamePlayerFishHookedEvent hooked;
  hooked.player = remote;
  hooked.fishId = 4;
  EventManager::Instance()->Trigger(hooked);
  EXPECT_FALSE(game->IsVisible()) << "another player's fish";
  hooked.player = local;
  hooked.expiresAt = 9000;
  EventManager::Instance()->Trigger(hooked);
  EXPECT_TRUE(game->IsVisible());
  EXPECT_EQ(game->fishId, 4);
  EXPECT_EQ(game->expiresAt, 9000u);

  game->OnCatchAction();
  EXPECT_FALSE(game->IsVisible());
  EventManager::Instance()->Trigger(hooked);
  game->OnPullAction();
  EXPECT_FALSE(game->IsVisible());
  EventManager::Instance()->Trigger(hooked);
  game->OnFishEscaped();
  EventManager::Instance()->Unsubscribe<GamePlayerFishLostEvent>(id);

  EXPECT_EQ(sent, (std::vector<std::string>{"CatchHookedFish", "PullFishingRod"}));
  EXPECT_EQ(lost, (std::vector<GamePlayer*>{local, local}));
}

TEST_F(FishingHud, TheInventorySortsItsStacksAndAsksForEquipAndRelease) {
  GameDataDocument doc;
  auto item = [&](uint8_t itemId, DataFishingType type) {
    auto i = std::make_shared<DataFishingItem>();
    i->id = itemId;
    i->type = type;
    doc.fishingItems.push_back(i);
  };
  item(1, DataFishingType::Rod);
  item(2, DataFishingType::Rod);
  item(3, DataFishingType::Fish);
  item(37, DataFishingType::Backpack);
  item(50, DataFishingType::Bait);
  DataService::Instance()->TakeIn(doc);
  local->fishingInventory = LocalPlayerFishingInventory({{1, 1, 0}, {3, 2, 4.5f}, {2, 1, 0}, {37, 1, 0}, {50, 3, 0}, {99, 1, 0}});
  engine::LogCapture log;
  auto* inventory = MakeWidget<FishingInventoryWidget>();
  inventory->Show(true);
  EXPECT_EQ(inventory->rods, (std::vector<LocalPlayerFishingInventoryItem>{{1, 1, 0}, {2, 1, 0}}));
  EXPECT_EQ(inventory->fishes, (std::vector<LocalPlayerFishingInventoryItem>{{3, 2, 4.5f}}));
  EXPECT_EQ(inventory->backpacks, (std::vector<LocalPlayerFishingInventoryItem>{{37, 1, 0}}));
  EXPECT_TRUE(log.Contains("Unable to find data for fishing item: 99"));

  LocalPlayerFishingInventory fresh({{3, 1, 2.0f}});
  LocalPlayerFishingUpdatedEvent updated;
  updated.fishingInventory = &fresh;
  EventManager::Instance()->Trigger(updated);
  EXPECT_TRUE(inventory->rods.empty());
  EXPECT_EQ(inventory->fishes.size(), 1u);

  std::vector<int> asked;
  auto a = EventManager::Instance()->Subscribe<GamePlayerFishingItemEquipEvent>(
      [&](const GamePlayerFishingItemEquipEvent& ev) { asked.push_back(ev.itemToEquip); });
  auto b = EventManager::Instance()->Subscribe<GamePlayerReleaseFishEvent>(
      [&](const GamePlayerReleaseFishEvent& ev) { asked.push_back(-ev.id); });
  inventory->EquipItem(2);
  inventory->ReleaseFish(3, 2.0f);
  EventManager::Instance()->Unsubscribe<GamePlayerFishingItemEquipEvent>(a);
  EventManager::Instance()->Unsubscribe<GamePlayerReleaseFishEvent>(b);
  EXPECT_EQ(asked, (std::vector<int>{2, -3}));
}

}  // namespace
