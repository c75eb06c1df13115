// Text laid out from cached glyphs: composed images, glyph quads on the GPU, and batching.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GpuDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Utf8.h"
#include "platform/ui/Text.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

using render::FontLibrary;
using render::Pixel;

namespace {

render::GpuDevice& Device() {
    std::string error;
    render::GpuDevice* device = render::GpuDevice::Headless(&error);
    if (!device) ADD_FAILURE() << error;
    return *device;
}

// Text drawn the old way for the scope: one image per text, each its own texture.
struct OneImagePerText {
    OneImagePerText(engine::Engine& e) : fonts(e.Slot<FontLibrary>()) {
        fonts.SetGlyphQuads(false);
        Device().SetAtlasing(false);
    }
    ~OneImagePerText() {
        fonts.SetGlyphQuads(true);
        Device().SetAtlasing(true);
    }
    FontLibrary& fonts;
};

ui::Text* Label(ui::Canvas* canvas, float x, float y, float w, float h, const std::string& text, int size,
                engine::Color color, ui::TextAnchor anchor = ui::TextAnchor::UpperLeft) {
    auto* rt = testsupport::MakeRect(canvas->GetTransform(), "Label", x, y, w, h);
    auto* label = rt->GetGameObject().AddComponent<ui::Text>();
    label->fontSize = size;
    label->color = color;
    label->alignment = anchor;
    label->SetText(text);
    return label;
}

int Differing(const render::Texture& a, const render::Texture& b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += testsupport::Near(a.AtScreen(x, y), b.AtScreen(x, y), tolerance) ? 0 : 1;
    return n;
}

}  // namespace

// Without kerning, glyphs composed into a line give exactly the coverage SDL_ttf draws for the
// whole line, at the line's measured width.
TEST(GlyphTextTest, ComposedLineMatchesTheWholeLineRenderedAtOnce) {
    FontLibrary fonts;
    const struct {
        const char* text;
        int size;
    } cases[] = {{"Hello, world!", 20}, {"To 12:05 jump", 32}, {"fjord Tiny {[x]}", 14}, {"Voting Ends In: 15s", 18}};
    for (const auto& c : cases) {
        render::Font* font = fonts.Get(FontLibrary::kLatinFontPath, c.size);
        ASSERT_NE(font, nullptr);
        TTF_SetFontKerning(font->Handle(), 0);
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font->Handle(), c.text, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(drawn, nullptr);
        SDL_Surface* whole = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(drawn);
        const auto layout = render::TextRasterizer::Layout(*font, render::RichText::Parse(c.text), 0);
        const render::Texture composed =
            render::TextRasterizer::Render(*font, layout, {1, 1, 1, 1}, render::TextHAlign::Left);
        EXPECT_EQ(composed.Width(), whole->w) << c.text;
        EXPECT_EQ(font->Measure(c.text), whole->w) << c.text;
        int differing = 0;
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w; ++x) {
                const uint8_t a = static_cast<const uint8_t*>(whole->pixels)[y * whole->pitch + x * 4 + 3];
                differing += composed.At(x, y).a == a ? 0 : 1;
            }
        EXPECT_EQ(differing, 0) << c.text;
        SDL_FreeSurface(whole);
        TTF_SetFontKerning(font->Handle(), 1);
    }
    // With kerning, pairs the face kerns come closer, and the measure follows.
    render::Font* font = fonts.Get(FontLibrary::kLatinFontPath, 32);
    ASSERT_NE(font, nullptr);
    EXPECT_LT(font->Measure("AVAV"), 2 * font->Measure("AV") + 1);
    EXPECT_LT(font->Measure("To"), font->Measure("T") + font->Measure("o"));
}

// Labels and world text drawn as glyph quads from the atlas look as they do drawn as one image
// each: colour tags (with alpha), the label's alpha, alignment, wrapping and line breaks.
TEST(GlyphTextTest, GlyphQuadsDrawWhatOneImagePerTextDraws) {
    engine::Engine e;
    testsupport::InstallUi(e, 320, 200);
    auto* camObj = e.CreateObject("Main Camera");
    camObj->GetTransform().SetPosition({0, 10, 0});
    camObj->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* cam = camObj->AddComponent<render::Camera>();
    cam->orthographicSize = 10;
    cam->backgroundColor = engine::Color::Black();
    auto* worldText = e.CreateObject("World text");
    worldText->GetTransform().SetPosition({0, 0, -7});
    worldText->GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* tr = worldText->AddComponent<render::TextRenderer>();
    tr->text = "Name <color=#00FF00>tag</color>";
    tr->fontSize = 32;
    tr->lineHeight = 1.5f;

    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    Label(canvas, 5, 150, 310, 40, "Plain <color=#FF0000>red</color> and <color=#0000FF80>blue</color>", 22,
          engine::Color::White());
    Label(canvas, 5, 100, 150, 45, "Wrapped words over several lines here", 14, {1, 1, 0, 1},
          ui::TextAnchor::MiddleCenter);
    Label(canvas, 165, 100, 150, 45, "Right\nand two", 16, {0, 1, 1, 0.6f}, ui::TextAnchor::LowerRight);
    Label(canvas, 5, 60, 310, 30, "Timer 0:59", 24, engine::Color::White(), ui::TextAnchor::UpperCenter);
    e.Step(1.0f / 60);

    const render::Texture quads = testsupport::Frame(e);
    render::Texture images;
    {
        OneImagePerText old(e);
        images = testsupport::Frame(e);
    }
    // Only pixels where two glyphs' edges overlap may blend differently.
    EXPECT_LE(Differing(quads, images, 4), 20);
    struct Probe {
        const char* what;
        testsupport::ScreenRegion region;
        Pixel colour;
        float share;
    };
    const Probe probes[] = {
        {"white text", {5, 150, 80, 190}, {255, 255, 255, 255}, 0.04f},
        {"red tag", {60, 150, 140, 190}, {255, 0, 0, 255}, 0.02f},
        {"half-alpha blue tag over black", {140, 150, 320, 190}, {0, 0, 128, 255}, 0.01f},
        {"wrapped yellow", {5, 100, 155, 145}, {255, 255, 0, 255}, 0.015f},
        {"green world tag", {150, 10, 320, 60}, {0, 255, 0, 255}, 0.005f},
    };
    for (const Probe& p : probes) {
        EXPECT_GT(testsupport::ShareOf(quads, p.region, p.colour, 8), p.share) << p.what;
        EXPECT_GT(testsupport::ShareOf(images, p.region, p.colour, 8), p.share) << p.what << " (one image)";
    }
}

// Many labels and icons of one canvas share an atlas page and draw in very few calls, where one
// image per text and one texture per icon take a call each.
TEST(GlyphTextTest, LabelsAndIconsOfACanvasBatch) {
    engine::Engine e;
    testsupport::InstallUi(e, 400, 300);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    std::vector<std::shared_ptr<render::Texture>> icons;
    for (int i = 0; i < 30; ++i) {
        const float x = 5.0f + (i % 5) * 78.0f, y = 5.0f + (i / 5) * 48.0f;
        auto icon = std::make_shared<render::Texture>(16 + i % 4, 16, Pixel{uint8_t(40 + i * 7), 90, 200, 255});
        icons.push_back(icon);
        auto* image = testsupport::MakeImage(canvas->GetTransform(), "Icon", x, y, 20, 20, engine::Color::White());
        image->sprite = render::Sprite::Create(icon, {0, 0, float(icon->Width()), 16.0f}, {0.5f, 0.5f}, 100);
        Label(canvas, x + 22, y, 54, 20, "Item " + std::to_string(i), 12, engine::Color::White());
    }
    e.Step(1.0f / 60);
    auto& rs = render::RenderSystem::Install(e);
    testsupport::Frame(e);
    const auto batched = rs.LastFrameStats();
    {
        OneImagePerText old(e);
        testsupport::Frame(e);
    }
    const auto separate = rs.LastFrameStats();
    EXPECT_LE(batched.drawCalls, 2);
    EXPECT_GE(separate.drawCalls, 60);
}

// A font's glyphs dropped past the cache's size are rendered again; labels that placed the
// old ones lay out again instead of drawing freed images.
TEST(GlyphTextTest, LabelsSurviveTheGlyphCacheBeingEmptied) {
    engine::Engine e;
    testsupport::InstallUi(e, 240, 60);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    ui::Text* label = Label(canvas, 5, 10, 230, 40, "Kept label 123", 20, engine::Color::White());
    e.Step(1.0f / 60);
    const render::Texture before = testsupport::Frame(e);

    render::Font* font = e.Slot<FontLibrary>().Get(label->ResolvedFontPath(), 20);
    ASSERT_NE(font, nullptr);
    const uint64_t generation = font->Glyphs().Generation();
    std::string many;
    for (char32_t cp = 0x100; cp < 0x100 + render::GlyphCache::kMaxGlyphs + 8; ++cp) many += render::Utf8::Encode(cp);
    font->Measure(many);
    font->Measure("x");  // past the limit: the kept glyphs go
    EXPECT_NE(font->Glyphs().Generation(), generation);

    const render::Texture after = testsupport::Frame(e);
    EXPECT_EQ(Differing(before, after, 0), 0);
}
