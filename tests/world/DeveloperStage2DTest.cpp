#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/UiTestKit.h"
#include "world/FieldOfView2D.h"
#include "world/LightFOV.h"
#include "world/SmoothFollowCamera.h"
#include "world/developer/DeveloperStage2D.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Stage {
    Stage() {
        testsupport::InstallUi(e, 1280, 720);
        input::InputSystem::Install(e);
        DeveloperStage2D::Register(e);
        // The console command opens the stage.
        EXPECT_EQ(console::DeveloperConsole::Of(e).Execute(DeveloperStage2D::kCommand), "");
        for (int i = 0; i < 10 && !e.Find(DeveloperStage2D::kRootName); ++i) e.Step(kFrame);
        root = e.Find(DeveloperStage2D::kRootName);
        camera = e.Find("MainCamera");
    }
    engine::GameObject* Find(const char* path) const {
        engine::Transform* t = root ? root->GetTransform().Find(path) : nullptr;
        return t ? &t->GetGameObject() : nullptr;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) e.Step(kFrame);
    }
    engine::Engine e;
    input::ScriptedInput keys{input::Input::Current()};
    engine::GameObject* root = nullptr;
    engine::GameObject* camera = nullptr;
};

// The walker's lamp is cut by the crate ahead and by the floor below; walking right carries
// the lamp and the camera keeps its start offset from the walker.
TEST(DeveloperStage2DTest, LampIsCutByTheStageAndTheCameraFollowsTheWalker) {
    Stage s;
    ASSERT_NE(s.root, nullptr);
    ASSERT_NE(s.camera, nullptr);
    engine::GameObject* lampObject = s.Find("ThiefControl/Lamp");
    ASSERT_NE(lampObject, nullptr);
    auto* lamp = lampObject->GetComponent<LightFOV>();
    ASSERT_NE(lamp, nullptr);
    s.Run(0.2f);
    // FixedWidth: 960 units to either side at any screen width.
    EXPECT_NEAR(s.camera->GetComponent<render::Camera>()->orthographicSize, 960.0f / 1280 * 720, 0.01f);

    // The lamp at (0, 20) points right; the crate's face is at x 220, the floor's top at y -50.
    struct Ray {
        float angle;
        bool hit;
        float dst;
    };
    for (const Ray& r : {Ray{90, true, 220}, Ray{115, true, 70 / 0.42262f}, Ray{65, true, 490 / 0.90631f}}) {
        SCOPED_TRACE(r.angle);
        const auto cast = lamp->ViewCast(r.angle);
        EXPECT_EQ(cast.hit, r.hit);
        EXPECT_NEAR(cast.dst, r.dst, 1.0f);
    }
    float farthest = 0;
    for (const auto& p : lamp->viewPoints) farthest = std::max(farthest, p.x);
    EXPECT_LT(farthest, 700);  // no ray reaches its full length
    EXPECT_GT(lamp->viewMesh.vertices.size(), 50u);

    s.keys.KeyDown(input::KeyCode::D);
    s.Run(1.0f);
    s.keys.KeyUp(input::KeyCode::D);
    s.Run(2.0f);
    engine::GameObject* walker = s.Find("ThiefControl");
    const float x = walker->GetTransform().Position().x;
    EXPECT_NEAR(x, 300, 30);
    EXPECT_NEAR(s.camera->GetTransform().Position().x, x, 2);
    EXPECT_NEAR(s.camera->GetTransform().Position().y, 230, 2);
    EXPECT_NEAR(lampObject->GetTransform().Position().x, x, 0.01f);

    // Walking left turns the lamp round.
    s.keys.KeyDown(input::KeyCode::A);
    s.Run(0.1f);
    s.keys.KeyUp(input::KeyCode::A);
    s.Run(0.1f);
    EXPECT_LT(lamp->DirFromAngle(0, false).x, -0.99f);
}

// The sentry's fan turns red while it sees the pointer's light, and back when the light leaves
// the fan, hides behind the beam or goes out of range.
TEST(DeveloperStage2DTest, SentrySeesThePointerLightOnlyInItsFanAndInTheOpen) {
    Stage s;
    ASSERT_NE(s.root, nullptr);
    auto* sentry = s.Find("Sentry")->GetComponent<FieldOfView2D>();
    ASSERT_NE(sentry, nullptr);
    auto* cam = s.camera->GetComponent<render::Camera>();
    const engine::Color unseen = sentry->FadeOffColor;
    struct Case {
        engine::Vector3 light;
        bool seen;
    };
    const Case cases[] = {
        {{800, 200, 0}, true},   // straight above, under the beam
        {{800, 500, 0}, false},  // behind the beam
        {{650, 200, 0}, true},   // inside the fan's edge
        {{300, 100, 0}, false},  // outside the fan
        {{800, 700, 0}, false},  // out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.light.y);
        const engine::Vector3 screen = cam->WorldToScreenPoint(c.light);
        s.keys.MoveMouse({screen.x, screen.y});
        s.Run(0.4f);
        EXPECT_NEAR(s.Find("MoveLight")->GetTransform().Position().x, c.light.x, 2);
        const engine::Color now = sentry->FadeOffColor;
        EXPECT_EQ(now.r == unseen.r && now.g == unseen.g, !c.seen);
        if (c.light.x != 650) continue;
        // Beside the light, in nobody else's fan: the background under the light's colour at its
        // intensity.
        const std::string path = testsupport::WriteScreenshot("DeveloperStage2D");
        std::string error;
        auto png = render::ImageFile::Load(path, &error);
        ASSERT_TRUE(png) << error;
        const engine::Vector3 probe = cam->WorldToScreenPoint({600, 150, 0});
        const render::Pixel got = png->AtScreen(static_cast<int>(probe.x), static_cast<int>(probe.y));
        const auto* light = s.Find("MoveLight")->GetComponent<LightFOV>();
        const float a = light->FadeOffColor.a * light->Intensity;
        const engine::Color back = cam->backgroundColor, over = light->FadeOffColor;
        auto expect = [a](float under, float top) {
            return static_cast<int>(std::lround((under * (1 - a) + top * a) * 255));
        };
        EXPECT_NEAR(got.r, expect(back.r, over.r), 3);
        EXPECT_NEAR(got.g, expect(back.g, over.g), 3);
        EXPECT_NEAR(got.b, expect(back.b, over.b), 3);
    }
}

}  // namespace
