// Recording draws into commands, and matching a frame against the one before, without a GPU.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

#include "platform/render/FrameDamage.h"
#include "platform/render/FrameRecorder.h"

namespace {

using render::FrameRecorder;
using render::GpuCommand;
using render::GpuStencilOp;
using render::GpuTarget;
using render::GpuTextureRef;
using render::GpuVertex;
namespace variant = render::gpu_variant;

constexpr unsigned kWhite = 7;

// A rectangle as two triangles; `textured` samples the draw's texture.
std::vector<GpuVertex> Quad(float x0, float y0, float x1, float y1, float alpha = 1, bool textured = false) {
    const float flags = textured ? 2.0f : 0.0f;
    const auto at = [&](float x, float y, float s, float t) {
        return GpuVertex{x, y, s, t, s, t, 1, 1, 1, alpha, 0, 0, 0, flags};
    };
    return {at(x0, y0, 0, 0), at(x1, y0, 1, 0), at(x1, y1, 1, 1), at(x0, y0, 0, 0), at(x1, y1, 1, 1), at(x0, y1, 0, 1)};
}

struct Recording {
    GpuTarget target{3, 30, 0, 64, 32, 1};
    int submits = 0;
    FrameRecorder recorder{[this] { ++submits; }};

    Recording() {
        recorder.SetUntextured(kWhite);
        recorder.Bind(target);
        recorder.SetScissor(0, 0, target.width, target.height);
    }
    void Draw(const std::vector<GpuVertex>& q, const GpuTextureRef& texture = {}) {
        recorder.Triangles(q.data(), q.size(), texture);
    }
};

}  // namespace

// A small frame: a clear, two plain quads batched into one draw, a translucent textured quad, and
// a quad that raises the mask; each command carries its target, box and state.
TEST(FrameRecorder, RecordsOneCommandPerRunOfState) {
    Recording r;
    r.recorder.BeginFrame();
    r.recorder.Clear({1, 0, 0, 1});
    r.Draw(Quad(0, 0, 10, 10));
    r.Draw(Quad(20, 0, 30, 5));
    r.recorder.SetScissor(0, 0, 32, 32);
    r.Draw(Quad(30, 10, 40, 20, 1, true), {5, false, true, false, 9, {}});
    r.recorder.SetStencil(1, GpuStencilOp::Raise);
    r.Draw(Quad(0, 0, 4, 4));
    r.recorder.Flush();
    EXPECT_EQ(r.submits, 0) << "inside a frame nothing is handed on";

    struct Want {
        const char* what;
        bool clear;
        size_t first, count;
        int program;
        unsigned texture;
        bool blend;
        int scissorRight;
        int stencilLevel;
        GpuStencilOp stencilOp;
        double pixels;
    };
    const Want wants[] = {
        {"clear", true, 0, 0, 0, 0, true, 64, 0, GpuStencilOp::Keep, 0},
        {"two plain quads", false, 0, 12, 0, kWhite, false, 64, 0, GpuStencilOp::Keep, 100 + 50},
        {"textured, clipped at x = 32", false, 12, 6, variant::kTextured, 5, true, 32, 0, GpuStencilOp::Keep, 20},
        {"mask raise", false, 18, 6, 0, kWhite, false, 32, 1, GpuStencilOp::Raise, 16},
    };
    const std::vector<GpuCommand>& commands = r.recorder.Commands();
    ASSERT_EQ(commands.size(), std::size(wants));
    for (size_t i = 0; i < commands.size(); ++i) {
        const GpuCommand& c = commands[i];
        const Want& w = wants[i];
        SCOPED_TRACE(w.what);
        EXPECT_EQ(c.clear, w.clear);
        EXPECT_EQ(c.framebuffer, 3u);
        EXPECT_EQ(c.width, 64);
        EXPECT_EQ(c.height, 32);
        EXPECT_EQ(c.scissor[2], w.scissorRight);
        EXPECT_EQ(c.stencilLevel, w.stencilLevel);
        EXPECT_EQ(c.stencilOp, w.stencilOp);
        if (w.clear) {
            EXPECT_EQ(c.color, (render::PaintColor{1, 0, 0, 1}));
            continue;
        }
        EXPECT_EQ(c.first, w.first);
        EXPECT_EQ(c.count, w.count);
        EXPECT_EQ(c.program, w.program);
        EXPECT_EQ(c.texture, w.texture);
        EXPECT_EQ(c.blend, w.blend);
        EXPECT_DOUBLE_EQ(c.pixels, w.pixels);
    }
    EXPECT_EQ(r.recorder.Vertices().size(), 24u);
    EXPECT_TRUE(r.recorder.ClearsAll());
    EXPECT_EQ(commands[3].first + commands[3].count, r.recorder.Vertices().size());
    EXPECT_EQ(render::VariantOf(commands[3]), variant::kMask);

    auto frame = r.recorder.Take();
    EXPECT_EQ(frame->commands.size(), 4u);
    EXPECT_TRUE(r.recorder.Commands().empty());
}

TEST(FrameRecorder, OutsideAFrameEachCommandIsHandedOn) {
    Recording r;
    r.recorder.Clear({0, 0, 0, 1});
    EXPECT_EQ(r.submits, 1);
    r.Draw(Quad(0, 0, 8, 8));
    EXPECT_EQ(r.submits, 1) << "a batch stays open until flushed";
    r.recorder.Flush();
    EXPECT_EQ(r.submits, 2);
    // Nothing is recorded without a bound target.
    r.recorder.Unbind(&r.target);
    r.recorder.Clear({0, 0, 0, 1});
    r.Draw(Quad(0, 0, 8, 8));
    r.recorder.Flush();
    EXPECT_EQ(r.submits, 2);
}

// An opaque plain rectangle over the whole target hides what was drawn into it before: those
// draws are dropped, the clear stays; anything less than that keeps them.
TEST(FrameRecorder, ACoverOfTheWholeTargetDropsTheDrawsBelow) {
    struct Case {
        const char* what;
        float x1, alpha;
        int scissorRight;
        size_t commands;  // clear, [earlier draw], cover
    };
    const Case cases[] = {
        {"opaque cover", 64, 1, 64, 2},
        {"larger than the target", 100, 1, 64, 2},
        {"short of the right edge", 63, 1, 64, 3},
        {"translucent", 64, 0.5f, 64, 3},
        {"clipped", 64, 1, 40, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording r;
        r.recorder.BeginFrame();
        r.recorder.Clear({0, 0, 0, 1});
        r.Draw(Quad(5, 5, 20, 20));
        r.recorder.SetScissor(0, 0, c.scissorRight, 32);
        r.recorder.Flush();
        r.Draw(Quad(0, 0, c.x1, 32, c.alpha));
        r.recorder.Flush();
        const auto& commands = r.recorder.Commands();
        ASSERT_EQ(commands.size(), c.commands);
        EXPECT_TRUE(commands.front().clear);
    }
}

// The fingerprint tells a repeated frame from a changed one; a frame that draws without clearing
// the target whole first does not clear all.
TEST(FrameRecorder, FingerprintFollowsTheFrame) {
    const auto record = [](float right, float alpha, bool clear) {
        Recording r;
        r.recorder.BeginFrame();
        if (clear) r.recorder.Clear({0, 0, 0, 1});
        r.Draw(Quad(1, 1, right, 9, alpha));
        r.recorder.Flush();
        return std::pair{r.recorder.Fingerprint(), r.recorder.ClearsAll()};
    };
    const auto base = record(9, 1, true);
    EXPECT_TRUE(base.second);
    EXPECT_EQ(record(9, 1, true).first, base.first);
    EXPECT_NE(record(10, 1, true).first, base.first);
    EXPECT_NE(record(9, 0.5f, true).first, base.first);
    EXPECT_FALSE(record(9, 1, false).second);
}

// What a frame changes against the frame before: the boxes of the triangles that differ, where
// they were and where they are, a pixel wider each side; nothing when the frames match.
TEST(FrameDamage, CoversWhatChangedBeforeAndNow) {
    const auto frame = [](float x) {
        Recording r;
        r.recorder.BeginFrame();
        r.recorder.Clear({0, 0, 0, 1});
        r.Draw(Quad(40, 20, 50, 30));
        r.Draw(Quad(x, 2, x + 4, 6));
        r.recorder.Flush();
        return r.recorder.Take();
    };
    const auto last = frame(10);
    struct Case {
        const char* what;
        float x;
        int box[4];
    };
    const Case cases[] = {
        {"unchanged", 10, {0, 0, 0, 0}},
        {"moved right", 20, {9, 1, 25, 7}},
        {"moved to the left edge", 0, {0, 1, 15, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto now = frame(c.x);
        std::vector<render::GpuDamage> damage;
        ASSERT_TRUE(render::FindDamage(*last, now->commands, now->vertices, damage));
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0].framebuffer, 3u);
        EXPECT_FALSE(damage[0].whole);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(damage[0].box[k], c.box[k]) << k;
        // The draws run only inside the damage.
        int box[4];
        EXPECT_EQ(render::DrawBox(now->commands[1], &damage, box), c.box[0] < c.box[2]);
    }

    // Frames that cannot be matched command for command run whole.
    Recording other;
    other.recorder.BeginFrame();
    other.recorder.Clear({0, 0, 0, 1});
    other.recorder.Flush();
    const auto shorter = other.recorder.Take();
    std::vector<render::GpuDamage> damage;
    EXPECT_FALSE(render::FindDamage(*last, shorter->commands, shorter->vertices, damage));
}
