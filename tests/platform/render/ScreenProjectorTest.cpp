/*
 * Holds the projector to the camera projection it was made from, which serves as the reference.
 * The first test carries points, boxes and quads through a chain of transforms and compares the
 * projector's map from local space to the screen with the camera's own point by point result. The
 * second compares depth and pixel size, and the third pins down when a frame's projector is reused
 * and when a new one is built into storage the caller holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ScreenProjector.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale{1, 1, 1};
};

struct NamedCamera {
    const char* name;
    render::CameraProjection proj;
};

render::CameraProjection Camera(bool ortho, Vector3 position, Vector3 euler, float size, engine::Rect rect) {
    render::CameraProjection p;
    p.orthographic = ortho;
    p.position = position;
    p.rotation = Quaternion::Euler(euler);
    p.orthographicSize = size;
    p.fieldOfView = 60;
    p.pixelRect = rect;
    return p;
}

// Bits 0, 1 and 2 of i pick the positive side on x, y and z. For i = 5, a centre of (0.1, 0.5, 0)
// and a size of (1, 2, 0.5) give (0.6, -0.5, 0.25).
Vector3 Corner(const render::Bounds& b, int i) {
    return b.center + Vector3{(i & 1 ? 0.5f : -0.5f) * b.size.x, (i & 2 ? 0.5f : -0.5f) * b.size.y,
                              (i & 4 ? 0.5f : -0.5f) * b.size.z};
}

// The screen rectangle around the eight corners, each through the camera on its own.
void CornerBox(const render::CameraProjection& proj, const engine::WorldMatrix& world, const render::Bounds& local,
               float out[4]) {
    // Starts inside out, minimum above maximum, so the first corner sets all four edges; a
    // negative size only swaps corners, and the order of the edges still holds.
    out[0] = out[1] = 1e30f;
    out[2] = out[3] = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 s = proj.WorldToScreenPoint(world.Point(Corner(local, i)));
        out[0] = std::min(out[0], s.x);
        out[1] = std::min(out[1], s.y);
        out[2] = std::max(out[2], s.x);
        out[3] = std::max(out[3], s.y);
    }
}

// Orthographic maps are composed (rounding apart); perspective ones take the very same steps.
void ExpectSame(bool exact, float got, float want, const std::string& what) {
    if (exact)
        EXPECT_FLOAT_EQ(got, want) << what;
    else
        EXPECT_NEAR(got, want, 2e-3f) << what;
}

void ExpectSame(bool exact, Vector3 got, Vector3 want, const std::string& what) {
    ExpectSame(exact, got.x, want.x, what + " x");
    ExpectSame(exact, got.y, want.y, what + " y");
    ExpectSame(exact, got.z, want.z, what + " z");
}

}  // namespace

TEST(ScreenProjector, BoxesPointsAndQuadsMatchEachPointThroughTheCamera) {
    const engine::Rect full{0, 0, 1920, 1080};
    const NamedCamera cameras[] = {
        {"ortho top-down", Camera(true, {3, 10, -2}, {90, 0, 0}, 5, full)},
        {"ortho facing +Z", Camera(true, {10, -4, -10}, {0, 0, 0}, 5.4f, full)},
        {"ortho tilted on a viewport", Camera(true, {-1, 4, -6}, {30, 45, 10}, 7.5f, {100, 50, 800, 600})},
        {"ortho of no height", Camera(true, {0, 0, -10}, {0, 0, 0}, 0, full)},
        {"perspective", Camera(false, {0, 2, -15}, {20, -30, 0}, 5, full)},
        {"perspective on a viewport", Camera(false, {4, 1, -8}, {-10, 15, 5}, 5, {960, 0, 960, 540})},
    };
    // From one link with no change at all to two links with negative scales, which mirror an axis.
    // Every chain needs at least one pose, as the matrix is read from its last link.
    const std::vector<Pose> chains[] = {
        {{}},
        {{{1, 2, 3}, {10, 20, 30}, {2, 0.5f, 1.5f}}},
        {{{-3, 1, 4}, {0, 0, 45}, {2, 2, 2}}, {{0.5f, -0.25f, 0}, {0, 30, -15}, {1, 3, 0.5f}}},
        {{{2, -1, 0}, {0, 180, 0}, {-1, 1, 1}}, {{0, 0.75f, 0.1f}, {5, 0, 60}, {0.25f, -2, 1}}},
    };
    // The second box is flat, so its eight corners fall together in pairs; the third has a
    // negative width, so its minimum and maximum on x trade places.
    const render::Bounds boxes[] = {
        {{0.1f, 0.5f, 0}, {1, 2, 0.5f}},
        {{}, {1, 1, 0}},
        {{-0.3f, 0, 0.2f}, {-0.8f, 1.2f, 0.4f}},
    };

    engine::Engine e;
    int made = 0;
    for (const auto& chain : chains) {
        engine::Transform* parent = nullptr;
        for (const Pose& pose : chain) {
            engine::Transform& t = e.CreateObject("Link" + std::to_string(made++))->GetTransform();
            if (parent) t.SetParent(parent, false);
            t.SetLocalPosition(pose.position);
            t.SetLocalRotation(Quaternion::Euler(pose.euler));
            t.SetLocalScale(pose.scale);
            parent = &t;
        }
        const engine::WorldMatrix& world = parent->LocalToWorld();
        for (const auto& cam : cameras) {
            const render::ScreenProjector view(cam.proj);
            const bool exact = !cam.proj.orthographic;
            const render::LocalScreenMap map = view.Through(world);
            for (const auto& local : boxes) {
                const std::string what = std::string(cam.name) + ", " + std::to_string(chain.size()) +
                                         " link(s), box " + std::to_string(&local - boxes);
                float want[4], got[4];
                CornerBox(cam.proj, world, local, want);
                map.Box(local, got[0], got[1], got[2], got[3]);
                for (int k = 0; k < 4; ++k) ExpectSame(exact, got[k], want[k], what + " box edge " + std::to_string(k));
                for (int i = 0; i < 8; ++i) {
                    const Vector3 w = world.Point(Corner(local, i));
                    ExpectSame(exact, view.Point(w), cam.proj.WorldToScreenPoint(w), what + " world point");
                    ExpectSame(exact, map.Point(Corner(local, i)), cam.proj.WorldToScreenPoint(w),
                               what + " local point");
                }
                // The quad starts at the first two arguments and extends by the last two, in the
                // plane z = 0, so the box's centre is here its starting corner. In local space the
                // first box gives (0.1, 0.5) to (1.1, 0.5) for u and (0.1, 0.5) to (0.1, 2.5) for
                // v.
                const render::PaintQuad q = map.Quad(local.center.x, local.center.y, local.size.x, local.size.y);
                const Vector3 o = cam.proj.WorldToScreenPoint(world.Point({local.center.x, local.center.y, 0}));
                const Vector3 r =
                    cam.proj.WorldToScreenPoint(world.Point({local.center.x + local.size.x, local.center.y, 0}));
                const Vector3 u =
                    cam.proj.WorldToScreenPoint(world.Point({local.center.x, local.center.y + local.size.y, 0}));
                ExpectSame(exact, Vector3{q.origin.x, q.origin.y}, Vector3{o.x, o.y}, what + " quad origin");
                ExpectSame(exact, Vector3{q.u.x, q.u.y}, Vector3{r.x - o.x, r.y - o.y}, what + " quad u");
                ExpectSame(exact, Vector3{q.v.x, q.v.y}, Vector3{u.x - o.x, u.y - o.y}, what + " quad v");
            }
        }
    }
}

TEST(ScreenProjector, DepthAndUnitsPerPixelAreTheCamerasOwn) {
    for (const bool ortho : {true, false}) {
        const render::CameraProjection proj = Camera(ortho, {1, 2, -3}, {15, 25, 0}, 4, {0, 0, 640, 480});
        const render::ScreenProjector view(proj);
        const Vector3 forward = proj.rotation * Vector3::Forward();
        // The last point lies behind the camera, so its depth is negative and must still agree.
        for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{5, -2, 9}, Vector3{-4, 3, -20}}) {
            EXPECT_EQ(view.Depth(p), Vector3::Dot(p - proj.position, forward));
            EXPECT_EQ(view.UnitsPerPixel(view.Point(p).z), proj.UnitsPerPixel(proj.WorldToScreenPoint(p).z));
        }
    }
}

TEST(ScreenProjector, TheFramesProjectorServesOnlyTheProjectionItWasMadeFrom) {
    const render::ScreenProjector frame(Camera(true, {0, 10, 0}, {90, 0, 0}, 5, {0, 0, 200, 100}));
    render::RenderContext ctx;
    ctx.projector = &frame;
    std::optional<render::ScreenProjector> spare;
    // A matching projection returns the frame's own projector by address and leaves the spare
    // empty, so nothing is built there.
    EXPECT_EQ(&render::ScreenProjector::For(ctx, frame.Projection(), spare), &frame);
    EXPECT_FALSE(spare.has_value());

    // Differs from the frame's projection only in its size, 2 instead of 5, which is enough to
    // have a projector built in the spare. The reference returned points into the spare, so the
    // spare must outlive its use.
    const render::CameraProjection other = Camera(true, {0, 10, 0}, {90, 0, 0}, 2, {0, 0, 200, 100});
    const render::ScreenProjector& made = render::ScreenProjector::For(ctx, other, spare);
    ASSERT_TRUE(spare.has_value());
    EXPECT_EQ(&made, &*spare);
    EXPECT_EQ(made.Projection().orthographicSize, 2);
    // With no projector set on the context, the spare is used even for the frame's own projection.
    render::RenderContext bare;
    EXPECT_EQ(&render::ScreenProjector::For(bare, frame.Projection(), spare), &*spare);
}
