/*
 * Checks how text gets from a string to pixels: which font file a language or a string resolves
 * to, how tagged runs are wrapped and rasterized, and how a label component follows its inputs.
 * The first two tests call the font library and the rasterizer directly, with no engine. The last
 * two build an engine with a test canvas, change a label's fields or the shared text settings, and
 * read back measured sizes, log lines or the drawn frame. Several expected sizes come from the
 * font itself or from a second label rather than from fixed numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextSettings.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

using render::FontLibrary;

namespace {

// Written as byte escapes so that the UTF-8 does not depend on the encoding the compiler assumes
// for the source.
const char* kKorean = "\xec\x95\x88\xeb\x85\x95\xed\x95\x98\xec\x84\xb8\xec\x9a\x94";  // "annyeonghaseyo"

}  // namespace

TEST(TextRenderingTest, FontsByLanguageWithHangulFallbackAndClearErrors) {
    FontLibrary fonts;
    struct Case {
        const char* language;
        const char* path;
    };
    const Case cases[] = {{"EN", FontLibrary::kLatinFontPath},
                          {"pt", FontLibrary::kLatinFontPath},
                          {"ES", FontLibrary::kLatinFontPath},
                          {"KO", FontLibrary::kHangulFontPath}};
    for (const auto& c : cases) {
        EXPECT_EQ(FontLibrary::PathForLanguage(c.language), c.path) << c.language;
        std::string error;
        ASSERT_NE(fonts.Get(c.path, 16, &error), nullptr) << error;
    }
    // Latin accents are in DejaVu; Hangul is not, and falls back to Nanum.
    render::Font* latin = fonts.ForText(FontLibrary::kLatinFontPath, 16, "Olá, ¿qué tal? ção");
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(latin->Path(), FontLibrary::kLatinFontPath);
    render::Font* korean = fonts.ForText(FontLibrary::kLatinFontPath, 16, kKorean);
    ASSERT_NE(korean, nullptr);
    EXPECT_EQ(korean->Path(), FontLibrary::kHangulFontPath);
    EXPECT_TRUE(korean->Covers(kKorean));
    // A loose lower bound: it shows that the glyphs have real advances at size 16 without pinning
    // the font's metrics.
    EXPECT_GT(korean->Measure(kKorean), 40);

    std::string error;
    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 16, &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
    // The second lookup of the same bad path gets a fresh string, so a failure remembered from the
    // first call must still bring its full message.
    std::string again;
    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 16, &again), nullptr);
    EXPECT_EQ(again, error);
}

TEST(TextRenderingTest, LayoutWrapsAtWordsAndRendersTagColours) {
    FontLibrary fonts;
    render::Font* font = fonts.Get(FontLibrary::kLatinFontPath, 20);
    ASSERT_NE(font, nullptr);
    auto runs = render::RichText::Parse("one <color=#FF0000>two</color> three");
    // A width limit of 0 means no wrapping, so all three words stay on one line.
    auto wide = render::TextRasterizer::Layout(*font, runs, 0);
    ASSERT_EQ(wide.lines.size(), 1u);
    EXPECT_EQ(wide.width, font->Measure("one two three"));
    // The limit is the longest word plus one pixel: "three" just fits, but no two words fit
    // together, which gives three lines.
    auto narrow = render::TextRasterizer::Layout(*font, runs, static_cast<float>(font->Measure("three")) + 1);
    ASSERT_EQ(narrow.lines.size(), 3u);
    EXPECT_EQ(narrow.height, 3 * font->LineHeight());
    // The tagged word is alone on its line and the spaces around it are gone, so no untagged run
    // is left beside it.
    EXPECT_EQ(narrow.lines[1].runs.size(), 1u);
    EXPECT_EQ(narrow.lines[1].runs[0].text, "two");
    // Two newlines in a row keep the empty line between them: "a", "" and "b" make three.
    EXPECT_EQ(render::TextRasterizer::Layout(*font, render::RichText::Parse("a\n\nb"), 0).lines.size(), 3u);

    // The white passed here is the base colour for the runs outside the tag; only "two" brings its
    // own.
    render::Texture image = render::TextRasterizer::Render(*font, wide, {1, 1, 1, 1}, render::TextHAlign::Left);
    int red = 0, white = 0;
    for (const auto& p : image.Pixels()) {
        // Glyph edges are partly transparent, so only nearly opaque pixels are counted.
        if (p.a < 200) continue;
        if (p.r == 255 && p.g == 0 && p.b == 0) ++red;
        if (p.r == 255 && p.g == 255 && p.b == 255) ++white;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 40);
}

TEST(TextRenderingTest, LabelsFollowTheLanguageAndReportMissingFonts) {
    engine::Engine e;
    testsupport::InstallUi(e, 320, 240);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    auto* rt = testsupport::MakeRect(canvas->GetTransform(), "Label", 0, 0, 300, 40);
    auto* label = rt->GetGameObject().AddComponent<ui::Text>();
    label->fontSize = 18;
    label->SetText("Play");
    EXPECT_EQ(label->ResolvedFontPath(), FontLibrary::kLatinFontPath);
    float playWidth = label->PreferredWidth();
    label->SetText("Play now");
    EXPECT_GT(label->PreferredWidth(), playWidth);
    // The language lives in the engine's shared settings, not on the label. The label has no font
    // of its own here, so its resolved path must follow.
    e.Slot<ui::TextSettings>().SetLanguage("KO");
    label->SetText(kKorean);
    EXPECT_EQ(label->ResolvedFontPath(), FontLibrary::kHangulFontPath);
    EXPECT_GT(label->RenderedWidth(), 50);

    // The capture has to exist before the bad path is set, or the line logged for it could be
    // missed.
    engine::LogCapture log;
    // A font set on the label itself takes precedence over the one for the language.
    label->font = "/no/such/font.ttf";
    label->SetText("x");
    EXPECT_EQ(label->PreferredWidth(), 0);
    EXPECT_NE(label->FontError().find("not found"), std::string::npos);
    e.StepFrames(3);  // drawing without a font is skipped, and the error is logged once
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts the log lines that name the path, not how often
    // the path occurs in them.
    for (const auto& l : log.Lines()) lines += l.text.find("/no/such/font.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A label keeps its layout and its drawn glyphs between frames: each input changed on its own
// must measure as a new label with the same inputs does, and a new colour must be drawn.
TEST(TextRenderingTest, LabelsLayOutAgainWhenAnyInputChangesAndDrawInTheirNewColour) {
    engine::Engine e;
    testsupport::InstallUi(e, 320, 80);
    ui::Canvas* canvas = testsupport::MakeCanvas(e);
    // Every label starts from the same rect, size and text, so a fresh one differs from the old
    // one only by the changes applied to it.
    auto make = [&](const std::string& name) {
        auto* l = testsupport::MakeRect(canvas->GetTransform(), name, 10, 10, 200, 60)
                      ->GetGameObject()
                      .AddComponent<ui::Text>();
        l->fontSize = 16;
        l->SetText("one <color=#00FF00>two</color> three four five");
        return l;
    };
    ui::Text* label = make("Label");
    struct Sizes {
        float preferredWidth, preferredHeight, renderedWidth;
        // Exact float equality is wanted: equal inputs must go through the same layout and give
        // identical sizes.
        bool operator==(const Sizes&) const = default;
    };
    auto sizes = [](const ui::Text& t) { return Sizes{t.PreferredWidth(), t.PreferredHeight(), t.RenderedWidth()}; };
    struct Change {
        const char* what;
        std::function<void(ui::Text&)> apply;
    };
    // The changes add up, so their order matters: each must alter at least one size on top of
    // those before it. The narrow rect comes while wrapping is still on, and the label's own font
    // is cleared before the language font changes, since it would hide that change.
    const Change changes[] = {
        {"as made", [](ui::Text&) {}},
        {"text", [](ui::Text& t) { t.SetText("one <color=#00FF00>two</color> three"); }},
        {"font size", [](ui::Text& t) { t.fontSize = 24; }},
        {"rect width",
         [](ui::Text& t) {
             t.GetRectTransform()->SetSizeDelta({60, 60});
         }},
        {"wrap off", [](ui::Text& t) { t.wrap = false; }},
        {"rich text off", [](ui::Text& t) { t.richText = false; }},
        {"own font", [](ui::Text& t) { t.font = FontLibrary::kHangulFontPath; }},
        {"own font cleared", [](ui::Text& t) { t.font.clear(); }},
        {"language font",
         [&](ui::Text&) { e.Slot<ui::TextSettings>().SetLanguageFont("EN", FontLibrary::kHangulFontPath); }},
    };
    std::vector<std::function<void(ui::Text&)>> applied;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Reading the sizes first also makes the label lay out with its old inputs, so a layout
        // wrongly kept would show up after the change.
        const Sizes before = sizes(*label);
        change.apply(*label);
        applied.push_back(change.apply);
        ui::Text* fresh = make("Fresh");
        // The fresh label gets the whole history replayed, not just the latest change, to end with
        // the same inputs.
        for (const auto& apply : applied) apply(*fresh);
        EXPECT_EQ(sizes(*label), sizes(*fresh));
        // The first entry changes nothing, so a difference is demanded only from the second one
        // on.
        if (applied.size() > 1) EXPECT_FALSE(sizes(*label) == before);
        e.Destroy(&fresh->GetGameObject());
        e.Step(1.0f / 60);
    }

    // Drawn as glyphs and as one image of the whole text.
    label->font.clear();
    label->fontSize = 40;
    label->SetText("HHHH");
    label->GetRectTransform()->SetSizeDelta({300, 60});
    for (const bool glyphs : {true, false}) {
        SCOPED_TRACE(glyphs ? "glyphs" : "image");
        render::RenderSystem::Fonts(e).SetGlyphQuads(glyphs);
        // The region matches the label's rect: it starts at 10,10 and is 300 by 60, so it ends at
        // 310,70.
        const testsupport::ScreenRegion box{10, 10, 310, 70};
        // Red comes back after green, so an image kept from an earlier colour would be noticed in
        // either direction.
        for (const engine::Color colour : {engine::Color::Red(), engine::Color::Green(), engine::Color::Red()}) {
            label->color = colour;
            e.Step(1.0f / 60);
            const render::Texture& frame = testsupport::Frame(e);
            const render::Pixel want{static_cast<uint8_t>(colour.r * 255), static_cast<uint8_t>(colour.g * 255), 0,
                                     255};
            // Swapping red and green gives the colour of the neighbouring rounds: for red (255, 0,
            // 0) it is (0, 255, 0). Not one such pixel may remain.
            const render::Pixel other{want.g, want.r, 0, 255};
            EXPECT_GT(testsupport::ShareOf(frame, box, want), 0.01f);
            EXPECT_EQ(testsupport::ShareOf(frame, box, other), 0.0f);
        }
    }
}
