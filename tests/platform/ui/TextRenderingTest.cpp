#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextSettings.h"
#include "tests/support/UiTestKit.h"

using render::FontLibrary;

namespace {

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
    EXPECT_GT(korean->Measure(kKorean), 40);

    std::string error;
    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 16, &error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
    std::string again;
    EXPECT_EQ(fonts.Get("/no/such/font.ttf", 16, &again), nullptr);
    EXPECT_EQ(again, error);
}

TEST(TextRenderingTest, LayoutWrapsAtWordsAndRendersTagColours) {
    FontLibrary fonts;
    render::Font* font = fonts.Get(FontLibrary::kLatinFontPath, 20);
    ASSERT_NE(font, nullptr);
    auto runs = render::RichText::Parse("one <color=#FF0000>two</color> three");
    auto wide = render::TextRasterizer::Layout(*font, runs, 0);
    ASSERT_EQ(wide.lines.size(), 1u);
    EXPECT_EQ(wide.width, font->Measure("one two three"));
    auto narrow = render::TextRasterizer::Layout(*font, runs, static_cast<float>(font->Measure("three")) + 1);
    ASSERT_EQ(narrow.lines.size(), 3u);
    EXPECT_EQ(narrow.height, 3 * font->LineHeight());
    EXPECT_EQ(narrow.lines[1].runs.size(), 1u);
    EXPECT_EQ(narrow.lines[1].runs[0].text, "two");
    EXPECT_EQ(render::TextRasterizer::Layout(*font, render::RichText::Parse("a\n\nb"), 0).lines.size(), 3u);

    render::Texture image = render::TextRasterizer::Render(*font, wide, {1, 1, 1, 1}, render::TextHAlign::Left);
    int red = 0, white = 0;
    for (const auto& p : image.Pixels()) {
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
    e.Slot<ui::TextSettings>().SetLanguage("KO");
    label->SetText(kKorean);
    EXPECT_EQ(label->ResolvedFontPath(), FontLibrary::kHangulFontPath);
    EXPECT_GT(label->RenderedWidth(), 50);

    engine::LogCapture log;
    label->font = "/no/such/font.ttf";
    label->SetText("x");
    EXPECT_EQ(label->PreferredWidth(), 0);
    EXPECT_NE(label->FontError().find("not found"), std::string::npos);
    e.StepFrames(3);  // drawing without a font is skipped, and the error is logged once
    int lines = 0;
    for (const auto& l : log.Lines()) lines += l.text.find("/no/such/font.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
