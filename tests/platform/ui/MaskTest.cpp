// Shaped masks: what is drawn below a mask shows only inside its graphic's opaque texels.
#include "platform/ui/Mask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/RawImage.h"
#include "tests/support/BuildScreenshots.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

using render::Pixel;
using testsupport::ScreenRegion;
using testsupport::ShareOf;

namespace {

using namespace testsupport::colours;

// A size x size texture: an opaque disc touching its sides, transparent around it, with a
// half-transparent ring just outside the disc (too faint to be part of a mask).
std::shared_ptr<render::Texture> Disc(int size, Pixel inside) {
    auto tex = std::make_shared<render::Texture>(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d2 = dx * dx + dy * dy;
            if (d2 <= (r - 4) * (r - 4))
                tex->Set(x, y, inside);
            else if (d2 <= r * r)
                tex->Set(x, y, {inside.r, inside.g, inside.b, 100});
        }
    return tex;
}

// A mask on a raw image of the texture, covering x..x+w, y..y+h of the parent.
ui::Mask* MakeMask(engine::Transform& parent, const std::string& name, float x, float y, float w, float h,
                   std::shared_ptr<render::Texture> shape, bool show) {
    auto* rt = testsupport::MakeRect(parent, name, x, y, w, h);
    rt->GetGameObject().AddComponent<ui::RawImage>()->texture = std::move(shape);
    auto* mask = rt->GetGameObject().AddComponent<ui::Mask>();
    mask->showMaskGraphic = show;
    return mask;
}

bool Inside(const render::Texture& frame, int x, int y, Pixel p) {
    return testsupport::Near(frame.AtScreen(x, y), p, 1);
}

}  // namespace

// A child under a round mask shows only inside the disc; the mask's own graphic shows where the
// child does not cover it, only when asked to.
TEST(MaskTest, ChildIsClippedToARoundMaskWhoseGraphicShowsOnlyWhenAsked) {
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show ? "graphic shown" : "graphic hidden");
        engine::Engine e;
        testsupport::InstallUi(e, 100, 100);
        ui::Canvas* canvas = testsupport::MakeCanvas(e);
        // Disc of radius 30 around (50, 50); its opaque part has radius 26.
        ui::Mask* mask = MakeMask(canvas->GetTransform(), "Portrait", 20, 20, 60, 60, Disc(60, kBlue), show);
        // The child covers the left half of the mask and reaches far outside it.
        testsupport::MakeImage(mask->GetTransform(), "Face", -40, -40, 70, 140, engine::Color::Red());
        e.Step(1.0f / 60);
        const render::Texture& frame = testsupport::Frame(
            e, testsupport::BuildScreenshotPath("mask-round-" + std::string(show ? "shown" : "hidden") + ".png"));
        const Pixel graphic = show ? kBlue : kBlack;
        const Pixel faint = show ? Pixel{0, 0, 100, 255} : kBlack;  // the ring over black
        struct Case {
            const char* where;
            int x, y;
            Pixel expected;
        };
        const Case cases[] = {
            {"child inside the disc", 35, 50, kRed},
            {"child near the disc's left edge", 26, 50, kRed},
            {"child in the faint ring: only the graphic", 22, 50, faint},
            {"child in the mask rect's corner, outside the disc", 22, 22, kBlack},
            {"child outside the mask rect", 10, 50, kBlack},
            {"child below the mask rect", 35, 5, kBlack},
            {"mask graphic where the child is not", 65, 50, graphic},
            {"outside everything", 90, 90, kBlack},
        };
        for (const Case& c : cases) EXPECT_TRUE(Inside(frame, c.x, c.y, c.expected)) << c.where;
        // The disc is round: the child's share of the mask's left half follows the disc's area.
        const float share = ShareOf(frame, {20, 20, 50, 80}, kRed, 0);
        EXPECT_NEAR(share, 3.14159f * 26 * 26 / 2 / (30 * 60), 0.02f);
    }
}

// Masks nest: below two masks only their overlap shows; once both are done, a later mask over
// the same pixels clips as if it were alone, and a later plain graphic is not clipped at all.
TEST(MaskTest, NestedMasksShowTheirOverlapAndEndWithTheirChildren) {
    engine::Engine e;
    testsupport::InstallUi(e, 100, 100);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    auto square = std::make_shared<render::Texture>(4, 4, kGreen);
    // Outer: disc of radius 30 (opaque 26) around (40, 50). Inner: the square 40..70 x 20..80.
    ui::Mask* outer = MakeMask(canvas->GetTransform(), "Outer", 10, 20, 60, 60, Disc(60, kBlue), false);
    ui::Mask* inner = MakeMask(outer->GetTransform(), "Inner", 30, 0, 30, 60, square, false);
    testsupport::MakeImage(inner->GetTransform(), "Red", -40, -20, 100, 100, engine::Color::Red());
    // Afterwards: a second mask (the square 30..60 x 40..60) with a child over everything, then
    // a plain image.
    ui::Mask* later = MakeMask(canvas->GetTransform(), "Later", 30, 40, 30, 20, square, false);
    testsupport::MakeImage(later->GetTransform(), "Blue", -30, -40, 100, 100, engine::Color::Blue());
    testsupport::MakeImage(canvas->GetTransform(), "Plain", 85, 0, 15, 100, engine::Color::Green());
    e.Step(1.0f / 60);
    for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
        SCOPED_TRACE(frameIndex == 0 ? "first frame" : "next frame");
        if (frameIndex == 1) e.Step(1.0f / 60);
        const render::Texture& frame =
            testsupport::Frame(e, frameIndex == 0 ? testsupport::BuildScreenshotPath("mask-nested.png") : "");
        struct Case {
            const char* where;
            int x, y;
            Pixel expected;
        };
        const Case cases[] = {
            {"inside both", 50, 30, kRed},
            {"inside the inner square, outside the disc", 68, 25, kBlack},
            {"inside the disc, outside the inner square", 25, 50, kBlack},
            {"later mask over the earlier ones", 45, 50, kBlue},
            {"later mask over nothing before", 32, 45, kBlue},
            {"later mask's child outside it", 45, 65, kRed},
            {"later mask's child outside every mask", 5, 50, kBlack},
            {"plain graphic after the masks", 90, 50, kGreen},
        };
        for (const Case& c : cases) EXPECT_TRUE(Inside(frame, c.x, c.y, c.expected)) << c.where;
        EXPECT_FLOAT_EQ(ShareOf(frame, {30, 40, 60, 60}, kBlue, 0), 1.0f) << "the later mask's whole window";
    }
}
