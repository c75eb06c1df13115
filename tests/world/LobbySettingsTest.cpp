// The lobby's match settings object in the game scene: only the lobby leader reaches it, and
// using it opens the match settings screen.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/SceneLoadedEvent.h"
#include "hud/GameConfigurationWidget.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/Collider.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/LobbySceneKit.h"
#include "tests/support/UiTestKit.h"
#include "ui/ClientSceneTemplates.h"
#include "world/GameLobbyManager.h"
#include "world/GameSettingsInteractableHandler.h"
#include "world/InteractableActor.h"
#include "world/MenuInteractableBuilder.h"
#include "world/MenuInteractableMessage.h"
#include "world/SortableRenderer.h"
#include "platform/render/TextRenderer.h"
#include "world/MenuInteractableObject.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);

struct LobbySettings : ::testing::Test {
  engine::Engine e;
  GameRunner* runner = nullptr;
  GameMap* map = nullptr;
  GamePlayer* local = nullptr;

  void SetUp() override {
    testsupport::InstallUi(e, 1920, 1080);
    testsupport::LobbyScene scene;
    ASSERT_TRUE(scene.Start(e, kFrame));
    runner = scene.runner;
    map = scene.map;
    local = scene.local;
  }

  GameSettingsInteractableHandler* Guard() { return e.FindObjectOfType<GameSettingsInteractableHandler>(true); }
  MenuInteractableObject* Desk() {
    auto* g = Guard();
    return g ? g->lobbySettingsInteractable.Get() : nullptr;
  }
  InteractableActor* Actor() { return local->GetGameObject().GetComponentInChildren<InteractableActor>(true); }
  bool ActorLists(MenuInteractableObject* o) {
    const auto* list = Actor()->GetInteractablesByType(InteractableType::MapInteraction);
    if (!list) return false;
    for (const auto& r : *list)
      if (r.Get() == o) return true;
    return false;
  }
  void StandAtDesk() {
    const engine::Vector3 at = Desk()->GetTransform().Position();
    local->OnPlayerTeleported(1, {at.x + 1.6f, 0, at.z}, engine::Quaternion::Identity(), true);
    e.StepFrames(20, kFrame);
  }
};

TEST_F(LobbySettings, TheLeaderWalksUpAndOpensTheMatchSettings) {
  auto* lobby = e.FindObjectOfType<GameLobbyManager>(true);
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(lobby->currentLobby) << "the spaceship's lobby decoration";
  ASSERT_NE(Guard(), nullptr) << "the lobby carries the settings object";
  MenuInteractableObject* desk = Desk();
  ASSERT_NE(desk, nullptr);
  auto* editor = e.FindObjectOfType<GameConfigurationWidget>(true);
  ASSERT_NE(editor, nullptr) << "the match settings screen of the game scene";
  ASSERT_NE(Actor(), nullptr);

  // Not the leader: no collider, no title, nothing to use.
  EXPECT_FALSE(Guard()->settingsObjCollider->Enabled());
  EXPECT_FALSE(Guard()->settingsTitle->ActiveSelf());
  StandAtDesk();
  EXPECT_FALSE(desk->isActionHighlighted);
  EXPECT_FALSE(ActorLists(desk));

  // Made leader: the object comes alive and the use key opens the settings.
  local->OnPlayerState(true, false, false, kCrew);
  e.StepFrames(20, kFrame);
  EXPECT_TRUE(Guard()->settingsObjCollider->Enabled());
  EXPECT_TRUE(Guard()->settingsTitle->ActiveSelf());
  EXPECT_TRUE(desk->isRangeHighlighted);
  EXPECT_TRUE(desk->isActionHighlighted);
  auto* prompt = desk->GetGameObject().GetComponent<MenuInteractableMessage>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->isMessageVisible);
  testsupport::WriteScreenshot("lobby_settings_object");
  // The desk's texts lie on the floor: the player standing by the desk is drawn over them.
  ASSERT_TRUE(local->sortableRenderer);
  engine::Transform* promptText = desk->GetTransform().Find(MenuInteractableBuilder::kPromptName);
  ASSERT_NE(promptText, nullptr);
  for (engine::GameObject* label : {Guard()->settingsTitle.Get(), &promptText->GetGameObject()}) {
    auto* text = label->GetComponent<render::TextRenderer>();
    ASSERT_NE(text, nullptr);
    EXPECT_LT(text->sortingOrder, local->sortableRenderer->order) << label->Name();
  }
  ASSERT_NE(InputService::Instance()->CurrentContext(), nullptr) << "the game scene's input context";
  InputService::Instance()->TriggerActionKey();
  InputService::Instance()->TriggerActionKeyUp();
  e.StepFrames(40, kFrame);
  EXPECT_TRUE(editor->IsVisible()) << "the settings object opens the match settings";
  testsupport::WriteScreenshot("lobby_settings_screen");
  editor->Hide(true);
  e.StepFrames(5, kFrame);

  // Leadership passes on: the highlight goes at once and the object cannot be used.
  local->OnPlayerState(false, false, false, kCrew);
  e.StepFrames(2, kFrame);
  EXPECT_FALSE(Guard()->settingsObjCollider->Enabled());
  EXPECT_FALSE(Guard()->settingsTitle->ActiveSelf());
  EXPECT_FALSE(desk->isActionHighlighted);
  EXPECT_FALSE(ActorLists(desk));
  InputService::Instance()->TriggerActionKey();
  InputService::Instance()->TriggerActionKeyUp();
  e.StepFrames(40, kFrame);
  EXPECT_FALSE(editor->IsVisible());
}

}  // namespace
