// The frame-rate read-out shows the last frame's overdraw: the pixels its draws shaded per
// screen pixel.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/ToggleFPSDisplayEvent.h"
#include "core/TransformExtensions.h"
#include "hud/HUDTemplates.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

// Layers over the 1920x1080 screen: an opaque one and a translucent one over it, whole, and an
// opaque half; the read-out's own glyphs add well under a twentieth of the screen.
TEST(FrameRateReadout, ShowsTheFramesOverdraw) {
    engine::Engine e;
    testsupport::InstallUi(e, 1920, 1080);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    testsupport::MakeImage(canvas->GetTransform(), "Floor", 0, 0, 1920, 1080, engine::Color::Blue());
    testsupport::MakeImage(canvas->GetTransform(), "Wall", 0, 0, 1920, 1080, engine::Color(0, 1, 0, 0.5f));
    ui::Image* half = testsupport::MakeImage(canvas->GetTransform(), "Half", 0, 540, 1920, 540, engine::Color::Red());
    HUDTemplates::BuildFpsCounter(canvas->GetTransform());
    e.Step(1.0f / 60);
    ToggleFPSDisplayEvent on;
    on.shouldRender = true;
    RaiseEvent(on);
    engine::Transform* readout = TransformExtensions::FindRecursive(&canvas->GetTransform(), "FPSTxt");
    ASSERT_NE(readout, nullptr);
    auto* text = readout->GetGameObject().GetComponent<ui::Text>();
    ASSERT_NE(text, nullptr);
    struct Step {
        bool half;
        const char* shown;
    };
    const Step steps[] = {{true, "overdraw 2.5x"}, {false, "overdraw 2.0x"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.shown);
        half->GetGameObject().SetActive(s.half);
        // The read-out shows the frame drawn before it updates.
        for (int i = 0; i < 3; ++i) {
            e.Step(1.0f / 60);
            testsupport::Frame(e);
        }
        EXPECT_NE(text->GetText().find(s.shown), std::string::npos) << text->GetText();
    }
    // Its glyphs are drawn at the bottom's middle, over the layers, and nothing beside them.
    const render::Texture& frame = testsupport::Frame(e);
    testsupport::WriteScreenshot("frame_rate_readout_overdraw");
    const render::Pixel layers{0, 128, 128, 255};
    EXPECT_LT(testsupport::ShareOf(frame, {760, 0, 1160, 120}, layers), 0.99f);
    EXPECT_FLOAT_EQ(testsupport::ShareOf(frame, {200, 0, 600, 120}, layers), 1.0f);
}

}  // namespace
