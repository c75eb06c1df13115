#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "fishing/FishingButtonEvents.h"
#include "fishing/HUDFishingMinigame.h"
#include "fishing/HUDFishingStrengthMeter.h"
#include "fishing/HUDUseFishingButton.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/GameObject.h"
#include "tests/hud/HudScreens.h"

namespace {

using hudtest::GameScreen;

TEST(FishingHudScreen, TheMatchHudCarriesTheFishingButtonMeterAndReelGame) {
  GameScreen s;
  s.Configure(GameMode::Fishing);
  GamePlayer* local = s.match->AddPlayer(1, "Angler", true);
  s.Runner().localPlayer = local;
  s.State(GameState::InGame);
  s.Frames(3);

  auto* button = s.Find<HUDUseFishingButton>();
  auto* meter = s.Find<HUDFishingStrengthMeter>();
  auto* game = s.Find<HUDFishingMinigame>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(meter, nullptr);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(button->GetGameObject().ActiveSelf());
  EXPECT_FALSE(game->IsVisible());

  // The button's hold raises the press and release the fishing state listens to.
  hudtest::Recorder<FishingButtonPressed> pressed;
  hudtest::Recorder<FishingButtonRelease> released;
  button->OnTriggerStartHoldInteraction();
  meter->Show(false);
  s.Frames(30);
  EXPECT_NEAR(meter->Fill(), 0.5f, 0.05f) << "half a second of a 1 s bar";
  std::string error;
  EXPECT_TRUE(s.Shot("fishing_hud_strength_meter.png", &error)) << error;
  button->OnTriggerStopHoldInteraction();
  EXPECT_EQ(pressed.seen.size(), 1u);
  EXPECT_EQ(released.seen.size(), 1u);
  s.Frames(30);
  EXPECT_FALSE(meter->IsVisible()) << "the release hides the meter";

  // A bite turns the icon into the hook.
  local->isFishing = true;
  local->baitedFishId = 4;
  GamePlayerFishBaitedEvent baited;
  baited.player = local;
  baited.fishId = 4;
  RaiseEvent(baited);
  EXPECT_TRUE(button->HookShown());
  s.Frames(2);
  EXPECT_TRUE(s.Shot("fishing_hud_bite.png", &error)) << error;

  // The hook opens the reel game.
  local->baitedFishId = 0;
  local->hookedFishId = 4;
  GamePlayerFishHookedEvent hooked;
  hooked.player = local;
  hooked.fishId = 4;
  hooked.fishWeight = 3;
  RaiseEvent(hooked);
  EXPECT_TRUE(game->IsVisible());
  FishingButtonHold hold;
  for (int i = 0; i < 40; ++i) {
    RaiseEvent(hold);
    s.Frames(1);
  }
  EXPECT_TRUE(s.Shot("fishing_reel_game.png", &error)) << error;

  // Outside the fishing mode the button goes away.
  GameModeUpdatedEvent mode;
  mode.previous = GameMode::Fishing;
  mode.current = GameMode::Core;
  RaiseEvent(mode);
  EXPECT_FALSE(button->GetGameObject().ActiveSelf());
}

}  // namespace
