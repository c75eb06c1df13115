// The frame statistic of pixels shaded: each draw's covered area inside the screen and its clip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/CoveredArea.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectMask2D.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

TEST(CoveredArea, CountsTheTrianglePartInsideTheBox) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float ax, ay, bx, by, cx, cy;
        int box[4];
        double area;
    };
    const Case cases[] = {
        {"inside", 10, 10, 30, 10, 10, 30, {0, 0, 100, 100}, 200},
        {"wound the other way", 10, 10, 10, 30, 30, 10, {0, 0, 100, 100}, 200},
        {"right angle cut by the right edge", 0, 0, 20, 0, 0, 20, {0, 0, 10, 100}, 150},
        {"cut by two edges to a square", -10, -10, 30, -10, -10, 30, {0, 0, 10, 10}, 100},
        {"box inside the triangle", -100, -100, 300, -100, -100, 300, {20, 30, 50, 40}, 300},
        {"outside", 200, 200, 220, 200, 200, 220, {0, 0, 100, 100}, 0},
        {"empty box", 10, 10, 30, 10, 10, 30, {50, 50, 50, 80}, 0},
        {"degenerate", 10, 10, 20, 20, 30, 30, {0, 0, 100, 100}, 0},
        {"not a number", 10, 10, nan, 10, 10, 30, {0, 0, 100, 100}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(render::CoveredArea(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.box), c.area, 1e-6) << c.what;
}

// Two overlapping quads, one drawn inside a clip and one half off the screen, on a 100x100
// screen: 1600 + 1600 + 30 * 20 + 20 * 20 = 4200 pixels, 0.42 of the screen; the same when
// the frame repeats the one before or runs only where it changed.
TEST(PixelsShaded, CountsEachDrawInsideTheScreenAndItsClip) {
    engine::Engine e;
    testsupport::InstallUi(e, 100, 100);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    ui::Image* first = testsupport::MakeImage(canvas->GetTransform(), "First", 0, 0, 40, 40, engine::Color::Red());
    testsupport::MakeImage(canvas->GetTransform(), "Over", 20, 20, 40, 40, engine::Color::Green());
    auto* view = testsupport::MakeRect(canvas->GetTransform(), "View", 60, 10, 30, 20);
    view->GetGameObject().AddComponent<ui::RectMask2D>();
    testsupport::MakeImage(view->GetTransform(), "Clipped", -60, -10, 100, 100, engine::Color::Blue());
    testsupport::MakeImage(canvas->GetTransform(), "Edge", 80, 80, 40, 40, engine::Color::White());
    render::RenderSystem& rs = *render::RenderSystem::Of(e);
    struct Step {
        const char* what;
        engine::Color firstColour;
        int64_t repeated;
    };
    const Step steps[] = {
        {"first frame", engine::Color::Red(), 0},
        {"repeated", engine::Color::Red(), 1},
        {"changed in part", engine::Color::Blue(), 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        first->SetColor(s.firstColour);
        e.Step(1.0f / 60);
        testsupport::Frame(e);
        EXPECT_EQ(rs.FramesRepeated(), s.repeated);
        EXPECT_EQ(rs.LastFrameStats().pixelsShaded, 4200);
        EXPECT_EQ(rs.LastFrameStats().screenPixels, 10000);
        EXPECT_NEAR(rs.LastFrameStats().Overdraw(), 0.42, 1e-9);
    }
}

// A plain opaque rectangle over a whole target hides what was drawn into it before: those draws
// are not run, unless something drew with the target's pixels in between. On a 16x16 target, a
// 4x4 red square then a cover: what shows is the cover, and the pixels shaded are the cover's
// 256 (with the square's 16 when it still runs).
TEST(PixelsShaded, AWholeOpaqueCoverSkipsWhatItHides) {
    std::string error;
    render::GpuDevice* device = render::GpuDevice::Headless(&error);
    if (!device) GTEST_SKIP() << error;
    using testsupport::colours::kBlue;
    using testsupport::colours::kGreen;
    using testsupport::colours::kRed;
    constexpr render::PaintColor kRedPaint{1, 0, 0, 1}, kGreenPaint{0, 1, 0, 1}, kHalfGreen{0, 1, 0, 0.5f};
    struct Case {
        const char* what;
        render::PaintColor cover;
        int clip;        // the cover's clip inset on every side
        bool sampled;    // a second target draws with the first's pixels between square and cover
        int64_t pixels;  // over both targets
        render::Pixel corner, square, copied;
    };
    const render::Pixel half{128, 128, 0, 255};
    const Case cases[] = {
        {"opaque cover", kGreenPaint, 0, false, 256, kGreen, kGreen, {}},
        {"translucent cover", kHalfGreen, 0, false, 16 + 256, {0, 128, 128, 255}, half, {}},
        {"cover inside a clip", kGreenPaint, 1, false, 16 + 196, kBlue, kGreen, {}},
        {"pixels read before the cover", kGreenPaint, 0, true, 16 + 256 + 256, kGreen, kGreen, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        render::Texture first(16, 16), second(16, 16), out;
        render::GpuTarget& a = device->TargetFor(&first, 16, 16);
        render::GpuTarget& b = device->TargetFor(&second, 16, 16);
        device->TakeStats();
        device->BeginFrame();
        {
            render::Painter pa(*device, a);
            pa.Clear({0, 0, 1, 1});
            pa.FillRect(4, 4, 8, 8, kRedPaint);
            if (c.sampled) {
                render::Painter pb(*device, b);
                pb.DrawQuad(render::PaintQuad::AxisAligned(0, 0, 16, 16), &first, {}, {1, 1, 1, 1});
            }
            pa.SetClip(c.clip, c.clip, 16 - c.clip, 16 - c.clip);
            pa.FillRect(0, 0, 16, 16, c.cover);
        }
        device->EndFrame();
        EXPECT_EQ(device->TakeStats().pixelsShaded, c.pixels);
        device->ReadBack(a, out);
        EXPECT_TRUE(testsupport::Near(out.AtScreen(0, 0), c.corner, 2)) << "corner";
        EXPECT_TRUE(testsupport::Near(out.AtScreen(5, 5), c.square, 2)) << "square";
        if (c.sampled) {
            device->ReadBack(b, out);
            EXPECT_TRUE(testsupport::Near(out.AtScreen(5, 5), c.copied, 2)) << "copy of the square";
        }
        device->ReleaseTarget(&first);
        device->ReleaseTarget(&second);
    }
}

}  // namespace
