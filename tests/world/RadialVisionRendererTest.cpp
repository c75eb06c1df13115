// The radial vision layer on screen: the world outside the shown vision radius is shaded.
#include <gtest/gtest.h>

#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"
#include "world/LocalPlayerVision.h"
#include "world/WorldTemplates.h"

namespace {

// Brightness of the pixel `units` world units right of the screen centre (5 pixels a unit).
int BrightnessAt(const render::Texture& frame, float units) {
    const render::Pixel p = frame.AtScreen(100 + static_cast<int>(units * 5), 50);
    return (p.r + p.g + p.b) / 3;
}

TEST(RadialVisionRenderer, ShadesOutsideTheShownRadius) {
    struct Case {
        const char* what;
        float modifier;      // the normal vision modifier: 12 x it is the target radius
        float secondsAfter;  // since the radius changed from 12
        float shown;         // radius expected on screen
    };
    const Case cases[] = {
        {"blended to half", 0.5f, 0.6f, 6},
        {"blended to a quarter", 0.25f, 0.6f, 3},
        {"half way through the blend", 0.5f, 0.25f, 9},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        testsupport::InstallUi(e, 200, 100);
        WorldTemplates::Register(e);
        auto* camObj = e.CreateObject("Main Camera");
        camObj->GetTransform().SetPosition({0, 10, 0});
        camObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* cam = camObj->AddComponent<render::Camera>();
        cam->orthographicSize = 10;
        cam->depth = 10;  // over any camera the templates bring
        auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        runner->settings.visionNormalModifier = c.modifier;
        auto* local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        local->role = GamePlayerRole::Crewmate;
        auto* vision = e.Instantiate<LocalPlayerVision>(WorldTemplates::kVision);
        ASSERT_NE(vision, nullptr);
        e.Step(0.02f);
        runner->localPlayer = local;
        vision->MarkAsDirty();  // from 12 toward 12 x modifier
        for (float t = 0; t + 1e-4f < c.secondsAfter; t += 0.05f) e.Step(0.05f);
        ASSERT_NEAR(vision->ShownRadius(), c.shown, 0.05f) << c.what;
        const render::Texture& frame = testsupport::Frame(e);
        const int inside = BrightnessAt(frame, c.shown * 0.85f), outside = BrightnessAt(frame, c.shown * 1.15f);
        EXPECT_GT(inside, outside + 40) << c.what << ": the shade starts at the shown radius";
        // The camera's own background is about 81 bright; shaded it is far darker.
        EXPECT_LT(outside, 50) << c.what << ": outside the radius is shaded";
    }
}

}  // namespace
