/*
 * Plays whole fishing scenes in a bare engine, without a match around them, and saves pictures of
 * them: the lake with its fish and a bait, the flight of a caught fish, and the developer benches.
 * Each test registers the character and fishing templates before it creates anything from them,
 * then moves time on in fixed steps, so a count of steps times the step length gives the moment
 * being checked. LookDownAt and Capture take the pictures, and Fisher supplies a player with a
 * body that can hold a rod.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingWorldTemplates.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalMapLake.h"
#include "fishing/LocalPlayerRod.h"
#include "fishing/developer/FishingBenches.h"
#include "fishing/developer/TestCaughtLineMove.h"
#include "fishing/developer/TestFishAnimation.h"
#include "fishing/developer/TestFishCaughtBubble.h"
#include "fishing/developer/TestFishRenderer.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/UiTestKit.h"
#include "world/WorldMapTemplates.h"
#include "world/developer/DeveloperTools.h"

namespace {

using engine::Vector3;

// A top-down camera over a point.
void LookDownAt(engine::Engine& e, Vector3 at, float size) {
    engine::GameObject* cam = nullptr;
    for (auto* c : e.FindObjectsOfType<render::Camera>()) cam = &c->GetGameObject();
    // A camera already in the scene is reused and only moved, so repeated pictures in one test
    // share one camera; a new one is made just for the first.
    if (!cam) {
        cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<render::Camera>()->backgroundColor = {0.55f, 0.7f, 0.5f, 1};
    }
    // Sits 30 units above the point and is pitched by 90 degrees, so that it looks straight down
    // the vertical axis.
    cam->GetTransform().SetPosition(at + Vector3{0, 30, 0});
    cam->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    cam->GetComponent<render::Camera>()->orthographicSize = size;
}

void Capture(const std::string& name) {
    std::string error;
    // A failed ASSERT here leaves only this helper. The calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(render::RenderSystem::Screenshot(testsupport::BuildScreenshotPath(name), &error)) << error;
}

// Builds by hand the parts of a player that the fishing code reaches for: a position, a movement
// handler and a character body.
GamePlayer* Fisher(engine::Engine& e, Vector3 at, uint32_t id) {
    auto* player = e.CreateObject("Fisher")->AddComponent<GamePlayer>();
    player->GetTransform().SetPosition(at);
    player->networkObject.Attach(id, true, {}, {});
    // The position is given to the network object as well as to the transform, so the two agree.
    // The mask has a single bit set, matching the single value in the list.
    player->networkObject.ApplyFields(1u << GamePlayerNetworkObject::Position, {net::Value(at)});
    player->movementHandler = std::make_unique<LocalPlayerMovementHandler>(*player);
    auto* body = engine::GameObject::Create("CharacterBody", &player->GetTransform())->AddComponent<CharacterBody>();
    body->Init();
    body->SetGendre(DataCosmeticGender::Male, false, false);
    player->bodyCharacter = body;
    // The body is linked to the player only after Init and SetGendre have run on it.
    return player;
}

TEST(FishingScenes, TheFishingMapsLakeSwimsWithFishAndOneTakesTheBait) {
    engine::Engine e;
    testsupport::InstallUi(e, 800, 600);
    CharacterTemplates::Register(e);
    FishingWorldTemplates::Register(e);
    ASSERT_TRUE(WorldMapTemplates::RegisterMap(e, "map-fishing"));
    auto* map = e.Instantiate("Prefabs/Maps/map-fishing");
    ASSERT_NE(map, nullptr);
    auto* lake = map->GetComponentInChildren<LocalMapLake>();
    ASSERT_NE(lake, nullptr);
    EXPECT_TRUE(lake->SpawnFishes());
    EXPECT_TRUE(lake->preWarm);
    lake->Init();
    // Init fills the lake at once with 30 fish; the 5 s that follow (100 steps of 0.05 s) add one
    // more.
    EXPECT_EQ(lake->ActivedFishes().size(), 30u);
    e.StepFrames(100, 0.05f);
    EXPECT_EQ(lake->ActivedFishes().size(), 31u);
    for (LocalLakeFish* fish : lake->ActivedFishes()) {
        EXPECT_TRUE(lake->IsValidSwimingPoint(fish->GetTransform().Position()));
        EXPECT_TRUE(lake->IsValidLakePoint(fish->GetTransform().Position())) << "the swim zone lies in the water";
    }

    // A fisher on the pier casts 4 units out; the server's bait arrives.
    GamePlayer* player = Fisher(e, {0, 0, -3.5f}, 5);
    player->bodyCharacter->ToggleFishingRod(true);  // shown in mode Fishing
    auto* rod = e.Instantiate("Prefabs/Character/Rods/RodWooden", player->bodyCharacter->GetFishingRodHolder())
                    ->GetComponent<LocalPlayerRod>();
    player->fishing.isFishing = true;
    // From the pier at z -3.5 to z 0.5 is the cast of 4 units. The point must lie in the swim
    // zone, as the check below confirms, for a fish to come to it.
    player->fishing.fishingRodPosition = {0, 0, 0.5f};
    EXPECT_TRUE(lake->IsValidSwimingPoint(player->fishing.fishingRodPosition));
    rod->CreateFishingLine();
    rod->TriggerRodLineUpdate(player);
    e.StepFrames(20, 0.05f);
    player->fishing.baitedFishId = 3;
    // The lake picks the fish that goes to the player's bait, while the rod is told separately.
    // The player's state names the baited fish before either of them is called.
    lake->SetBaitedFish(player, 12);
    rod->OnFishBaited(player);
    LocalLakeFish* baited = lake->FishOf(player);
    ASSERT_NE(baited, nullptr);
    // Gives the fish 3 s to swim to the rod, after which it must be within 0.06 units of it.
    e.StepFrames(60, 0.05f);
    EXPECT_LT(Vector3::Distance(baited->GetTransform().Position(), player->fishing.fishingRodPosition), 0.06f)
        << "the baited fish waits at the rod";
    LookDownAt(e, {0, 0, 3}, 9);
    Capture("fishing_lake_bait.png");
}

TEST(FishingScenes, ACaughtFishFliesFromTheWaterIntoTheHand) {
    engine::Engine e;
    testsupport::InstallUi(e, 600, 600);
    CharacterTemplates::Register(e);
    FishingWorldTemplates::Register(e);
    GamePlayer* player = Fisher(e, {0, 0, 0}, 6);
    player->fishing.isFishing = true;
    auto* go = e.Instantiate("Prefabs/Fishes/BodyTypes/Large");
    go->GetTransform().SetPosition({2, 0, 4});
    auto* fish = go->GetComponent<LocalLakeFish>();
    fish->Init();
    // The owner is set before the catch state, since the flight ends at that player.
    fish->playerBaitOwner = player;
    fish->weight = 30;
    fish->SetCaughtState();
    // The fish was placed at (2, 0, 4), about 4.47 units from the fisher at the origin (the root
    // of 4 + 16).
    const float startDistance = Vector3::Distance(go->GetTransform().Position(), player->Position());
    e.StepFrames(27, 0.02f);  // about half the flight
    EXPECT_EQ(fish->state, LocalLakeFishState::Caught);
    LookDownAt(e, {1, 0, 4}, 6);
    Capture("fishing_catch_flight.png");
    // Brings the flight to 1.34 s in all (67 steps of 0.02 s). The check asks only that the fish
    // has come closer, not that it has reached an exact spot.
    e.StepFrames(40, 0.02f);
    EXPECT_LT(Vector3::Distance(go->GetTransform().Position(), player->Position()), startDistance);
}

TEST(FishingScenes, TheDeveloperBenches) {
    engine::Engine e;
    testsupport::InstallUi(e, 600, 600);
    CharacterTemplates::Register(e);
    FishingWorldTemplates::Register(e);
    GameDataDocument doc;
    auto koi = std::make_shared<DataFishingItem>();
    koi->id = 6;
    koi->type = DataFishingType::Fish;
    koi->internalName = "GoldenKoi";
    koi->bodyType = "Koi";  // no such body: the default one is shown
    doc.fishingItems = {koi};
    // The viewer bench finds its fish by id in this data, so the document is taken in before the
    // benches are used.
    DataService::Instance()->TakeIn(doc);
    auto* root = e.CreateObject("Map");
    DeveloperTools::Build(root->GetTransform());
    auto* benches = root->GetTransform().Find(std::string(DeveloperTools::kName) + "/" + FishingBenches::kName);
    ASSERT_NE(benches, nullptr) << "every map carries the fishing benches with its developer tools";

    auto* line = benches->GetGameObject().GetComponentInChildren<TestCaughtLineMove>(true);
    ASSERT_NE(line, nullptr);
    line->Test();
    e.StepFrames(40, 0.05f);
    EXPECT_FALSE(line->active) << "2 s in: still casting";
    line->Test();  // restarts from the beginning
    // These 90 steps prove the restart: counted from the first Test call the bench would be at 6.5
    // s and already fighting, but from the second it is at 4.5 s and still inactive. The next 20
    // steps take it to 5.5 s.
    e.StepFrames(90, 0.05f);
    EXPECT_FALSE(line->active) << "4.5 s after the restart";
    e.StepFrames(20, 0.05f);
    EXPECT_TRUE(line->active);
    e.StepFrames(40, 0.05f);
    EXPECT_GT(Vector3::Distance(line->target->Position(), line->init->Position()), 0.05f) << "the fish fights";
    LookDownAt(e, {200, 0, -1}, 6);
    Capture("fishing_bench_line.png");

    auto* flight = benches->GetGameObject().GetComponentInChildren<TestFishAnimation>(true);
    ASSERT_NE(flight, nullptr);
    flight->Test();
    // 98 steps end at 4.9 s, just before the catch, and the 4 after them at 5.1 s, just past it.
    e.StepFrames(98, 0.05f);
    EXPECT_FALSE(flight->fish->GetGameObject().ActiveSelf()) << "hidden until the catch at 5 s";
    e.StepFrames(4, 0.05f);
    EXPECT_TRUE(flight->fish->GetGameObject().ActiveSelf());
    e.StepFrames(8, 0.05f);
    LookDownAt(e, {221, 0, 3}, 6);
    Capture("fishing_bench_flight.png");

    auto* viewer = benches->GetGameObject().GetComponentInChildren<TestFishRenderer>(true);
    ASSERT_NE(viewer, nullptr);
    {
        engine::LogCapture log;
        // The body type "Koi" has no prefab, so the viewer logs the failure and shows the default
        // fish instead of nothing.
        viewer->SetRenderer(6);
        EXPECT_TRUE(log.Contains("Fail to load fish GoldenKoi. Trying to load default fish."));
    }
    ASSERT_TRUE(viewer->currentFishRenderer);
    auto* shown = viewer->currentFishRenderer->GetComponent<LocalLakeFish>();
    EXPECT_FALSE(shown->Enabled()) << "the viewer's fish stands still";
    EXPECT_EQ(viewer->currentFishRenderer->GetTransform().Position(), Vector3{});
    e.Step(0.05f);
    LookDownAt(e, {0, 0, 0}, 2);
    Capture("fishing_bench_viewer.png");
    // A Ref tests false once its object is destroyed, so it can show that the old fish is gone
    // where a plain pointer could not.
    engine::Ref<engine::GameObject> first = viewer->currentFishRenderer;
    viewer->SetRenderer(6);
    e.Step(0.05f);
    EXPECT_TRUE(viewer->currentFishRenderer);
    EXPECT_FALSE(first) << "the fish shown before is destroyed";

    auto* bubble = benches->GetGameObject().GetComponentInChildren<TestFishCaughtBubble>(true);
    ASSERT_NE(bubble, nullptr);
    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    e.Step(0.02f);
    runner->NetworkStart();
    auto* me = e.CreateObject("Me")->AddComponent<GamePlayer>();
    // The bubble bench reports its catch for the runner's local player, so both have to exist
    // before Test is called.
    runner->localPlayer = me;
    std::vector<GamePlayerFishCaughtEvent> caught;
    auto id = EventManager::Instance()->Subscribe<GamePlayerFishCaughtEvent>(
        [&](const GamePlayerFishCaughtEvent& ev) { caught.push_back(ev); });
    bubble->Test(6, 14.5f);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].player, me);
    EXPECT_EQ(caught[0].fishId, 6);
    EXPECT_FLOAT_EQ(caught[0].fishWeight, 14.5f);
    // The handler holds a reference to the local vector, so it has to be removed before the vector
    // goes out of scope.
    EventManager::Instance()->Unsubscribe<GamePlayerFishCaughtEvent>(id);
}

// The benches run from the developer console; the maps other than the fishing map carry none,
// so the Space key of the flight bench is free there.
TEST(FishingScenes, TheDeveloperConsoleRunsTheBenchesOfTheFishingMapOnly) {
    engine::Engine e;
    testsupport::InstallUi(e, 600, 600);
    CharacterTemplates::Register(e);
    FishingWorldTemplates::Register(e);
    GameDataDocument doc;
    auto koi = std::make_shared<DataFishingItem>();
    koi->id = 6;
    koi->type = DataFishingType::Fish;
    koi->internalName = "GoldenKoi";
    // Unlike in the bench test above, this body type exists, so the viewer needs no fallback here.
    koi->bodyType = "Large";
    doc.fishingItems = {koi};
    DataService::Instance()->TakeIn(doc);
    auto& console = console::DeveloperConsole::Of(e);
    auto* other = e.CreateObject("Spaceship");
    // The false leaves out the fishing benches alone; the parent object of the developer tools is
    // still built.
    DeveloperTools::Build(other->GetTransform(), false);
    EXPECT_EQ(other->GetTransform().Find(std::string(DeveloperTools::kName) + "/" + FishingBenches::kName), nullptr);
    EXPECT_NE(other->GetTransform().Find(DeveloperTools::kName), nullptr) << "the other tools stay";

    auto* root = e.CreateObject("Fishing");
    DeveloperTools::Build(root->GetTransform());
    auto* viewer = root->GetComponentInChildren<TestFishRenderer>(true);
    auto* flight = root->GetComponentInChildren<TestFishAnimation>(true);
    auto* line = root->GetComponentInChildren<TestCaughtLineMove>(true);
    ASSERT_TRUE(viewer && flight && line);
    EXPECT_EQ(console.Execute("fish-viewer 6"), "");
    EXPECT_TRUE(viewer->currentFishRenderer) << "the viewer shows the fish";
    // Each line holds a different mistake: a word in place of the id, the id 300, a word in place
    // of the weight, and no argument at all.
    for (const char* bad : {"fish-viewer six", "fish-bubble 300 1", "fish-bubble 6 heavy", "fish-viewer"})
        EXPECT_NE(console.Execute(bad), "") << bad;
    EXPECT_EQ(console.Execute("fish-line-test"), "");
    e.StepFrames(20, 0.05f);
    EXPECT_FALSE(line->active) << "the fight bench restarted: casting";
    EXPECT_EQ(console.Execute("fish-flight-test"), "");
    // Only 0.2 s after the restart, far from the catch at 5 s, so the fish must still be hidden.
    e.StepFrames(4, 0.05f);
    EXPECT_FALSE(flight->fish->GetGameObject().ActiveSelf())
        << "the flight bench restarted: fish hidden until the catch";
}

}  // namespace
