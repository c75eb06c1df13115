// The frame-rate read-out shows the last frame's overdraw: the pixels its draws shaded per
// screen pixel; it is drawn over everything, screens covering the whole screen included.
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "core/ToggleFPSDisplayEvent.h"
#include "core/TransformExtensions.h"
#include "hud/HUDFpsCounter.h"
#include "hud/HUDTemplates.h"
#include "platform/render/ScreenCover.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

ui::Text* ShownReadout(engine::Engine& e) {
    ToggleFPSDisplayEvent on;
    on.shouldRender = true;
    RaiseEvent(on);
    auto* counter = e.FindObjectOfType<HUDFpsCounter>();
    if (!counter) return nullptr;
    engine::Transform* readout = TransformExtensions::FindRecursive(&counter->GetTransform(), "FPSTxt");
    return readout ? readout->GetGameObject().GetComponent<ui::Text>() : nullptr;
}

// Where the read-out's glyphs are, and a stretch of the bottom edge beside it.
constexpr testsupport::ScreenRegion kReadout{760, 0, 1160, 120};
constexpr testsupport::ScreenRegion kBeside{200, 0, 600, 120};

// Layers over the 1920x1080 screen: an opaque one and a translucent one over it, whole, and an
// opaque half; the read-out's own glyphs add well under a twentieth of the screen.
TEST(FrameRateReadout, ShowsTheFramesOverdraw) {
    engine::Engine e;
    testsupport::InstallUi(e, 1920, 1080);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    testsupport::MakeImage(canvas->GetTransform(), "Floor", 0, 0, 1920, 1080, engine::Color::Blue());
    testsupport::MakeImage(canvas->GetTransform(), "Wall", 0, 0, 1920, 1080, engine::Color(0, 1, 0, 0.5f));
    ui::Image* half = testsupport::MakeImage(canvas->GetTransform(), "Half", 0, 540, 1920, 540, engine::Color::Red());
    HUDTemplates::BuildFpsCounter();
    e.Step(1.0f / 60);
    ui::Text* text = ShownReadout(e);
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
    EXPECT_LT(testsupport::ShareOf(frame, kReadout, layers), 0.99f);
    EXPECT_FLOAT_EQ(testsupport::ShareOf(frame, kBeside, layers), 1.0f);
}

// A picture claiming the whole screen, as a cinematic's does: what is drawn before it is hidden.
struct Cover : render::ScreenCover {
    const ui::Graphic* graphic = nullptr;
    bool CoversScreen(int, int) const override { return graphic != nullptr; }
    const engine::Component* CoveringGraphic(int, int) const override { return graphic; }
};

// Built before the scene's canvas fills up, the read-out still shows over a cinematic covering
// the screen from that canvas and over a screen canvas sorted above it (the loading screen's).
TEST(FrameRateReadout, ShowsOverWhatCoversTheScreen) {
    struct Case {
        const char* what;
        int coverOrder;  // the sorting order of the covering picture's canvas; 0 is the scene's
    };
    const Case cases[] = {{"a cinematic on the scene's canvas", 0}, {"the loading screen's canvas", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine e;
        testsupport::InstallUi(e, 1920, 1080);
        ui::Canvas* scene = testsupport::MakeCanvas(e);
        HUDTemplates::BuildFpsCounter();
        ui::Canvas* canvas = scene;
        if (c.coverOrder != 0) {
            canvas = testsupport::MakeCanvas(e, "Loading");
            canvas->sortingOrder = c.coverOrder;
        }
        ui::Image* picture =
            testsupport::MakeImage(canvas->GetTransform(), "Picture", 0, 0, 1920, 1080, engine::Color::Blue());
        Cover cover;
        cover.graphic = picture;
        render::ScreenCovers::Of(e).Add(&cover);
        e.Step(1.0f / 60);
        ASSERT_NE(ShownReadout(e), nullptr);
        for (int i = 0; i < 3; ++i) {
            e.Step(1.0f / 60);
            testsupport::Frame(e);
        }
        const render::Texture& frame = testsupport::Frame(e);
        const render::Pixel blue{0, 0, 255, 255};
        EXPECT_LT(testsupport::ShareOf(frame, kReadout, blue), 0.99f);
        EXPECT_FLOAT_EQ(testsupport::ShareOf(frame, kBeside, blue), 1.0f);
        render::ScreenCovers::Of(e).Remove(&cover);
    }
}

}  // namespace
