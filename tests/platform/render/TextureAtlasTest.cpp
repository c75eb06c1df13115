#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/GpuDevice.h"
#include "platform/render/Painter.h"
#include "platform/render/ShelfPacker.h"
#include "tests/support/FrameRegions.h"

using render::GpuDevice;
using render::Painter;
using render::PaintQuad;
using render::Pixel;
using render::Texture;

namespace {

using namespace testsupport::colours;

GpuDevice& Device() {
    std::string error;
    GpuDevice* device = GpuDevice::Headless(&error);
    if (!device) ADD_FAILURE() << error;
    return *device;
}

// Switches packing for the test's scope.
struct Atlasing {
    explicit Atlasing(bool on) { Device().SetAtlasing(on); }
    ~Atlasing() { Device().SetAtlasing(true); }
};

}  // namespace

TEST(TextureAtlasTest, ShelvesTakeRectanglesWithoutOverlapUntilThePageIsFull) {
    render::ShelfPacker packer(64, 64);
    struct Box {
        int x, y, w, h;
    };
    std::vector<Box> placed;
    const int sizes[][2] = {{30, 10}, {30, 10}, {30, 10}, {10, 40}, {64, 10}, {5, 5}, {40, 8}, {70, 2}, {1, 100}};
    for (const auto& s : sizes) {
        auto spot = packer.Place(s[0], s[1]);
        if (s[0] > 64 || s[1] > 64) {
            EXPECT_FALSE(spot) << s[0] << "x" << s[1];
            continue;
        }
        if (!spot) continue;
        Box b{spot->x, spot->y, s[0], s[1]};
        EXPECT_LE(b.x + b.w, 64);
        EXPECT_LE(b.y + b.h, 64);
        for (const Box& o : placed)
            EXPECT_TRUE(b.x + b.w <= o.x || o.x + o.w <= b.x || b.y + b.h <= o.y || o.y + o.h <= b.y)
                << s[0] << "x" << s[1] << " overlaps";
        placed.push_back(b);
    }
    EXPECT_GE(placed.size(), 5u);
    // Filled up, then nothing fits; a reset gives the whole page back.
    while (packer.Place(16, 16)) {}
    EXPECT_FALSE(packer.Place(16, 16));
    packer.Reset();
    auto again = packer.Place(64, 64);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, 0);
    EXPECT_EQ(again->y, 0);
}

// Sprites packed side by side, stretched and cut by odd factors: each shows only its own
// colours, and they batch into one draw call.
TEST(TextureAtlasTest, PackedSpritesShowNoNeighbourTexelsAndBatch) {
    std::vector<std::unique_ptr<Texture>> sprites;
    const Pixel colours[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 24; ++i) sprites.push_back(std::make_unique<Texture>(3 + i % 5, 2 + i % 3, colours[i % 3]));
    // Half red (left) half blue (right): a sub-rectangle of the left half shows red only.
    Texture halves(8, 4, kRed);
    for (int row = 0; row < 4; ++row)
        for (int x = 4; x < 8; ++x) halves.Set(x, row, kBlue);

    Texture frame(480, 80, kBlack);
    GpuDevice& device = Device();
    {
        Painter painter(frame);
        painter.Finish();
        device.TakeStats();
        for (int i = 0; i < 24; ++i) {
            const float x = 3.0f + i * 19.7f;
            painter.DrawQuad(PaintQuad::AxisAligned(x, 3.3f, x + 17.1f, 40.6f), sprites[i].get(), {}, {1, 1, 1, 1});
        }
        painter.DrawQuad(PaintQuad::AxisAligned(10, 50, 73, 77), &halves, {0, 0, 0.5f, 1}, {1, 1, 1, 1});
        painter.DrawQuad(PaintQuad::AxisAligned(100, 50, 163, 77), &halves, {0.5f, 0, 0.5f, 1}, {1, 1, 1, 1});
        painter.Finish();
    }
    EXPECT_EQ(device.TakeStats().drawCalls, 1);
    for (int i = 0; i < 24; ++i) {
        const int x = static_cast<int>(3.0f + i * 19.7f + 0.5f);
        EXPECT_EQ(testsupport::ShareOf(frame, {x + 1, 4, x + 17, 40}, colours[i % 3], 0), 1.0f) << "sprite " << i;
    }
    EXPECT_EQ(testsupport::ShareOf(frame, {10, 50, 73, 77}, kRed, 0), 1.0f);
    EXPECT_EQ(testsupport::ShareOf(frame, {100, 50, 163, 77}, kBlue, 0), 1.0f);
    EXPECT_GE(device.Atlas().Packed(), 25);
}

// The same scene with and without packing gives the same pixels: plain, tiled (coordinates past
// the edge), mirrored, outlined and big textures.
TEST(TextureAtlasTest, PackingChangesNoPixel) {
    Texture ring(12, 12);
    for (int row = 3; row < 9; ++row)
        for (int x = 3; x < 9; ++x) ring.Set(x, row, {200, 120, 40, 255});
    ring.Set(0, 0, {10, 250, 10, 128});
    Texture gradient(16, 8);
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 16; ++x) gradient.Set(x, row, {uint8_t(x * 16), uint8_t(row * 32), 90, 255});
    Texture big(300, 20, {30, 60, 200, 255});
    auto draw = [&](bool atlasing) {
        Atlasing scope(atlasing);
        Texture frame(200, 120, kBlack);
        Painter painter(frame);
        painter.DrawQuad(PaintQuad::AxisAligned(2, 2, 50, 50), &ring, {}, {1, 1, 1, 1});
        painter.DrawQuad(PaintQuad::AxisAligned(55, 2, 120, 30), &gradient, {}, {0.5f, 1, 1, 0.8f});
        painter.DrawQuad(PaintQuad::AxisAligned(55, 32, 120, 60), &gradient, {-0.5f, 0, 2, 1}, {1, 1, 1, 1});
        painter.DrawQuad(PaintQuad::AxisAligned(125, 2, 190, 30), &gradient, {1, 0, -1, 1}, {1, 1, 1, 1});
        painter.DrawQuad({{150, 40}, {30, 10}, {-8, 30}}, &ring, {}, {1, 1, 1, 1});
        painter.DrawQuad(PaintQuad::AxisAligned(0, 100, 200, 118), &big, {}, {1, 1, 1, 1});
        render::PaintEffect outline;
        outline.outlineWidth = 2;
        outline.outlineColor = {1, 1, 0, 1};
        painter.SetEffect(outline);
        painter.DrawQuad(PaintQuad::AxisAligned(2, 55, 50, 98), &ring, {}, {1, 1, 1, 1});
        painter.ResetEffect();
        painter.Finish();
        return frame;
    };
    const Texture own = draw(false);
    const Texture packed = draw(true);
    // Sampling at a texel's very edge may round to its neighbour in the same image, so a
    // pixel may take the colour one pixel over; colours from elsewhere mean bleeding.
    int shifted = 0, foreign = 0;
    for (int y = 0; y < own.Height(); ++y)
        for (int x = 0; x < own.Width(); ++x) {
            const Pixel p = packed.AtScreen(x, y);
            if (p == own.AtScreen(x, y)) continue;
            ++shifted;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) near = near || own.AtScreen(x + dx, y + dy) == p;
            if (!near) ++foreign;
        }
    EXPECT_EQ(foreign, 0);
    EXPECT_LT(shifted, own.Width() * own.Height() / 50);
    // The outline draws its rim around the opaque square.
    EXPECT_GT(testsupport::ShareOf(packed, {2, 55, 50, 98}, {255, 255, 0, 255}, 0), 0.05f);
}

// Pixels that change show at once; a texture that keeps changing leaves the atlas but still
// shows its latest pixels; sprites past the last page's room keep their own textures until the
// pages are repacked.
TEST(TextureAtlasTest, ChangingPixelsAndFullPagesStillDrawRight) {
    Texture sprite(6, 6, kRed);
    Texture frame(40, 40, kBlack);
    const Pixel steps[] = {kRed, kGreen, kBlue, kRed, kGreen};
    for (const Pixel& p : steps) {
        sprite.Clear(p);
        {
            Painter painter(frame);
            painter.DrawQuad(PaintQuad::AxisAligned(0, 0, 40, 40), &sprite, {}, {1, 1, 1, 1});
        }
        EXPECT_EQ(testsupport::ShareOf(frame, {0, 0, 40, 40}, p, 0), 1.0f);
    }

    const int pageCount = render::TextureAtlas::kMaxPages;
    // 256 + border: three to a shelf, three shelves to a page.
    std::vector<std::unique_ptr<Texture>> large;
    for (int i = 0; i < pageCount * 9 + 6; ++i)
        large.push_back(std::make_unique<Texture>(256, 256, Pixel{uint8_t(i), uint8_t(255 - i), 7, 255}));
    Texture target(64, 64, kBlack);
    {
        Painter painter(target);
        for (size_t i = 0; i < large.size(); ++i) {
            painter.DrawQuad(PaintQuad::AxisAligned(float(i % 8) * 8, float(i / 8 % 8) * 8, float(i % 8) * 8 + 8,
                                                    float(i / 8 % 8) * 8 + 8),
                             large[i].get(), {}, {1, 1, 1, 1});
        }
    }
    EXPECT_EQ(Device().Atlas().Pages(), pageCount);
    // The last ones drawn are on top where the grid wrapped.
    for (size_t i = large.size() - 6; i < large.size(); ++i) {
        const int x = int(i % 8) * 8, y = int(i / 8 % 8) * 8;
        EXPECT_EQ(testsupport::ShareOf(target, {x, y, x + 8, y + 8}, large[i]->At(0, 0), 0), 1.0f) << i;
    }
    // Pages that ran out of room are repacked between frames: what is drawn then goes in again.
    GpuDevice& device = Device();
    for (int i = 0; i <= 601; ++i) device.EndFrame();
    {
        Painter painter(target);
        for (size_t i = large.size() - 10; i < large.size(); ++i)
            painter.DrawQuad(PaintQuad::AxisAligned(0, 0, 64, 64), large[i].get(), {}, {1, 1, 1, 1});
    }
    EXPECT_EQ(device.Atlas().Packed(), 10);
    EXPECT_EQ(testsupport::ShareOf(target, {0, 0, 64, 64}, large.back()->At(0, 0), 0), 1.0f);
}
