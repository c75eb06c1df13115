// The match camera's full-screen effects: their materials, the blinded panel and countdown, and
// the fades, on a small scene drawn off screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "match/GameMap.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/UiTestKit.h"
#include "ui/UIComponent.h"
#include "world/AlarmCameraEffect.h"
#include "world/BlindedCameraEffect.h"
#include "world/CameraEffectAssets.h"
#include "world/FadeTransitionCameraEffect.h"
#include "world/GameCamera.h"
#include "world/LocalMapScene.h"
#include "world/VisionCameraEffect.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A scene with one map and one main camera. The engine owns the objects and the raw pointers
// merely refer to them; camera and view are two components of the same object, so an effect
// enabled through camera shows up in the post passes of view.
struct CameraEffects : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    GameCamera* camera = nullptr;
    render::Camera* view = nullptr;

    // The order matters: the map data is in place before the runner and the map use it, and the
    // tagged camera exists before the runner looks for one.
    void SetUp() override {
        testsupport::InstallUi(e, 1920, 1080);
        CameraEffectAssets::Register(e);
        GameDataDocument doc;
        int32_t id = 0;
        // The ids follow the list, 1 for the spaceship and 2 for the haunted mansion. Tests switch
        // maps by writing one of them to map->id.
        for (const char* sku : {"map-spaceship", "map-hauntedmansion"}) {
            auto m = std::make_shared<DataMap>();
            m->id = ++id;
            m->sku = sku;
            doc.maps.push_back(m);
        }
        DataService::Instance()->TakeIn(std::move(doc));
        // The scene's main camera, looking down.
        auto* go = e.CreateObject("Main Camera");
        go->SetTag(GameCamera::kMainCameraTag);
        go->GetTransform().SetPosition({0, 20, 0});
        // A quarter turn about x points the view straight down. The crates get the same turn, so
        // their sprites face the camera instead of being seen edge on.
        go->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        view = go->AddComponent<render::Camera>();
        view->orthographic = true;
        // Half the visible height, so the picture spans 12 units by about 21 at 16:9, and the
        // crates at x -6 to 6 all fit.
        view->orthographicSize = 6;
        view->backgroundColor = {0.55f, 0.6f, 0.65f, 1};
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        e.Step(kFrame);
        LocalMapScene::Install(e);
        map = e.CreateObject("Map")->AddComponent<GameMap>();
        map->id = 1;
        runner->OnMapFound(map);
        // The runner takes the scene's main camera as its own.
        camera = runner->LocalCamera();
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(&camera->GetGameObject(), &view->GetGameObject());
        // A few crates under the camera, so the effects have a picture.
        for (int i = 0; i < 4; ++i) {
            auto* crate = e.CreateObject("Crate");
            // The crates stand at x -6, -2, 2 and 6, with z alternating between -2 and 2.
            crate->GetTransform().SetPosition({-6.0f + 4 * i, 0, i % 2 ? 2.0f : -2.0f});
            crate->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
            auto* sprite = crate->AddComponent<render::SpriteRenderer>();
            sprite->size = {2, 2};
            sprite->color = {0.4f + 0.15f * i, 0.3f, 0.25f, 1};
        }
    }
    // Steps whole frames until the time is covered. The small margin keeps rounding in the summed
    // t from adding a frame, so 0.1 s is 6 frames; a time between frames rounds up, so 0.125 s is
    // 8.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) e.Step(kFrame);
    }
};

TEST_F(CameraEffects, EachEffectOwnsACopyOfItsMaterial) {
    struct Case {
        int32_t mapId;
        const char* alarm;
    };
    for (const Case c : {Case{1, "CameraEffects/Alarm"}, Case{2, "CameraEffects/AlarmHaunted"}}) {
        // The map's id decides which alarm material is used, so it has to be set before the effect
        // is enabled.
        map->id = c.mapId;
        camera->EnableAlarmEffect();
        ASSERT_NE(camera->AlarmEffect(), nullptr);
        ASSERT_NE(camera->AlarmEffect()->EffectMaterial(), nullptr) << c.alarm;
        EXPECT_EQ(camera->AlarmEffect()->EffectMaterial()->Shader(), c.alarm);
        camera->DisableAlarmEffect();
        // Longer than the 0.2 s fade, so this alarm has left the camera before the next one is
        // enabled.
        Run(0.3f);
    }
    // The order of these four calls is the order expected in the post passes below. The map's id
    // is still 2 from the loop, hence the haunted alarm in the last place.
    camera->EnableFadeTransitionEffect();
    camera->EnableBlindedEffect(2);
    camera->EnableVisionEffect("AlienVision");
    camera->EnableAlarmEffect();
    const render::Material* materials[] = {
        camera->FadeTransitionEffect()->EffectMaterial().get(), camera->BlindedEffect()->EffectMaterial().get(),
        camera->VisionEffectComponent()->EffectMaterial().get(), camera->AlarmEffect()->EffectMaterial().get()};
    const char* shaders[] = {"CameraEffects/FadeTransition", "CameraEffects/Blinded", "CameraEffects/AlienVision",
                             "CameraEffects/AlarmHaunted"};
    // Exactly four passes also shows that the two alarms of the loop took theirs away with them.
    ASSERT_EQ(view->PostPasses().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(materials[i], nullptr) << shaders[i];
        EXPECT_EQ(materials[i]->Shader(), shaders[i]);
        // Compares addresses, not names: the pass must draw with the very material the effect
        // holds, or changes to the effect's alpha would not reach the picture.
        EXPECT_EQ(view->PostPasses()[i].material.get(), materials[i]) << "applied in the order added";
    }
    // A second alarm on another camera does not share the first one's material.
    auto* other =
        e.CreateObject("Other")->AddComponent<render::Camera>()->GetGameObject().AddComponent<AlarmCameraEffect>();
    ASSERT_NE(other->EffectMaterial(), nullptr);
    EXPECT_NE(other->EffectMaterial().get(), materials[3]);
}

// A 2 s blind: the overlay whole for 1.75 s and lifting over the last 0.25 s, the timer emptying
// over the 2 s, the panel hiding 0.12 s before the end and staying in the scene afterwards.
TEST_F(CameraEffects, ABlindCoversCountsDownAndLeavesItsPanelHidden) {
    camera->EnableBlindedEffect(2);
    BlindedCameraEffect* blind = camera->BlindedEffect();
    ASSERT_NE(blind, nullptr);
    ASSERT_TRUE(blind->infoObject) << "the info panel is instantiated";
    // Without a parent the panel does not go away with the camera or the effect, which the end of
    // this test relies on.
    EXPECT_EQ(blind->infoObject->GetTransform().Parent(), nullptr) << "at the scene root";
    ASSERT_TRUE(blind->infoComponent);
    ASSERT_TRUE(blind->infoTimer);
    // These references turn false once their object is destroyed, so they can be tested after the
    // effect is gone. The raw blind pointer cannot.
    engine::Ref<engine::GameObject> panel(blind->infoObject.Get());
    engine::Ref<UIComponent> wrapper(blind->infoComponent.Get());
    struct Sample {
        float at;
        float alpha, fill;
        bool infoShown;
    };
    // The alpha is the time left divided by 0.25, capped at 1, and the fill is the time left
    // divided by 2. At 1.85 s, 0.15 s is left, giving 0.6 and 0.075. The panel hides at 1.88 s,
    // between the last two samples.
    const Sample samples[] = {{0.5f, 1, 0.75f, true},
                              {1.0f, 1, 0.5f, true},
                              {1.7f, 1, 0.15f, true},
                              {1.85f, 0.6f, 0.075f, true},
                              {1.95f, 0.2f, 0.025f, false}};
    float now = 0;
    for (const Sample& s : samples) {
        // Runs just the time since the last sample. The gaps of 0.5, 0.5, 0.7, 0.15 and 0.1 s are
        // whole numbers of frames, so no rounding builds up.
        Run(s.at - now);
        now = s.at;
        // Stops the test if the effect has ended early, before blind is read below.
        ASSERT_NE(camera->BlindedEffect(), nullptr) << s.at;
        EXPECT_NEAR(blind->Alpha(), s.alpha, 0.03f) << s.at;
        EXPECT_NEAR(blind->infoTimer->FillAmount(), s.fill, 0.01f) << s.at;
        EXPECT_EQ(wrapper->IsVisible(), s.infoShown) << s.at;
        if (s.at == 1.0f) testsupport::WriteScreenshot("camera_effect_blinded");
    }
    // Six frames from 1.95 s reach 2.05 s, just past the end of the blind.
    Run(0.1f);
    EXPECT_EQ(camera->BlindedEffect(), nullptr) << "removed in the first frame after its time";
    // The pass list is required to be empty one frame after the effect can no longer be found.
    e.Step(kFrame);
    EXPECT_TRUE(view->PostPasses().empty());
    ASSERT_TRUE(panel) << "the panel stays in the scene";
    EXPECT_FALSE(wrapper->IsVisible());

    // The first panel is still in the scene, hidden, so a second blind that reused it would show
    // up here as the same address.
    camera->EnableBlindedEffect(1);
    ASSERT_NE(camera->BlindedEffect(), nullptr);
    EXPECT_NE(camera->BlindedEffect()->infoObject.Get(), panel.Get()) << "every blind has a panel of its own";
}

// The alarm and vision fades: 0.2 s in; a fade out started half way starts from where the fade
// in got to, and the effect leaves once it reaches nothing.
TEST_F(CameraEffects, AlarmAndVisionFadeFromWhereTheyAre) {
    camera->EnableAlarmEffect();
    AlarmCameraEffect* alarm = camera->AlarmEffect();
    ASSERT_NE(alarm, nullptr);
    EXPECT_FLOAT_EQ(alarm->Alpha(), 0) << "starts unseen";
    // Half of the 0.2 s fade in, so the alpha should be near 0.5.
    Run(0.1f);
    const float reached = alarm->Alpha();
    EXPECT_NEAR(reached, 0.5f, 0.06f);
    // The alarm destroys itself when its fade out ends, so from then on this reference is checked
    // and the raw pointer is left alone.
    engine::Ref<AlarmCameraEffect> kept(alarm);
    camera->DisableAlarmEffect();
    e.Step(kFrame);
    EXPECT_LT(alarm->Alpha(), reached);
    // One frame changes a 0.2 s fade by about 0.083, so the bound of 0.15 admits one frame's drop
    // but not two.
    EXPECT_GT(alarm->Alpha(), reached - 0.15f) << "no jump to full before fading out";
    Run(0.25f);
    EXPECT_FALSE(kept) << "gone once faded out";
    EXPECT_TRUE(view->PostPasses().empty());

    camera->EnableVisionEffect("AlienVision");
    Run(0.3f);
    ASSERT_NE(camera->VisionEffectComponent(), nullptr);
    EXPECT_FLOAT_EQ(camera->VisionEffectComponent()->Alpha(), 1) << "fully in after its fade";
    testsupport::WriteScreenshot("camera_effect_vision");
    camera->DisableVisionEffect();
    camera->EnableAlarmEffect();
    Run(0.3f);
    EXPECT_FLOAT_EQ(camera->AlarmEffect()->Alpha(), 1);
    testsupport::WriteScreenshot("camera_effect_alarm");
    // The alarm already on screen is left to fade out; the new id counts for the next one enabled,
    // after the wait has let the old one go.
    map->id = 2;
    camera->DisableAlarmEffect();
    Run(0.3f);
    camera->EnableAlarmEffect();
    Run(0.3f);
    testsupport::WriteScreenshot("camera_effect_alarm_haunted");
    camera->DisableAlarmEffect();
    Run(0.3f);
    camera->EnableFadeTransitionEffect();
    Run(0.125f);
    testsupport::WriteScreenshot("camera_effect_fade_transition_half");
}

// Errors are compared whole: the name passed to ParseMaterial, the JSON path of the offending
// value, then the reason. Rewording a message or changing a path in the parser fails here.
TEST(CameraEffectMaterial, RefusesBrokenDocuments) {
    struct Case {
        const char* text;
        const char* error;  // empty: accepted
    };
    // Every field may be left out, as the bare object shows. For the edge, 1.5 fails the general
    // range of 0 to 1, while 0.6 passes that and fails the narrower limit of half the screen,
    // beyond which opposite bands would overlap.
    const Case cases[] = {
        {R"({"color": [1, 0, 0, 0.5], "edge": 0.1, "edgeColor": [0, 0, 0, 1]})", ""},
        {R"({})", ""},
        {R"([1, 2])", "m: $: not a JSON object"},
        {R"({"color": [1, 0, 0]})", "m: $.color: not four numbers"},
        {R"({"color": [1, 0, "red", 1]})", "m: $.color[2]: not a number"},
        {R"({"color": [1, 0, 2, 1]})", "m: $.color[2]: not within 0 and 1"},
        {R"({"edge": 1.5})", "m: $.edge: not within 0 and 1"},
        {R"({"edge": 0.6})", "m: $.edge: wider than half the screen"},
        {R"({"glow": 1})", "m: $.glow: unknown field"},
        {R"({"color": )", "m: $: not a JSON object"},
    };
    for (const Case& c : cases) {
        auto result = CameraEffectAssets::ParseMaterial(c.text, "m");
        if (!*c.error) {
            ASSERT_TRUE(result) << c.text << ": " << result.Error();
            // An accepted material carries the given name as its shader and starts at full alpha,
            // although the document has no field for it.
            EXPECT_EQ(result.Value()->Shader(), "m");
            EXPECT_FLOAT_EQ(result.Value()->GetFloat(CameraEffect::kAlpha, 0), 1);
        } else {
            ASSERT_FALSE(result) << c.text;
            EXPECT_EQ(result.Error(), c.error);
        }
    }
}

}  // namespace
