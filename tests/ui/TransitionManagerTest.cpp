/*
 * Drives the transition manager through single, additive, overlapping and failing scene loads and
 * checks which scenes remain. The fixture registers the scene templates and records each
 * SceneLoadedEvent together with whether the loader was visible at that moment, so order and cover
 * are checked in one list. LoadScene only starts the work; the tests step frames until Settle sees
 * the manager idle and the loading scene gone. A last test covers the loading spinner by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"
#include "app/ClientSceneTemplates.h"
#include "ui/LoadingSpinner.h"
#include "ui/LoadingWidget.h"
#include "ui/TransitionManager.h"

using engine::Engine;
using engine::LoadSceneMode;

namespace {

struct TransitionManagerTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> events;

    void SetUp() override {
        ClientSceneTemplates::Register(engine);
        // The loader is examined inside the handler because it may be hidden again by the time the
        // test looks. A missing loader, an invisible one and an inactive one all count as "no
        // loader".
        EventManager::Instance()->Subscribe<SceneLoadedEvent>([this](const SceneLoadedEvent& e) {
            auto* loader = UIWidget::FindWidget<LoadingWidget>();
            events.push_back(e.name + (loader && loader->IsVisible() && loader->GetGameObject().ActiveSelf()
                                           ? " (loader shown)"
                                           : " (no loader)"));
        });
    }
    // Counts loaded scenes with this name, so a scene loaded twice shows up as 2 and not merely as
    // present.
    int Count(const std::string& name) const {
        int n = 0;
        for (auto* s : engine.LoadedScenes()) n += s->Name() == name;
        return n;
    }
    // Steps frames until the transition is over (or a limit), checking that at most one
    // loading scene is ever loaded.
    void Settle(int maxFrames = 200) {
        auto* tm = TransitionManager::Instance();
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step(0.05f);
            // A failed assertion here leaves Settle but not the calling test, whose own checks
            // still run.
            ASSERT_LE(Count(TransitionManager::kLoadingSceneName), 1);
            // Both conditions are needed: the manager must be idle and the loading scene must have
            // been unloaded too. The default limit of 200 frames is 10 s of engine time.
            if (!tm->IsTransitionRunning() && Count(TransitionManager::kLoadingSceneName) == 0) return;
        }
        FAIL() << "transition did not finish";
    }
};

TEST_F(TransitionManagerTest, SceneLoadedArrivesUnderTheLoaderThenItHides) {
    auto* tm = TransitionManager::Instance();
    EXPECT_EQ(tm->GetCurrentSceneName(), "Untitled");
    tm->LoadScene(ClientSceneTemplates::kMainMenuScene);
    // Progress is 0 straight after the request and reaches 1 by the end of the transition.
    EXPECT_FLOAT_EQ(tm->GetLoadingProgress(), 0.0f);
    engine.Step(0.05f);
    EXPECT_EQ(Count("LoadingScene"), 1);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"MainMenuScene (loader shown)"}));
    EXPECT_EQ(engine.ActiveScene().Name(), "MainMenuScene");
    EXPECT_EQ(tm->GetCurrentSceneName(), "MainMenuScene");
    ASSERT_NE(tm->GetCurrentScene(), nullptr);
    EXPECT_EQ(Count("Untitled"), 0);
    EXPECT_FLOAT_EQ(tm->GetLoadingProgress(), 1.0f);
}

TEST_F(TransitionManagerTest, AdditiveKeepsScenesAndSingleWithoutLoaderUnloadsAtOnce) {
    auto* tm = TransitionManager::Instance();
    bool called = false;
    // This overload takes no load mode and replaces the current scene. The false leaves out the
    // loader, and the callback must have run by the time things settle.
    tm->LoadScene(ClientSceneTemplates::kMainMenuScene, false, [&] { called = true; });
    Settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(events, (std::vector<std::string>{"MainMenuScene (no loader)"}));
    // An additive load leaves the menu in place but makes the new scene both active and current.
    tm->LoadScene(ClientSceneTemplates::kGameScene, true, LoadSceneMode::Additive, nullptr);
    Settle();
    EXPECT_EQ(Count("MainMenuScene"), 1);
    EXPECT_EQ(engine.ActiveScene().Name(), "GameScene");
    EXPECT_EQ(tm->GetCurrentSceneName(), "GameScene");
    // A single load then unloads only the current scene, and asks for it before returning.
    tm->LoadScene(ClientSceneTemplates::kErrorScene, false, nullptr);
    engine.Step(0.05f);
    EXPECT_EQ(Count("GameScene"), 0);
    Settle();
    // The menu survives because it was no longer the current scene when the single load came.
    EXPECT_EQ(Count("MainMenuScene"), 1);
    EXPECT_EQ(tm->GetCurrentSceneName(), "ErrorScene");
}

TEST_F(TransitionManagerTest, OverlappingRequestsRunOneAfterTheOther) {
    auto* tm = TransitionManager::Instance();
    tm->LoadScene(ClientSceneTemplates::kMainMenuScene);
    engine.Step(0.05f);
    tm->LoadScene(ClientSceneTemplates::kGameScene);  // while the first runs
    // Two transitions run back to back, so the limit is doubled. Settle also checks on each frame
    // that they never have two loading scenes between them.
    Settle(400);
    EXPECT_EQ(events, (std::vector<std::string>{"MainMenuScene (loader shown)", "GameScene (loader shown)"}));
    EXPECT_EQ(Count("MainMenuScene"), 0);
    EXPECT_EQ(engine.ActiveScene().Name(), "GameScene");
}

TEST_F(TransitionManagerTest, RunningTweensStopWhereTheyAreAndUnknownScenesEndQuietly) {
    float v = 0.0f;
    int completes = 0;
    tween::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f)
        ->SetEase(tween::Ease::Linear)
        .OnComplete([&] { ++completes; });
    // Ten frames of 0.05 s take a linear one-second tween from 0 to 0.5.
    engine.StepFrames(10, 0.05f);
    auto* tm = TransitionManager::Instance();
    tm->LoadScene("NoSuchScene");
    Settle();
    // The transition stops the tween at its present value: v neither jumps to 1 nor moves on, and
    // the completion callback is not run.
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(events.empty());
    // A scene name that is not registered still ends the transition, with no event and the current
    // scene unchanged.
    EXPECT_EQ(tm->GetCurrentSceneName(), "Untitled");
}

TEST_F(TransitionManagerTest, SpinnerAngleFollowsGameTime) {
    auto* spinner = engine.CreateObject("spinner")->AddComponent<LoadingSpinner>();
    spinner->rotationSpeed = 0.5f;
    engine.StepFrames(10, 0.05f);  // 0.5 s of game time: -120 degrees
    float z = spinner->GetTransform().LocalEulerAngles().z;
    // Euler angles may come back as 240 rather than -120, so values above 180 are brought back
    // below zero before comparing.
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, -120.0f, 0.05f);
    // With a time scale of 0 the frames go by without game time, so the angle must stay where it
    // was.
    engine.SetTimeScale(0.0f);
    engine.StepFrames(10, 0.05f);
    z = spinner->GetTransform().LocalEulerAngles().z;
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, -120.0f, 0.05f);
}

}  // namespace
