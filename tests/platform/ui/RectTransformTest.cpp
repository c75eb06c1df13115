/*
 * Checks how anchors, pivot, anchored position and size delta become a place and a size, and how
 * points pass between screen, world and a rect's own space. The first two tests hang children on a
 * 400 x 200 parent centred on the origin, then resize and move it. The other two work with
 * canvases: points through overlay, scaled, world and camera canvases, then the scale a scaler
 * picks for a window. No test steps a frame, so layout is read straight after the setters, and
 * UpdateRootRect is called by hand where a scaler or screen-space camera has to take hold.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/support/UiTestKit.h"

using engine::Vector2;
using engine::Vector3;
using ui::RectTransform;

namespace {

// Compares x and y within a thousandth and leaves z out, so a caller that cares about depth needs
// a check of its own.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// The parent stays at the origin unscaled, so a child's world corners can be written in the
// parent's own coordinates.
RectTransform* MakeParent(engine::Engine& e) {
    auto* rt = e.CreateObject("Parent")->AddComponent<RectTransform>();
    rt->SetSizeDelta({400, 200});  // rect (-200, -100) .. (200, 100)
    return rt;
}

}  // namespace

// Size is the anchor span times the parent's size, plus sizeDelta. The local position is the
// anchor point picked by the pivot, plus the anchored position. For "anchor span with pivot" that
// gives (0.5 * 400, 0.5 * 200) = 200 x 100, placed at (-200 + 0.25 * 400 + 5, -100 + 5) = (-95,
// -95).
TEST(RectTransformTest, AnchorsAndPivotPlaceTheRect) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector3 local;      // local position in the parent
        Vector3 min, max;   // world corners bottom-left, top-right
        // Measured from the pivot, so its corner is minus pivot times size: pivot (.25, .75) on
        // 100 x 40 starts at (-25, -30).
        engine::Rect rect;  // own rect
    };
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {0, 0, 0},
         {-50, -25, 0},
         {50, 25, 0},
         {-50, -25, 100, 50}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {-190, -80, 0},
         {-190, -80, 0},
         {-90, -30, 0},
         {0, 0, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {0, 0, 0},
         {-190, -90, 0},
         {190, 90, 0},
         {-190, -90, 380, 180}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {50, 50},
         {195, 95, 0},
         {145, 45, 0},
         {195, 95, 0},
         {-50, -50, 50, 50}},
        {"top bar stretched across",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 30},
         {0, 100, 0},
         {-200, 70, 0},
         {200, 100, 0},
         {-200, -30, 400, 30}},
        {"off-centre pivot",
         {.5f, .5f},
         {.5f, .5f},
         {.25f, .75f},
         {0, 0},
         {100, 40},
         {0, 0, 0},
         {-25, -30, 0},
         {75, 10, 0},
         {-25, -30, 100, 40}},
        {"anchor span with pivot",
         {.25f, 0},
         {.75f, .5f},
         {0, 0},
         {5, 5},
         {0, 0},
         {-95, -95, 0},
         {-95, -95, 0},
         {105, 5, 0},
         {0, 0, 200, 100}},
    };
    for (const auto& c : cases) {
        engine::Engine e;
        RectTransform* parent = MakeParent(e);
        auto* rt = engine::GameObject::Create("Child", &parent->GetTransform())->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        ExpectNear(rt->LocalPosition(), c.local, std::string(c.name) + " local");
        // Corners run round the rect from the bottom left, so index 2 is the top right; these two
        // settle an unrotated rect.
        auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], c.min, std::string(c.name) + " min corner");
        ExpectNear(corners[2], c.max, std::string(c.name) + " max corner");
        EXPECT_EQ(rt->GetRect(), c.rect) << c.name;
    }
}

TEST(RectTransformTest, ParentResizeMovesAndStretchesChildrenAndNotifies) {
    engine::Engine e;
    RectTransform* parent = MakeParent(e);
    auto* stretched = engine::GameObject::Create("Stretched", &parent->GetTransform())->AddComponent<RectTransform>();
    stretched->SetAnchors({0, 0}, {1, 1});
    // With anchors on the parent's corners sizeDelta is a difference, not a size: -10 makes the
    // child 10 smaller than the parent on each axis.
    stretched->SetSizeDelta({-10, -10});
    auto* corner = engine::GameObject::Create("Corner", &parent->GetTransform())->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});
    int changes = 0;
    // Added after the child is set up, so the count starts at zero and holds only what the
    // parent's changes cause.
    stretched->AddDimensionsChangedListener([&] { ++changes; });

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(stretched->Size(), (Vector2{590, 290}));
    EXPECT_EQ(changes, 1);
    // The corner child keeps its offset from the parent's top-right corner.
    EXPECT_EQ(corner->AnchoredPosition(), (Vector2{-10, -10}));
    // The anchor is now the parent's corner at (300, 150); the kept offset of -10 on both axes
    // gives (290, 140).
    ExpectNear(corner->LocalPosition(), {290, 140, 0}, "corner follows");
    // Moving the parent does not resize anything.
    parent->SetAnchoredPosition({50, 50});
    EXPECT_EQ(changes, 1);

    // Editing the transform directly moves anchoredPosition; offsets round-trip.
    corner->SetLocalPosition({0, 0, 3});
    // The anchor did not move, so a local position of (0, 0) reads as (0 - 300, 0 - 150) from it.
    // The depth has no anchor and passes through as 3.
    EXPECT_EQ(corner->AnchoredPosition(), (Vector2{-300, -150}));
    EXPECT_EQ(corner->AnchoredPosition3D(), (Vector3{-300, -150, 3}));
    stretched->SetOffsetMin({20, 30});
    stretched->SetOffsetMax({-40, -50});
    EXPECT_EQ(stretched->OffsetMin(), (Vector2{20, 30}));
    EXPECT_EQ(stretched->OffsetMax(), (Vector2{-40, -50}));
    // Offsets are distances from the anchor corners: 600 - 20 - 40 = 540 wide and 300 - 30 - 50 =
    // 220 high.
    EXPECT_EQ(stretched->Size(), (Vector2{540, 220}));
    // Sets the final width whatever the anchors span; they still stretch across 600, so the size
    // delta has to absorb the difference.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(stretched->Size().x, 100);

    // Bounds of a subtree in another rect's space, children sticking out included.
    auto* inner = engine::GameObject::Create("Inner", &corner->GetTransform())->AddComponent<RectTransform>();
    inner->SetSizeDelta({10, 10});
    inner->SetAnchoredPosition({100, 0});
    engine::Rect b = ui::RectTransformUtility::CalculateRelativeRectTransformBounds(*parent, *corner);
    // The corner child was never given a size and counts with its default 100 x 100, -50..50
    // around the parent's centre. The inner rect spans 95..105 in x, so the union is -50..105, 155
    // wide, and its height adds nothing. The parent's own move to (50, 50) does not show, as the
    // bounds are in its space.
    EXPECT_EQ(b, (engine::Rect{-50, -50, 155, 100}));
}

// One point is followed through four kinds of canvas. The camera argument goes with the kind: null
// for an overlay, whose world units are screen pixels, and the canvas's camera for the other two.
TEST(RectTransformTest, ScreenPointsMapIntoRectsOfEveryCanvasKind) {
    engine::Engine e;
    testsupport::InstallUi(e, 320, 240);
    ui::Canvas* overlay = testsupport::MakeCanvas(e, "Overlay");
    auto* box = testsupport::MakeRect(overlay->GetTransform(), "Box", 100, 50, 40, 20);
    Vector2 local;
    ASSERT_TRUE(ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {110, 55}, nullptr, &local));
    // Local points count from the rect's pivot, here its bottom-left corner at (100, 50), so (110,
    // 55) becomes (10, 5).
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 5, 1e-3f);
    // The box covers 100..140 by 50..70: the first point is one pixel inside its top-right corner,
    // the second one pixel past its right edge.
    EXPECT_TRUE(ui::RectTransformUtility::RectangleContainsScreenPoint(*box, {139, 69}));
    EXPECT_FALSE(ui::RectTransformUtility::RectangleContainsScreenPoint(*box, {141, 60}));

    // A scaled canvas: UI units are half the screen pixels, the world stays in pixels.
    auto* scaler = overlay->GetGameObject().AddComponent<ui::CanvasScaler>();
    scaler->scaleFactor = 2;
    // Applies the new factor to the root rect, as no frame is stepped here to do it: 320 x 240
    // pixels become 160 x 120 units.
    overlay->UpdateRootRect();
    EXPECT_EQ(overlay->GetRectTransform().Size(), (Vector2{160, 120}));
    auto corners = box->GetWorldCorners();
    ExpectNear(corners[0], {200, 100, 0}, "scaled box corner");
    // The box's 40 x 20 units now cover 200..280 by 100..140 in pixels; before scaling this point
    // lay outside it.
    EXPECT_TRUE(ui::RectTransformUtility::RectangleContainsScreenPoint(*box, {270, 130}));

    // A world canvas seen by an orthographic camera looking down +Z.
    engine::GameObject* camObj = e.CreateObject("Camera");
    camObj->GetTransform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<render::Camera>();
    // The orthographic size is half the view's height, so 120 matches the 240 pixel window. The
    // screen's middle (160, 120) looks at the world origin, which makes pixel (170, 130) local
    // (10, 10), and world (-50, 50) pixel (110, 170).
    cam->orthographicSize = 120;  // one world unit per pixel
    ui::Canvas* world = testsupport::MakeCanvas(e, "World");
    world->renderMode = ui::RenderMode::WorldSpace;
    world->worldCamera = engine::Ref<render::Camera>(cam);
    world->GetRectTransform().SetSizeDelta({100, 100});
    world->GetRectTransform().SetPosition({0, 0, 0});
    ASSERT_TRUE(ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(world->GetRectTransform(), {170, 130}, cam,
                                                                             &local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    Vector2 screen = ui::RectTransformUtility::WorldToScreenPoint(cam, {-50, 50, 0});
    EXPECT_NEAR(screen.x, 110, 1e-3f);
    EXPECT_NEAR(screen.y, 170, 1e-3f);

    // A screen-space camera canvas: placed in front of its camera, it still maps screen pixels
    // onto its rect as an overlay would.
    ui::Canvas* onCamera = testsupport::MakeCanvas(e, "OnCamera");
    onCamera->renderMode = ui::RenderMode::ScreenSpaceCamera;
    onCamera->worldCamera = engine::Ref<render::Camera>(cam);
    // Measured along the view from the camera at z = -10, which is where the expected z of 40
    // comes from.
    onCamera->planeDistance = 50;
    onCamera->UpdateRootRect();
    EXPECT_EQ(onCamera->GetRectTransform().Size(), (Vector2{320, 240}));
    ExpectNear(onCamera->GetTransform().Position(), {0, 0, 40}, "camera canvas position");
    auto* item = testsupport::MakeRect(onCamera->GetTransform(), "Item", 100, 50, 40, 20);
    ASSERT_TRUE(ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*item, {110, 55}, cam, &local));
    EXPECT_NEAR(local.x, 10, 1e-3f);
    EXPECT_NEAR(local.y, 5, 1e-3f);
}

TEST(RectTransformTest, AScalerFitsItsReferenceResolutionToTheScreen) {
    using Match = ui::CanvasScaler::ScreenMatchMode;
    struct Case {
        const char* name;
        Match mode;
        // 0 follows the width, 1 the height; Expand ignores it, which is why one of its rows sets
        // 1.
        float match;
        float width, height;
        float scale;
    };
    // The width ratio is 1280 / 1920 = 0.6667 and at 5:4 the height ratio is 1024 / 1080 = 0.9481.
    // Halfway is their geometric mean, sqrt(0.6667 * 0.9481) = 0.79505, not the average of 0.8074.
    // Expand takes the smaller ratio, so the reference rect always fits.
    const Case cases[] = {
        {"width at 16:9", Match::MatchWidthOrHeight, 0, 1280, 720, 2.0f / 3},
        {"width at 5:4", Match::MatchWidthOrHeight, 0, 1280, 1024, 2.0f / 3},
        {"height at 5:4", Match::MatchWidthOrHeight, 1, 1280, 1024, 1024.0f / 1080},
        {"halfway at 5:4", Match::MatchWidthOrHeight, 0.5f, 1280, 1024, 0.79505f},
        {"expand at 16:9", Match::Expand, 0, 1280, 720, 2.0f / 3},
        {"expand at 5:4 takes the width", Match::Expand, 1, 1280, 1024, 2.0f / 3},
        {"expand at 21:9 takes the height", Match::Expand, 0, 2560, 1080, 1},
        {"expand above the reference", Match::Expand, 0, 3840, 2160, 2},
    };
    for (const auto& c : cases) {
        // The scaler sits on no object here: the factor follows from its fields and the size
        // passed in.
        ui::CanvasScaler scaler;
        scaler.uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        scaler.referenceResolution = {1920, 1080};
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.width, c.height), c.scale, 1e-4f) << c.name;
    }

    // An expanding canvas at a 4:3 window: the whole 1920 x 1080 rect is on screen.
    engine::Engine e;
    testsupport::InstallUi(e, 1024, 768);
    ui::Canvas* canvas = testsupport::MakeCanvas(e, "Screen");
    auto* scaler = canvas->GetGameObject().AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = Match::Expand;
    scaler->referenceResolution = {1920, 1080};
    canvas->UpdateRootRect();
    const Vector2 size = canvas->GetRectTransform().Size();
    // The smaller ratio is 1024 / 1920 = 0.5333, so the width comes out at 1920 and the height at
    // 768 / 0.5333 = 1440, more than the 1080 asked for.
    EXPECT_NEAR(size.x, 1920, 1e-2f);
    EXPECT_NEAR(size.y, 1440, 1e-2f);
    // The rect's right edge meets the window's: 1920 units at 1024 / 1920 pixels a unit.
    auto* corner = testsupport::MakeRect(canvas->GetTransform(), "Corner", 1820, 1160, 100, 100);
    // The rect's top is at 1160 + 100 = 1260 units, and 1260 * 0.5333 = 672 pixels.
    ExpectNear(corner->GetWorldCorners()[2], {1024, 672, 0}, "top-right corner");
}
