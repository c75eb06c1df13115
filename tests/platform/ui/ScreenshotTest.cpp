/*
 * Builds small scenes, draws them and probes single pixels at places worked out from the layout.
 * The first test goes all the way through a PNG file and back, while the camera and mask tests
 * read the render system's screen directly after one step. The remaining test takes a screenshot
 * with nothing set up and a path that cannot be written. Probe coordinates are screen pixels with
 * y pointing up, so they compare directly with the positions given to overlay rects.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiTestKit.h"

using render::Pixel;

namespace {

// Half-strength blue, unlike the full blue of the sprite's texel and the world canvas, so a probe
// can tell the background from those.
constexpr Pixel kBlue{0, 0, 128, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kYellow{255, 255, 0, 255};

}  // namespace

// Every element has its own area over the blue background, so most probes need only one element's
// rectangle to be understood.
TEST(ScreenshotTest, CanvasWithImagesTextAndFillsIsWrittenAsPng) {
    engine::Engine e;
    testsupport::InstallUi(e, 320, 240);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    engine::Transform& root = canvas->GetTransform();
    // Background stretched over the whole canvas.
    ui::Image* back = testsupport::MakeImage(root, "Back", 0, 0, 0, 0, engine::Color::FromBytes(0, 0, 128));
    // Anchored to all four corners with a zero size delta, the image takes the canvas's full 320 x
    // 240.
    back->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    testsupport::MakeImage(root, "Red", 20, 20, 100, 60, engine::Color::Red());
    ui::Image* bar = testsupport::MakeImage(root, "Bar", 200, 20, 100, 100, engine::Color::Green());
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->fillOrigin = ui::Image::OriginLeft;
    // The bar covers x 200..300, so half of it ends at 250: the probe at 210 is green and the one
    // at 290 shows the background.
    bar->SetFillAmount(0.5f);
    ui::Image* dial = testsupport::MakeImage(root, "Dial", 200, 140, 80, 80, engine::Color::FromBytes(255, 255, 0));
    dial->type = ui::Image::Type::Filled;
    dial->fillMethod = ui::Image::FillMethod::Radial360;
    dial->fillOrigin = ui::Image::Origin360Right;
    // The dial's centre is (240, 180). A quarter starting at the right and running clockwise fills
    // the lower right, which holds (260, 165) but not (260, 195).
    dial->SetFillAmount(0.25f);
    auto tex = std::make_shared<render::Texture>(2, 2);
    // Texture rows run downwards, so (0, 0) is the top-left texel. On the 40 x 40 image at (120,
    // 140) it lands in the upper left, around (125, 175).
    tex->Set(0, 0, kRed);
    tex->Set(1, 0, kGreen);
    tex->Set(0, 1, {0, 0, 255, 255});
    tex->Set(1, 1, {255, 255, 255, 255});
    testsupport::MakeImage(root, "Sprite", 120, 140, 40, 40, engine::Color::White())->sprite =
        render::Sprite::FromTexture(tex);
    auto* faded = testsupport::MakeImage(root, "Faded", 130, 20, 40, 40, engine::Color::White());
    // White at half alpha over (0, 0, 128) gives 127.5 in red and green and 191.5 in blue, which
    // round to the expected 128 and 192.
    faded->GetGameObject().AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    auto* labelRect = testsupport::MakeRect(root, "Label", 20, 150, 160, 40);
    auto* label = labelRect->GetGameObject().AddComponent<ui::Text>();
    label->SetText("Hello");
    label->fontSize = 24;
    e.Step(1.0f / 60);

    testsupport::TempDir dir;
    std::string path = dir.File("frame.png");
    std::string error;
    ASSERT_TRUE(render::RenderSystem::Screenshot(path, &error)) << error;
    // With the variable set to a path, the frame is also written there to be looked at. The result
    // is ignored, so a bad path does not fail the test.
    if (const char* keep = std::getenv("KEEP_SCREENSHOT")) render::RenderSystem::Screenshot(keep);
    // Read back from the file, so the probes also cover writing and loading: a swapped channel or
    // a flipped row would show up here.
    auto png = render::ImageFile::Load(path, &error);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->Width(), 320);
    ASSERT_EQ(png->Height(), 240);

    struct Probe {
        const char* name;
        int x, y;  // screen pixels, y up
        Pixel expected;
    };
    const Probe probes[] = {
        {"background", 5, 5, kBlue},
        {"red image", 60, 50, kRed},
        {"red image edge is exclusive", 120, 50, kBlue},
        {"bar filled half", 210, 70, kGreen},
        {"bar empty half", 290, 70, kBlue},
        {"dial lower right quarter", 260, 165, kYellow},
        {"dial upper right is empty", 260, 195, kBlue},
        {"dial lower left is empty", 220, 165, kBlue},
        {"sprite top-left texel", 125, 175, kRed},
        {"sprite top-right texel", 155, 175, kGreen},
        {"sprite bottom-left texel", 125, 145, {0, 0, 255, 255}},
        {"half-transparent group over blue", 150, 40, {128, 128, 192, 255}},
        {"right of the short text", 170, 180, kBlue},
    };
    // The red image covers x 20 to 119; pixel 120 is the first one past it, so a rect's right edge
    // does not belong to it.
    for (const auto& p : probes) EXPECT_EQ(png->AtScreen(p.x, p.y), p.expected) << p.name;

    // The text is drawn in white near the label's top-left corner and not beyond its width.
    int white = 0;
    for (int y = 150; y < 190; ++y)
        for (int x = 20; x < 180; ++x) {
            Pixel px = png->AtScreen(x, y);
            if (px.r > 200 && px.g > 200 && px.b > 200) ++white;
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(label->RenderedWidth(), 40);
    // The label starts at x = 20, so text narrower than 100 ends before 120 and leaves the probe
    // at (170, 180) blue.
    EXPECT_LT(label->RenderedWidth(), 100);
}

// Only a bare engine is made, without InstallUi, because the point is that Screenshot brings its
// own render system.
TEST(ScreenshotTest, ReportsUnwritablePathsAndWorksWithoutRenderSystemInstalled) {
    engine::Engine e;
    std::string error;
    // No render system yet: the screenshot installs one and draws an empty frame.
    EXPECT_FALSE(render::RenderSystem::Screenshot("/nonexistent-dir/frame.png", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    ASSERT_NE(render::RenderSystem::Of(e), nullptr);
    // The frame counts although the file could not be written: drawing comes first and a failed
    // write does not undo it.
    EXPECT_EQ(render::RenderSystem::Of(e)->FramesDrawn(), 1);
}

// The main camera looks at the origin from above, so world (x, z) appears at pixel (100 + 10 x, 50
// + 10 z). The probes below follow from that.
TEST(ScreenshotTest, CamerasRenderTexturesWorldCanvasesAndRenderers) {
    engine::Engine e;
    testsupport::InstallUi(e, 200, 100);
    // A top-down camera: 10 pixels per world unit, +X right, +Z up the screen.
    auto* camObj = e.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->GetTransform().SetPosition({0, 10, 0});
    // Turned 90 degrees about X to look straight down. The text and the world canvas get the same
    // turn, so that they lie flat and face the camera.
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    // Half the visible height: 10 world units over 100 pixels.
    cam->orthographicSize = 5;
    cam->backgroundColor = engine::Color::Black();
    auto* box = e.CreateObject("Box")->AddComponent<render::MeshRenderer>();
    box->GetTransform().SetPosition({-7, 0, 0});
    // Two units are 20 pixels. Centred on x = -7 the box covers pixels 20..40, so 30 hits it and
    // 45 is beside it.
    box->size = {2, 2, 2};
    box->color = engine::Color::Green();
    auto* label = e.CreateObject("Label")->AddComponent<render::TextRenderer>();
    label->GetTransform().SetPosition({0, 0, 3});
    label->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    label->text = "<color=#FFFF00>Hi</color>";
    // Also 20 pixels high; at z = 3 the line is centred on y = 80, which gives the 70..90 rows
    // searched for yellow.
    label->lineHeight = 2;
    // A world-space canvas lying on the ground, seen by the camera.
    ui::Canvas* world = testsupport::MakeCanvas(e, "WorldCanvas");
    world->renderMode = ui::RenderMode::WorldSpace;
    world->worldCamera = engine::Ref<render::Camera>(cam);
    world->GetRectTransform().SetSizeDelta({2, 2});
    // The canvas is 2 x 2 units around pixel (70, 20), where the blue probe is taken.
    world->GetRectTransform().SetPosition({-3, 0, -3});
    world->GetRectTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    ui::Image* floor = testsupport::MakeImage(world->GetTransform(), "Floor", 0, 0, 0, 0, engine::Color::Blue());
    floor->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    // A second camera draws into a texture that an overlay raw image shows.
    auto target = std::make_shared<render::RenderTexture>(20, 20);
    auto* previewObj = e.CreateObject("Preview Camera");
    // Far from the rest of the scene, so the texture should hold nothing but this camera's red
    // background.
    previewObj->GetTransform().SetPosition({100, 10, 0});
    previewObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* preview = previewObj->AddComponent<render::Camera>();
    preview->backgroundColor = engine::Color::Red();
    // The camera and the raw image share this texture, so what the camera draws reaches the screen
    // only through the overlay.
    preview->SetTargetTexture(target);
    preview->depth = -1;
    ui::Canvas* overlay = testsupport::MakeCanvas(e, "Overlay");
    auto* rawRect = testsupport::MakeRect(overlay->GetTransform(), "Raw", 150, 10, 40, 40);
    rawRect->GetGameObject().AddComponent<ui::RawImage>()->SetTexture(target);
    e.Step(1.0f / 60);

    const render::Texture& screen = render::RenderSystem::Of(e)->Screen();
    EXPECT_EQ(screen.AtScreen(30, 50), kGreen) << "box";
    EXPECT_EQ(screen.AtScreen(45, 50), (Pixel{0, 0, 0, 255})) << "beside the box";
    EXPECT_EQ(screen.AtScreen(70, 20), (Pixel{0, 0, 255, 255})) << "world canvas";
    EXPECT_EQ(screen.AtScreen(170, 30), kRed) << "raw image of the render texture";
    int yellow = 0;
    for (int y = 70; y < 90; ++y)
        for (int x = 85; x < 115; ++x) {
            Pixel p = screen.AtScreen(x, y);
            // Adds one for each yellow pixel. The limits leave room for blended glyph edges, and
            // the low blue excludes white, so the colour tag must have been applied.
            yellow += p.r > 200 && p.g > 200 && p.b < 60;
        }
    EXPECT_GT(yellow, 10) << "world text";
    EXPECT_GT(label->RenderedWidth(), 1);
}

// The view covers 10..50 on both axes and the image in it 10..90. The point (70, 70) is inside the
// image but outside the view, so only the mask can keep it black and out of reach of the pointer.
TEST(ScreenshotTest, RectMaskClipsDrawingAndRaycasts) {
    engine::Engine e;
    testsupport::InstallUi(e, 100, 100);
    // A canvas made without a rect transform of its own gets one.
    engine::GameObject* g = e.CreateObject("Canvas");
    auto* canvas = g->AddComponent<ui::Canvas>();
    // Pointer queries find a canvas's graphics through its raycaster; without one the hit at (30,
    // 30) would fail.
    g->AddComponent<ui::GraphicRaycaster>();
    ASSERT_NE(ui::GetRectTransform(*canvas), nullptr);
    auto* view = testsupport::MakeRect(canvas->GetTransform(), "View", 10, 10, 40, 40);
    view->GetGameObject().AddComponent<ui::RectMask2D>();
    testsupport::MakeImage(view->GetTransform(), "Big", 0, 0, 80, 80, engine::Color::Red());
    e.Step(1.0f / 60);
    const render::Texture& screen = render::RenderSystem::Of(e)->Screen();
    EXPECT_EQ(screen.AtScreen(30, 30), kRed);
    EXPECT_EQ(screen.AtScreen(70, 70), (Pixel{0, 0, 0, 255}));
    auto* es = ui::EventSystem::Current();
    EXPECT_TRUE(es->IsPointerOverUI({30, 30}));
    EXPECT_FALSE(es->IsPointerOverUI({70, 70}));
}
