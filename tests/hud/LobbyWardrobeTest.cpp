// The lobby tutorial's wardrobe step in the game scene: a new player waiting in the lobby is
// sent to the wardrobe, which opens the cosmetics room; opening and closing it ends the step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "characters/CharacterTemplates.h"
#include "core/StorageManager.h"
#include "core/input/InputService.h"
#include "hud/HintStepCosmetics.h"
#include "hud/InGameHints.h"
#include "match/GamePlayer.h"
#include "meta/CosmeticRoomTemplates.h"
#include "meta/CosmeticRoomWidget.h"
#include "online/UserService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/LobbySceneKit.h"
#include "tests/support/UiTestKit.h"
#include "world/MenuInteractableObject.h"
#include "world/MenuInteractableShowWidget.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Gives the run a preferences file of its own. The process id keeps test processes running at the
// same time apart, and removing a leftover file and its .key makes sure no tutorial is already
// marked as done, for instance when an id is reused.
engine::EngineConfig FreshPreferences() {
    auto path = std::filesystem::temp_directory_path() / ("wardrobe-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".key");
    engine::EngineConfig c;
    c.preferencesPath = path.string();
    return c;
}

// Follows the step from start to end in one scene, each stage relying on the one before: the
// tutorial appears, it reaches the wardrobe step, the player walks up and uses the wardrobe, the
// room opens, and closing it ends the tutorial.
TEST(LobbyWardrobe, TheLobbyTutorialSendsTheNewPlayerToTheWardrobe) {
    engine::Engine e(FreshPreferences());
    testsupport::InstallUi(e, 1920, 1080);
    CharacterTemplates::Register(e);
    CosmeticRoomTemplates::Register(e);
    UserService::Instance();
    testsupport::LobbyScene scene;
    ASSERT_TRUE(scene.Start(e, kFrame));
    GamePlayer* local = scene.local;

    auto* room = e.FindObjectOfType<CosmeticRoomWidget>(true);
    ASSERT_NE(room, nullptr) << "the game scene carries the cosmetics room";
    auto* opener = e.FindObjectOfType<MenuInteractableShowCosmetic>(true);
    ASSERT_NE(opener, nullptr) << "the lobby has a wardrobe";
    auto* tutorial = e.FindObjectOfType<LobbyHints>(true);
    ASSERT_NE(tutorial, nullptr);
    auto until = [&](const std::function<bool()>& done) {
        // At most 1800 frames, or 30 seconds of game time, for each wait.
        for (int i = 0; i < 60 * 30 && !done(); ++i) e.Step(kFrame);
        return done();
    };
    ASSERT_TRUE(until([&] { return tutorial->IsVisible(); })) << "a new player waiting gets the lobby tutorial";
    ASSERT_TRUE(until([&] { return dynamic_cast<HintStepCosmetics*>(tutorial->GetCurrentStep()) != nullptr; }))
        << "after waiting for the leader comes the wardrobe";
    // The wait above has just proved the type, so a static cast is enough. The pointer is kept
    // because the step is examined again once the room is open.
    auto* step = static_cast<HintStepCosmetics*>(tutorial->GetCurrentStep());
    testsupport::WriteScreenshot("lobby_tutorial_wardrobe");

    // Walk up to the wardrobe and use it.
    const engine::Vector3 at = opener->GetTransform().Position();
    // Puts the player beside the wardrobe on the ground, 1.6 units to the side along x: a wardrobe
    // at x = 5 gives x = 3.4.
    local->OnPlayerTeleported(1, {at.x - 1.6f, 0, at.z}, engine::Quaternion::Identity(), true);
    // A third of a second for the wardrobe to notice the player. The action key is pressed only
    // after the highlight has been checked.
    e.StepFrames(20, kFrame);
    auto* wardrobe = opener->GetGameObject().GetComponent<MenuInteractableObject>();
    ASSERT_NE(wardrobe, nullptr);
    EXPECT_TRUE(wardrobe->isActionHighlighted) << "in reach of the local player";
    testsupport::WriteScreenshot("lobby_wardrobe");
    // Down and up with no frame between them, like a quick tap, so the wardrobe has to react to
    // the press and not to a key being held.
    InputService::Instance()->TriggerActionKey();
    InputService::Instance()->TriggerActionKeyUp();
    ASSERT_TRUE(until([&] { return room->IsVisible(); })) << "the wardrobe opens the cosmetics room";
    EXPECT_TRUE(step->isWardrobeOpened);
    EXPECT_FLOAT_EQ(step->groupComponent->alpha, 0.0f) << "the bubble keeps out of the room's way";
    e.StepFrames(10, kFrame);
    testsupport::WriteScreenshot("lobby_cosmetics_room");
    // Opening the room is only half of the step. The tutorial must still count as visible here,
    // although its bubble is faded to zero.
    EXPECT_TRUE(tutorial->IsVisible()) << "the step waits for the room to close";
    room->Hide(false);
    ASSERT_TRUE(until([&] { return !tutorial->IsVisible(); })) << "closing the room ends the tutorial";
    // Finishing is stored under this key, which the clean preferences file did not have at the
    // start.
    EXPECT_TRUE(StorageManager::Instance()->Has(LobbyHints::KEY));
}

}  // namespace
