#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Painter.h"

using render::FillMask;
using render::Painter;
using render::PaintQuad;
using render::Pixel;
using render::Texture;

namespace {

constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kBlack{0, 0, 0, 255};

}  // namespace

TEST(PainterTest, FilledQuadShowsOnlyTheFilledPart) {
    struct Case {
        const char* name;
        FillMask fill;
        int x, y;  // probe, y up, inside the 20x20 quad at (0,0)
        bool drawn;
    };
    using M = FillMask::Method;
    const Case cases[] = {
        {"horizontal left 0.5, left half", {M::Horizontal, 0.5f, 0}, 4, 10, true},
        {"horizontal left 0.5, right half", {M::Horizontal, 0.5f, 0}, 15, 10, false},
        {"horizontal right 0.25, right edge", {M::Horizontal, 0.25f, 1}, 18, 10, true},
        {"horizontal right 0.25, middle", {M::Horizontal, 0.25f, 1}, 12, 10, false},
        {"vertical bottom 0.3, low", {M::Vertical, 0.3f, 0}, 10, 2, true},
        {"vertical bottom 0.3, high", {M::Vertical, 0.3f, 0}, 10, 12, false},
        {"vertical top 0.5, high", {M::Vertical, 0.5f, 1}, 10, 17, true},
        // Radial from the right edge, clockwise: a quarter covers the lower right.
        {"radial right cw 0.25, lower right", {M::Radial360, 0.25f, 1, true}, 15, 6, true},
        {"radial right cw 0.25, upper right", {M::Radial360, 0.25f, 1, true}, 15, 14, false},
        {"radial right ccw 0.25, upper right", {M::Radial360, 0.25f, 1, false}, 15, 14, true},
        {"radial bottom cw 0.5, left half", {M::Radial360, 0.5f, 0, true}, 4, 10, true},
        {"radial bottom cw 0.5, right half", {M::Radial360, 0.5f, 0, true}, 15, 10, false},
        {"radial top cw 0.75, upper left out", {M::Radial360, 0.75f, 2, true}, 5, 15, false},
        {"radial top cw 0.75, lower left in", {M::Radial360, 0.75f, 2, true}, 5, 5, true},
        {"amount 0 draws nothing", {M::Horizontal, 0.0f, 0}, 1, 1, false},
        {"radial full draws all", {M::Radial360, 1.0f, 3, true}, 10, 18, true},
    };
    for (const auto& c : cases) {
        Texture target(20, 20, kBlack);
        Painter painter(target);
        painter.DrawQuad(PaintQuad::AxisAligned(0, 0, 20, 20), nullptr, {}, {1, 1, 1, 1}, c.fill);
        painter.Finish();
        EXPECT_EQ(target.AtScreen(c.x, c.y) == kWhite, c.drawn) << c.name;
    }
}

TEST(PainterTest, TextureKeepsItsOrientationAndTint) {
    // 2x2 source: top row red, green; bottom row blue, white.
    Texture src(2, 2);
    src.Set(0, 0, {255, 0, 0, 255});
    src.Set(1, 0, {0, 255, 0, 255});
    src.Set(0, 1, {0, 0, 255, 255});
    src.Set(1, 1, {255, 255, 255, 255});
    Texture target(10, 10, kBlack);
    Painter painter(target);
    painter.DrawQuad(PaintQuad::AxisAligned(0, 0, 10, 10), &src, {}, {1, 1, 1, 1});
    painter.Finish();
    EXPECT_EQ(target.AtScreen(2, 8), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(target.AtScreen(8, 8), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(target.AtScreen(2, 2), (Pixel{0, 0, 255, 255}));
    // Tint multiplies; half alpha blends over black.
    target.Clear(kBlack);
    painter.DrawQuad(PaintQuad::AxisAligned(0, 0, 10, 10), &src, {}, {1, 0, 1, 0.5f});
    painter.Finish();
    EXPECT_EQ(target.AtScreen(8, 2), (Pixel{128, 0, 128, 255}));
}

TEST(PainterTest, BlendingClippingAndRotatedQuads) {
    Texture target(10, 10, kBlack);
    Painter painter(target);
    painter.SetClip(0, 0, 5, 10);
    painter.FillRect(0, 0, 10, 10, {1, 0, 0, 1});
    painter.Finish();
    EXPECT_EQ(target.AtScreen(4, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(target.AtScreen(5, 5), kBlack);
    painter.ResetClip();
    // A quad turned 90 degrees: u points up, v points left; it still covers its square.
    target.Clear(kBlack);
    painter.DrawQuad({{8, 2}, {0, 6}, {-6, 0}}, nullptr, {}, {0, 1, 0, 1});
    painter.Finish();
    EXPECT_EQ(target.AtScreen(5, 5), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(target.AtScreen(1, 5), kBlack);
    EXPECT_EQ(target.AtScreen(5, 9), kBlack);
    // Transparent destination takes the source colour and alpha.
    Texture clear(2, 2);
    Painter p2(clear);
    p2.FillRect(0, 0, 2, 2, {0, 0, 1, 0.5f});
    p2.Finish();
    EXPECT_EQ(clear.AtScreen(0, 0), (Pixel{0, 0, 255, 128}));
    // A line covers its path.
    target.Clear(kBlack);
    painter.DrawLine({0, 5}, {10, 5}, 2, {1, 1, 1, 1});
    painter.Finish();
    EXPECT_EQ(target.AtScreen(5, 5), kWhite);
    EXPECT_EQ(target.AtScreen(5, 7), kBlack);
}

// A triangle covers the pixels whose centres lie inside it, whatever its winding; centres right on
// a slanted edge go to one side only, so two triangles sharing an edge draw no pixel twice. A flat
// one, one with bad corners or one far off screen draws nothing and does not crash.
TEST(PainterTest, TrianglesCoverTheirPixelCentres) {
    struct Case {
        const char* name;
        render::PaintPoint a, b, c;
        int covered;  // of the 10 x 10 target
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"lower-left half, counter-clockwise", {0, 0}, {10, 0}, {0, 10}, 45},
        {"the same, clockwise", {0, 0}, {0, 10}, {10, 0}, 45},
        {"upper-right half: the diagonal's centres", {10, 10}, {0, 10}, {10, 0}, 55},
        {"whole square in two", {0, 0}, {20, 0}, {0, 20}, 100},
        {"flat", {0, 0}, {5, 5}, {10, 10}, 0},
        {"not a number", {nan, 0}, {10, 0}, {0, 10}, 0},
        {"far off", {1e30f, 1e30f}, {2e30f, 1e30f}, {1e30f, 2e30f}, 0},
    };
    for (const Case& c : cases) {
        Texture t(10, 10, kBlack);
        Painter p(t);
        p.FillTriangle(c.a, c.b, c.c, {1, 1, 1, 1});
        p.Finish();
        int covered = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) covered += t.AtScreen(x, y) == kWhite ? 1 : 0;
        EXPECT_EQ(covered, c.covered) << c.name;
    }
}

// Outside an ellipse every pixel is darkened exactly once and inside none is, wherever the
// ellipse lies: inside the target, over its edge, off it, tiny, or larger than the target.
TEST(PainterTest, OverlayOutsideEllipseCoversEachOutsidePixelOnce) {
    struct Case {
        const char* name;
        render::PaintPoint centre;
        float rx, ry;
    };
    const Case cases[] = {
        {"in the middle", {40, 30}, 20, 12},
        {"over the left edge", {3, 30}, 25, 25},
        {"off the target", {-100, 30}, 10, 10},
        {"smaller than the slack", {40, 30}, 1.5f, 2},
        {"larger than the target", {40, 30}, 200, 150},
        {"between pixel centres", {40.5f, 30.5f}, 17.25f, 9.75f},
        {"centre off the target, edge on it", {-12, 20}, 30, 22},
        {"wide and flat", {40, 30}, 70, 9},
        {"over a corner", {78, 58}, 33, 27},
    };
    constexpr int kW = 80, kH = 60;
    for (const Case& c : cases) {
        Texture t(kW, kH, kWhite);
        Painter p(t);
        p.OverlayOutsideEllipse(c.centre, c.rx, c.ry, {0, 0, 0, 0.5f});
        p.Finish();
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float nx = (x + 0.5f - c.centre.x) / c.rx, ny = (y + 0.5f - c.centre.y) / c.ry;
                const float d = nx * nx + ny * ny;
                if (std::fabs(d - 1) < 0.02f) continue;  // right on the edge: either side
                const Pixel px = t.AtScreen(x, y);
                // Once over white at half alpha: 127 or 128; twice would be about 64.
                const bool dark = px.r >= 120 && px.r <= 135;
                const bool white = px.r == 255;
                if (d > 1 ? !dark : !white) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}
