// What the GPU renderer draws, read back through the headless (EGL) device.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

using render::Pixel;
using testsupport::ScreenRegion;
using testsupport::ShareOf;

namespace {

using namespace testsupport::colours;

// A 20x20 texture: an opaque red disc of radius 6 in the middle, transparent around it.
std::shared_ptr<render::Texture> Disc() {
    auto tex = std::make_shared<render::Texture>(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const float dx = x + 0.5f - 10, dy = y + 0.5f - 10;
            if (dx * dx + dy * dy <= 36) tex->Set(x, y, kRed);
        }
    return tex;
}

// A top-down camera over the origin: 10 pixels per world unit on a 200x100 screen.
render::Camera* TopDownCamera(engine::Engine& e) {
    auto* camObj = e.CreateObject("Main Camera");
    camObj->GetTransform().SetPosition({0, 10, 0});
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = engine::Color::Black();
    return cam;
}

}  // namespace

// The outline material values draw a rim: around a sprite's opaque part in the world, and inside
// the edge of a UI image.
TEST(GpuPixelTest, OutlinedSpriteAndOutlinedUiImage) {
    engine::Engine e;
    testsupport::InstallUi(e, 200, 100);
    TopDownCamera(e);
    // A 2x2-unit sprite (a disc of radius 0.6 units) at x = -5, seen face up.
    auto* spriteObj = e.CreateObject("Sprite");
    spriteObj->GetTransform().SetPosition({-5, 0, 0});
    spriteObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = spriteObj->AddComponent<render::SpriteRenderer>();
    sprite->sprite = render::Sprite::Create(Disc(), {0, 0, 20, 20}, {0.5f, 0.5f}, 10);
    auto material = std::make_shared<render::Material>("Sprites/Outline");
    material->SetFloat("_BorderThickness", 0.3f);
    material->SetFloat("_BorderIntensity", 1);
    material->SetColor("_BorderColor", engine::Color::Green());
    sprite->SetSharedMaterial(material);
    // A 40x40 blue UI image with a 4-pixel green border, at the right.
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    ui::Image* image =
        testsupport::MakeImage(canvas->GetTransform(), "Outlined", 140, 30, 40, 40, engine::Color::Blue());
    auto uiMaterial = std::make_shared<render::Material>("UI/Outline");
    uiMaterial->SetFloat("_BorderThickness", 4);
    uiMaterial->SetColor("_BorderColor", engine::Color::Green());
    image->SetMaterial(uiMaterial);
    e.Step(1.0f / 60);

    struct Probe {
        const char* what;
        ScreenRegion region;
        Pixel colour;
    };
    // The sprite's disc is centred at (50, 50) with radius 6 px; its rim reaches 3 px further.
    const Probe probes[] = {
        {"sprite's disc", {47, 47, 53, 53}, kRed},
        {"rim right of the disc", {57, 49, 58, 51}, kGreen},
        {"rim above the disc", {49, 57, 51, 58}, kGreen},
        {"beyond the rim", {61, 49, 64, 51}, kBlack},
        {"image inside its border", {148, 38, 172, 62}, kBlue},
        {"image's left border", {140, 40, 144, 60}, kGreen},
        {"image's top border", {150, 66, 170, 70}, kGreen},
        {"beside the image", {130, 40, 138, 60}, kBlack},
    };
    const render::Texture& frame = testsupport::Frame(e);
    for (const Probe& p : probes) EXPECT_GT(ShareOf(frame, p.region, p.colour), 0.95f) << p.what;
}

// "_FillAmount" fills a UI image along its fill method: here radially, clockwise from the top.
TEST(GpuPixelTest, RadialFillShowsItsShare) {
    struct Case {
        float amount;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {0.25f, true, false, false, false},
        {1, true, true, true, true},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        testsupport::InstallUi(e, 100, 100);
        ui::Canvas* canvas = testsupport::MakeCanvas(e);
        ui::Image* dial =
            testsupport::MakeImage(canvas->GetTransform(), "Dial", 10, 10, 80, 80, engine::Color::Green());
        dial->fillMethod = ui::Image::FillMethod::Radial360;
        dial->fillOrigin = ui::Image::Origin360Top;
        auto material = std::make_shared<render::Material>("UI/RadialFill");
        material->SetFloat("_FillAmount", c.amount);
        dial->SetMaterial(material);
        e.Step(1.0f / 60);
        const render::Texture& frame = testsupport::Frame(e);
        auto filled = [&](ScreenRegion r) { return ShareOf(frame, r, kGreen) > 0.95f; };
        auto empty = [&](ScreenRegion r) { return ShareOf(frame, r, kBlack) > 0.95f; };
        const ScreenRegion quarters[4] = {{60, 60, 80, 80}, {60, 20, 80, 40}, {20, 20, 40, 40}, {20, 60, 40, 80}};
        const bool expected[4] = {c.topRight, c.bottomRight, c.bottomLeft, c.topLeft};
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(expected[q] ? filled(quarters[q]) : empty(quarters[q]))
                << "amount " << c.amount << " quarter " << q;
    }
}

// "_FillAmount" with a "_BorderColor" fills the whole image with that colour by the amount: the
// image stays drawn at 0 and turns to the colour at 1.
TEST(GpuPixelTest, ColourFillWashesTheWholeImage) {
    struct Case {
        float amount;
        Pixel colour;
    };
    const Case cases[] = {{0, kGreen}, {0.5f, Pixel{0, 128, 128, 255}}, {1, kBlue}};
    for (const Case& c : cases) {
        engine::Engine e;
        testsupport::InstallUi(e, 100, 100);
        ui::Canvas* canvas = testsupport::MakeCanvas(e);
        ui::Image* pack =
            testsupport::MakeImage(canvas->GetTransform(), "Pack", 10, 10, 80, 80, engine::Color::Green());
        auto material = std::make_shared<render::Material>("UI/PackFill");
        material->SetColor("_BorderColor", engine::Color{0, 0, 1, 1});
        material->SetFloat("_FillAmount", c.amount);
        pack->SetMaterial(material);
        e.Step(1.0f / 60);
        EXPECT_GT(ShareOf(testsupport::Frame(e), {20, 20, 80, 80}, c.colour, 6), 0.95f) << "amount " << c.amount;
    }
}

// A clip rectangle (a rect mask) keeps drawing inside it.
TEST(GpuPixelTest, ClipRectangleKeepsDrawingInside) {
    struct Case {
        const char* what;
        ScreenRegion region;
        Pixel colour;
    };
    engine::Engine e;
    testsupport::InstallUi(e, 100, 100);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    auto* view = testsupport::MakeRect(canvas->GetTransform(), "View", 20, 30, 40, 30);
    view->GetGameObject().AddComponent<ui::RectMask2D>();
    testsupport::MakeImage(view->GetTransform(), "Big", -20, -30, 100, 100, engine::Color::Red());
    e.Step(1.0f / 60);
    const Case cases[] = {
        {"inside the clip", {20, 30, 60, 60}, kRed}, {"left of it", {0, 30, 20, 60}, kBlack},
        {"right of it", {60, 30, 100, 60}, kBlack},  {"below it", {20, 0, 60, 30}, kBlack},
        {"above it", {20, 60, 60, 100}, kBlack},
    };
    const render::Texture& frame = testsupport::Frame(e);
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ShareOf(frame, c.region, c.colour, 0), 1.0f) << c.what;
}

// Text draws its glyphs in its colour inside its rect, and nothing around it.
TEST(GpuPixelTest, TextDrawsGlyphsInItsRect) {
    struct Case {
        std::string text;
        int fontSize;
        float minShare;  // of the rect in the text colour
    };
    const Case cases[] = {{"MMMM", 30, 0.08f}, {"i", 30, 0.002f}, {"", 30, 0.0f}};
    for (const Case& c : cases) {
        engine::Engine e;
        testsupport::InstallUi(e, 200, 60);
        ui::Canvas* canvas = testsupport::MakeCanvas(e);
        auto* rect = testsupport::MakeRect(canvas->GetTransform(), "Label", 10, 10, 180, 40);
        auto* label = rect->GetGameObject().AddComponent<ui::Text>();
        label->fontSize = c.fontSize;
        label->color = engine::Color::White();
        label->SetText(c.text);
        e.Step(1.0f / 60);
        const render::Texture& frame = testsupport::Frame(e);
        const float share = ShareOf(frame, {10, 10, 190, 50}, {255, 255, 255, 255}, 60);
        if (c.minShare > 0)
            EXPECT_GT(share, c.minShare) << c.text;
        else
            EXPECT_EQ(share, 0.0f) << "empty text";
        EXPECT_FLOAT_EQ(ShareOf(frame, {0, 0, 200, 8}, kBlack, 0), 1.0f) << c.text << ": below the rect";
    }
}

// A camera's render texture shown on a UI image shows what that camera drew, and its pixels can
// be read back themselves.
TEST(GpuPixelTest, RenderTextureShownOnUiImage) {
    struct Case {
        engine::Color background;
        Pixel expected;
    };
    const Case cases[] = {
        {engine::Color::Red(), kRed}, {engine::Color::Green(), kGreen}, {engine::Color::Blue(), kBlue}};
    for (const Case& c : cases) {
        engine::Engine e;
        testsupport::InstallUi(e, 100, 100);
        auto target = std::make_shared<render::RenderTexture>(16, 16);
        auto* camObj = e.CreateObject("Preview Camera");
        auto* cam = camObj->AddComponent<render::Camera>();
        cam->backgroundColor = c.background;
        cam->SetTargetTexture(target);
        ui::Canvas* canvas = testsupport::MakeCanvas(e);
        auto* raw = testsupport::MakeRect(canvas->GetTransform(), "Raw", 50, 50, 40, 40)
                        ->GetGameObject()
                        .AddComponent<ui::RawImage>();
        raw->SetTexture(target);
        e.Step(1.0f / 60);
        EXPECT_EQ(target->Pixels().AtScreen(8, 8), c.expected) << "read back";
        const render::Texture& frame = testsupport::Frame(e);
        EXPECT_FLOAT_EQ(ShareOf(frame, {50, 50, 90, 90}, c.expected, 0), 1.0f) << "shown";
        EXPECT_FLOAT_EQ(ShareOf(frame, {0, 0, 50, 50}, kBlack, 0), 1.0f) << "around it";
    }
}

// Headless, a frame nobody reads is not drawn; reading the screen draws the frame owed.
TEST(GpuPixelTest, UnreadFramesAreNotDrawn) {
    engine::Engine e;
    testsupport::InstallUi(e, 64, 64);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    testsupport::MakeImage(canvas->GetTransform(), "Red", 0, 0, 64, 64, engine::Color::Red());
    render::RenderSystem* rs = render::RenderSystem::Of(e);
    e.StepFrames(10, 1.0f / 60);
    EXPECT_EQ(rs->FramesDrawn(), 0);
    EXPECT_TRUE(rs->FrameOwed());
    EXPECT_EQ(rs->Screen().AtScreen(32, 32), kRed);
    EXPECT_EQ(rs->FramesDrawn(), 1);
    EXPECT_FALSE(rs->FrameOwed());
    EXPECT_EQ(rs->LastFrameStats().drawCalls, 1) << "one batch for one image";
}

// The lock's "_Age" (like "_Dissolve") eats the image away: whole at 0, about half at 0.5, gone at 1.
TEST(GpuPixelTest, AgeDissolvesTheImage) {
    struct Case {
        float age;
        float minShare, maxShare;
    };
    const Case cases[] = {{0.0f, 0.99f, 1.0f}, {0.5f, 0.3f, 0.7f}, {1.0f, 0.0f, 0.01f}};
    for (const Case& c : cases) {
        engine::Engine e;
        testsupport::InstallUi(e, 200, 100);
        TopDownCamera(e);
        ui::Canvas* canvas = testsupport::MakeCanvas(e);
        ui::Image* image =
            testsupport::MakeImage(canvas->GetTransform(), "Lock", 80, 30, 40, 40, engine::Color::Blue());
        auto material = std::make_shared<render::Material>("UI/Lock");
        material->SetFloat("_Age", c.age);
        image->SetMaterial(material);
        e.Step(1.0f / 60);
        const float shown = ShareOf(testsupport::Frame(e), {80, 30, 120, 70}, kBlue);
        EXPECT_GE(shown, c.minShare) << "age " << c.age;
        EXPECT_LE(shown, c.maxShare) << "age " << c.age;
    }
}

// A frame that repeats the one before is not run on the GPU again, and the screen still shows it;
// the next change is drawn.
TEST(GpuPixelTest, RepeatedFrameKeepsItsPixelsAndChangesStillShow) {
    engine::Engine e;
    testsupport::InstallUi(e, 64, 64);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    ui::Image* image = testsupport::MakeImage(canvas->GetTransform(), "Square", 0, 0, 64, 64, engine::Color::Red());
    render::RenderSystem* rs = render::RenderSystem::Of(e);
    struct Step {
        engine::Color color;
        Pixel expected;
        int64_t repeated;
    };
    const Step steps[] = {{engine::Color::Red(), kRed, 0},     {engine::Color::Red(), kRed, 1},
                          {engine::Color::Red(), kRed, 2},     {engine::Color::Green(), kGreen, 2},
                          {engine::Color::Green(), kGreen, 3}, {engine::Color::Red(), kRed, 3}};
    int i = 0;
    for (const Step& s : steps) {
        image->SetColor(s.color);
        e.Step(1.0f / 60);
        EXPECT_EQ(rs->Screen().AtScreen(32, 32), s.expected) << "frame " << i;
        EXPECT_EQ(rs->FramesRepeated(), s.repeated) << "frame " << i;
        EXPECT_EQ(rs->LastFrameStats().drawCalls, 1) << "frame " << i;
        ++i;
    }
}

// A target drawn into without being cleared first adds to what it held: such frames always run.
TEST(GpuPixelTest, FramesThatDrawOverUnclearedPixelsAlwaysRun) {
    engine::Engine e;
    testsupport::InstallUi(e, 64, 64);
    auto target = std::make_shared<render::RenderTexture>(20, 20);
    render::Camera* cam = TopDownCamera(e);
    cam->clearFlags = render::CameraClearFlags::Nothing;
    cam->orthographicSize = 1;
    cam->SetTargetTexture(target);
    auto* spriteObj = e.CreateObject("Sprite");
    spriteObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = spriteObj->AddComponent<render::SpriteRenderer>();
    sprite->sprite = render::Sprite::Create(Disc(), {0, 0, 20, 20}, {0.5f, 0.5f}, 10);
    sprite->color = engine::Color{1, 1, 1, 0.5f};
    render::RenderSystem* rs = render::RenderSystem::Of(e);
    int previous = 0;
    for (int frame = 0; frame < 3; ++frame) {
        e.Step(1.0f / 60);
        const int alpha = target->Pixels().AtScreen(10, 10).a;
        EXPECT_GT(alpha, previous) << "frame " << frame << " blends over the last";
        previous = alpha;
    }
    EXPECT_EQ(rs->FramesRepeated(), 0);
}

// Two frames that differ only in a shading value, the fill-order texture or its limit are not
// the same frame: the second runs and shows the change.
TEST(GpuPixelTest, FramesDifferingOnlyInShadingOrFillOrderRun) {
    std::string why;
    render::GpuDevice* device = render::GpuDevice::Headless(&why);
    ASSERT_NE(device, nullptr) << why;
    ASSERT_TRUE(device->MakeCurrent());
    render::Texture image(20, 20);
    render::GpuTarget& target = device->TargetFor(&image, 20, 20);
    // Fill order: left half first (0), right half last (1).
    render::Texture orderA(2, 1), orderB(2, 1);
    orderA.Set(0, 0, {0, 0, 0, 255});
    orderA.Set(1, 0, {255, 0, 0, 255});
    orderB.Set(0, 0, {255, 0, 0, 255});
    orderB.Set(1, 0, {0, 0, 0, 255});
    render::Texture white(2, 1, {255, 255, 255, 255});

    render::PaintEffect base;
    base.highlight = 0.25f;
    base.highlightColor = {0, 0, 1, 1};
    struct Case {
        const char* name;
        void (*change)(render::PaintEffect&, const render::Texture*);
    };
    const Case cases[] = {
        {"shadow colour",
         [](render::PaintEffect& e, const render::Texture*) {
             e.shadowColor = {1, 0, 0, 1};
         }},
        {"cel shadow", [](render::PaintEffect& e, const render::Texture*) { e.celShadow = 0.5f; }},
        {"diffuse shadow", [](render::PaintEffect& e, const render::Texture*) { e.diffuseShadow = 0.5f; }},
        {"order texture", [](render::PaintEffect& e, const render::Texture* other) { e.order = other; }},
        {"order limit", [](render::PaintEffect& e, const render::Texture*) { e.orderLimit = 1.0f; }},
    };
    auto frame = [&](const render::PaintEffect& effect) {
        device->BeginFrame();
        {
            render::Painter painter(*device, target);
            painter.Clear({0, 0, 0, 1});
            painter.SetEffect(effect);
            painter.DrawQuad(render::PaintQuad::AxisAligned(0, 0, 20, 20), &white, {0, 0, 1, 1}, {1, 1, 1, 1});
            painter.Finish();
        }
        return device->EndFrame(true);
    };
    for (const Case& c : cases) {
        render::PaintEffect first = base;
        first.shadowColor = {0, 0, 0, 1};
        first.celShadow = 0.25f;
        first.order = &orderA;
        first.orderLimit = 0.5f;
        render::PaintEffect second = first;
        c.change(second, &orderB);
        frame(first);
        EXPECT_FALSE(frame(first)) << c.name << ": the same frame again is skipped";
        render::Texture before;
        device->ReadBack(target, before);
        EXPECT_TRUE(frame(second)) << c.name;
        render::Texture after;
        device->ReadBack(target, after);
        EXPECT_NE(before.Pixels(), after.Pixels()) << c.name << " shows";
    }

    // The order texture's own pixels change between two otherwise equal frames.
    render::PaintEffect spell = base;
    spell.order = &orderA;
    spell.orderLimit = 0.5f;
    frame(spell);
    EXPECT_FALSE(frame(spell));
    render::Texture before;
    device->ReadBack(target, before);
    EXPECT_NE(before.AtScreen(5, 10), before.AtScreen(15, 10)) << "only the left half is drawn";
    orderA.Set(0, 0, {255, 0, 0, 255});
    orderA.Set(1, 0, {0, 0, 0, 255});
    EXPECT_TRUE(frame(spell)) << "new fill order";
    render::Texture after;
    device->ReadBack(target, after);
    EXPECT_NE(before.AtScreen(5, 10), after.AtScreen(5, 10)) << "the left half is now drawn last";
    EXPECT_EQ(after.AtScreen(15, 10), before.AtScreen(5, 10)) << "and the right half first";
}

// A frame that differs from the one the target holds is drawn again only where it changed; what
// it shows is what the same frame drawn whole shows, wherever the change lies.
TEST(GpuPixelTest, ChangedFrameShowsWhatItDrawsWhole) {
    std::string why;
    render::GpuDevice* device = render::GpuDevice::Headless(&why);
    ASSERT_NE(device, nullptr) << why;
    ASSERT_TRUE(device->MakeCurrent());
    constexpr int kSide = 48;
    // What a frame draws into the screen: a clear, one batch of a still and a moving quad, an
    // outlined quad, a quad showing a render target drawn earlier in the frame, a textured quad
    // and, optionally, one more quad.
    struct Scene {
        render::PaintColor clear{0, 0, 0, 1};
        float movingX = 2;
        render::PaintColor moving{1, 0, 0, 1};
        float outline = 1;
        render::PaintColor inTarget{0, 1, 0, 1};
        bool extra = false;
    };
    render::Texture texture(4, 4, {0, 0, 255, 255});
    render::Texture targetImage(8, 8);
    render::GpuTarget& inner = device->TargetFor(&targetImage, 8, 8);
    const auto draw = [&](render::GpuTarget& screen, const Scene& s) {
        device->BeginFrame();
        {
            render::Painter into(*device, inner);
            into.Clear({0, 0, 0, 1});
            into.FillRect(2, 2, 6, 6, s.inTarget);
            into.Finish();
        }
        {
            render::Painter painter(*device, screen);
            painter.Clear(s.clear);
            painter.FillRect(30, 30, 34, 34, {1, 1, 1, 1});
            painter.FillRect(s.movingX, 2, s.movingX + 6, 8, s.moving);
            render::PaintEffect outlined;
            outlined.outlineWidth = s.outline;
            outlined.outlineColor = {1, 1, 0, 1};
            painter.SetEffect(outlined);
            painter.FillRect(20, 20, 28, 28, {0, 0, 1, 1});
            painter.ResetEffect();
            painter.DrawQuad(render::PaintQuad::AxisAligned(36, 2, 44, 10), &targetImage, {}, {1, 1, 1, 1});
            painter.DrawQuad(render::PaintQuad::AxisAligned(2, 36, 10, 44), &texture, {}, {1, 1, 1, 1});
            if (s.extra) painter.FillRect(12, 36, 18, 42, {1, 0, 1, 1});
            painter.Finish();
        }
        device->EndFrame(true);
    };
    struct Case {
        const char* name;
        void (*change)(Scene&, render::Texture&);
    };
    const Case cases[] = {
        {"nothing", [](Scene&, render::Texture&) {}},
        {"a quad moves far", [](Scene& s, render::Texture&) { s.movingX = 40; }},
        {"a quad moves a pixel", [](Scene& s, render::Texture&) { s.movingX = 3; }},
        {"a colour in a batch",
         [](Scene& s, render::Texture&) {
             s.moving = {0, 1, 1, 1};
         }},
        {"a batch blends and moves",
         [](Scene& s, render::Texture&) {
             s.moving = {0, 1, 1, 0.5f};
             s.movingX = 40;
         }},
        {"the clear colour",
         [](Scene& s, render::Texture&) {
             s.clear = {0.2f, 0.2f, 0.2f, 1};
         }},
        {"an outline grows", [](Scene& s, render::Texture&) { s.outline = 3; }},
        {"the render target's content",
         [](Scene& s, render::Texture&) {
             s.inTarget = {1, 0, 1, 1};
         }},
        {"a texture's pixels",
         [](Scene&, render::Texture& t) {
             t.Set(1, 1, {255, 255, 0, 255});
         }},
        {"a quad more", [](Scene& s, render::Texture&) { s.extra = true; }},
    };
    for (const Case& c : cases) {
        texture.Clear({0, 0, 255, 255});
        render::Texture screenImage(kSide, kSide), wholeImage(kSide, kSide);
        render::GpuTarget& screen = device->TargetFor(&screenImage, kSide, kSide);
        Scene scene;
        draw(screen, scene);
        draw(screen, scene);
        c.change(scene, texture);
        draw(screen, scene);
        render::Texture changed;
        device->ReadBack(screen, changed);
        // The same frame on a target of its own runs whole.
        render::GpuTarget& whole = device->TargetFor(&wholeImage, kSide, kSide);
        draw(whole, scene);
        render::Texture expected;
        device->ReadBack(whole, expected);
        EXPECT_EQ(changed.Pixels(), expected.Pixels()) << c.name;
        device->ReleaseTarget(&screenImage);
        device->ReleaseTarget(&wholeImage);
    }
    device->ReleaseTarget(&targetImage);
}

// Shapes of every kind drawn one after another share batches; each shows as it does drawn in a
// batch of its own: a rect, a horizontal fill, a radial fill, an ellipse, a triangle, textured
// quads (one with transparent texels, one showing a render target) and a darkening outside an
// ellipse over them all.
TEST(GpuPixelTest, ShapesSharingABatchDrawAsTheyDoAlone) {
    std::string why;
    render::GpuDevice* device = render::GpuDevice::Headless(&why);
    ASSERT_NE(device, nullptr) << why;
    ASSERT_TRUE(device->MakeCurrent());
    constexpr int kSide = 64;
    const auto disc = Disc();
    render::Texture targetImage(8, 8);
    render::GpuTarget& inner = device->TargetFor(&targetImage, 8, 8);
    using Shape = void (*)(render::Painter&, const render::Texture&, const render::Texture&);
    const Shape shapes[] = {
        [](render::Painter& p, const render::Texture&, const render::Texture&) {
            p.FillRect(2, 2, 10, 10, {1, 0, 0, 1});
        },
        [](render::Painter& p, const render::Texture&, const render::Texture&) {
            render::FillMask half;
            half.method = render::FillMask::Method::Horizontal;
            half.amount = 0.5f;
            p.DrawQuad(render::PaintQuad::AxisAligned(12, 2, 28, 18), nullptr, {}, {0, 1, 0, 1}, half);
        },
        [](render::Painter& p, const render::Texture&, const render::Texture&) {
            render::FillMask quarter;
            quarter.method = render::FillMask::Method::Radial360;
            quarter.amount = 0.25f;
            quarter.origin = 2;
            p.DrawQuad(render::PaintQuad::AxisAligned(30, 2, 46, 18), nullptr, {}, {0, 0, 1, 1}, quarter);
        },
        [](render::Painter& p, const render::Texture&, const render::Texture&) {
            p.FillEllipse({10, 30}, 8, 6, {1, 1, 0, 1});
        },
        [](render::Painter& p, const render::Texture&, const render::Texture&) {
            p.FillTriangle({48, 2}, {62, 2}, {48, 16}, {1, 0, 1, 1});
        },
        [](render::Painter& p, const render::Texture& tex, const render::Texture&) {
            p.DrawQuad(render::PaintQuad::AxisAligned(22, 22, 42, 42), &tex, {}, {1, 1, 1, 1});
        },
        [](render::Painter& p, const render::Texture&, const render::Texture& target) {
            p.DrawQuad(render::PaintQuad::AxisAligned(46, 22, 62, 38), &target, {}, {1, 1, 1, 0.5f});
        },
        [](render::Painter& p, const render::Texture&, const render::Texture&) {
            p.OverlayOutsideEllipse({32, 32}, 40, 40, {0, 0, 0, 0.5f});
        },
    };
    // `apart`: each shape ends its batch.
    const auto draw = [&](bool apart) {
        render::Texture screenImage(kSide, kSide);
        render::GpuTarget& screen = device->TargetFor(&screenImage, kSide, kSide);
        device->BeginFrame();
        {
            render::Painter into(*device, inner);
            into.Clear({0, 0, 0, 0});
            into.FillRect(0, 0, 8, 8, {0, 1, 1, 1});
            into.Finish();
        }
        {
            render::Painter painter(*device, screen);
            painter.Clear({0.5f, 0.5f, 0.5f, 1});
            for (const Shape shape : shapes) {
                shape(painter, *disc, targetImage);
                if (apart) painter.Finish();
            }
            painter.Finish();
        }
        device->EndFrame();
        render::Texture out;
        device->ReadBack(screen, out);
        device->ReleaseTarget(&screenImage);
        return out;
    };
    const render::Texture together = draw(false);
    const render::Texture alone = draw(true);
    EXPECT_EQ(together.Pixels(), alone.Pixels());
    // What each shape shows (screen pixels, y up), away from its edges.
    const Pixel grey{128, 128, 128, 255};
    struct Expect {
        const char* what;
        int x, y;
        Pixel colour;
    };
    const Expect expects[] = {
        {"rect", 5, 5, kRed},
        {"filled half of the fill", 15, 10, kGreen},
        {"empty half of the fill", 25, 10, grey},
        {"radial quarter (top, clockwise)", 41, 14, kBlue},
        {"radial beyond the quarter", 34, 6, grey},
        {"ellipse centre", 10, 30, {255, 255, 0, 255}},
        {"ellipse's box corner", 3, 25, grey},
        {"triangle", 51, 5, {255, 0, 255, 255}},
        {"beside the triangle", 60, 14, grey},
        {"opaque texel", 32, 32, kRed},
        {"transparent texel", 23, 23, grey},
        {"render target at half alpha", 54, 30, {64, 191, 191, 255}},
        {"darkened outside the ellipse", 1, 62, {64, 64, 64, 255}},
    };
    for (const Expect& e : expects)
        EXPECT_TRUE(testsupport::Near(together.AtScreen(e.x, e.y), e.colour))
            << e.what << ": " << int(together.AtScreen(e.x, e.y).r) << "," << int(together.AtScreen(e.x, e.y).g) << ","
            << int(together.AtScreen(e.x, e.y).b);
    device->ReleaseTarget(&targetImage);
}

// A frame's draws run after the frame ends, yet each shows the image as it was when drawn: an
// image repainted between two of its draws shows its old pixels in the first and its new ones in
// the second, packed into an atlas page or on its own.
TEST(GpuPixelTest, ImageRepaintedBetweenDrawsShowsWhatItHeldAtEachDraw) {
    std::string why;
    render::GpuDevice* device = render::GpuDevice::Headless(&why);
    ASSERT_NE(device, nullptr) << why;
    ASSERT_TRUE(device->MakeCurrent());
    for (const bool packed : {true, false}) {
        device->SetAtlasing(packed);
        render::Texture screenImage(40, 10);
        render::GpuTarget& screen = device->TargetFor(&screenImage, 40, 10);
        render::Texture image(4, 4, kRed);
        device->BeginFrame();
        {
            render::Painter painter(*device, screen);
            painter.Clear({0, 0, 0, 1});
            painter.DrawQuad(render::PaintQuad::AxisAligned(0, 0, 10, 10), &image, {}, {1, 1, 1, 1});
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) image.Set(x, y, kBlue);
            painter.DrawQuad(render::PaintQuad::AxisAligned(20, 0, 30, 10), &image, {}, {1, 1, 1, 1});
            painter.Finish();
            // Repainted again after its last draw, before the frame ends.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x) image.Set(x, y, kGreen);
        }
        EXPECT_TRUE(device->EndFrame());
        render::Texture out;
        device->ReadBack(screen, out);
        device->ReleaseTarget(&screenImage);
        const char* way = packed ? "packed" : "own texture";
        EXPECT_EQ(out.AtScreen(5, 5), kRed) << way;
        EXPECT_EQ(out.AtScreen(25, 5), kBlue) << way;
        EXPECT_EQ(out.AtScreen(35, 5), (render::Pixel{0, 0, 0, 255})) << way;
    }
    device->SetAtlasing(true);
}

// A render target shown over red: where its pixels are opaque nothing of the red shows, wherever
// they are not it does, however the target reached that state (the opaque copy must not hide it).
TEST(GpuPixelTest, ATargetShowsWhatLiesUnderItWhereverItIsNotOpaque) {
    std::string why;
    render::GpuDevice* device = render::GpuDevice::Headless(&why);
    ASSERT_NE(device, nullptr) << why;
    ASSERT_TRUE(device->MakeCurrent());
    constexpr int kSide = 16;
    struct Case {
        const char* name;
        void (*paint)(render::Painter&);
        bool redAtLeft, redAtRight;  // seen at (2, 8) and (13, 8)
    };
    const Case cases[] = {
        {"cleared opaque, a translucent rect over it",
         [](render::Painter& p) {
             p.Clear({0, 0, 1, 1});
             p.FillRect(0, 0, 16, 16, {0, 1, 0, 0.5f});
         },
         false, false},
        {"cleared translucent",
         [](render::Painter& p) {
             p.Clear({0, 0, 1, 0.5f});
         },
         true, true},
        {"cleared opaque, its right half cleared clear",
         [](render::Painter& p) {
             p.Clear({0, 0, 1, 1});
             p.SetClip(8, 0, 16, 16);
             p.Clear({0, 0, 0, 0});
             p.ResetClip();
         },
         false, true},
        {"cleared opaque, then cleared clear",
         [](render::Painter& p) {
             p.Clear({0, 0, 1, 1});
             p.Clear({0, 0, 0, 0});
         },
         true, true},
        {"cleared clear, then a part cleared opaque",
         [](render::Painter& p) {
             p.Clear({0, 0, 0, 0});
             p.SetClip(0, 0, 8, 16);
             p.Clear({0, 0, 1, 1});
             p.ResetClip();
         },
         false, true},
    };
    for (const Case& c : cases) {
        render::Texture targetImage(kSide, kSide);
        render::Texture screenImage(kSide, kSide);
        render::GpuTarget& inner = device->TargetFor(&targetImage, kSide, kSide);
        render::GpuTarget& screen = device->TargetFor(&screenImage, kSide, kSide);
        device->BeginFrame();
        {
            render::Painter into(*device, inner);
            c.paint(into);
            into.Finish();
        }
        {
            render::Painter painter(*device, screen);
            painter.Clear({1, 0, 0, 1});
            painter.DrawQuad(render::PaintQuad::AxisAligned(0, 0, kSide, kSide), &targetImage, {}, {1, 1, 1, 1});
            painter.Finish();
        }
        device->EndFrame();
        render::Texture out;
        device->ReadBack(screen, out);
        EXPECT_EQ(out.AtScreen(2, 8).r > 60, c.redAtLeft) << c.name << ": left r=" << int(out.AtScreen(2, 8).r);
        EXPECT_EQ(out.AtScreen(13, 8).r > 60, c.redAtRight) << c.name << ": right r=" << int(out.AtScreen(13, 8).r);
        device->ReleaseTarget(&targetImage);
        device->ReleaseTarget(&screenImage);
    }
}
