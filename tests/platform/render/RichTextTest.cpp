/*
 * Checks how markup is split into runs of text with an optional colour. Each table row goes
 * through the parser, and its runs are compared in order as text plus a hex string, where an empty
 * string means the run carries no colour. A last check turns the markup handling off through the
 * second argument.
 */
#include <gtest/gtest.h>

#include "platform/render/RichText.h"

using render::RichText;

TEST(RichTextTest, ColourTagsSplitRuns) {
    struct Case {
        const char* markup;
        std::vector<std::pair<std::string, std::string>> runs;  // text, "" or hex colour
    };
    const Case cases[] = {
        {"plain", {{"plain", ""}}},
        {"a <color=#FF0000>red</color> b", {{"a ", ""}, {"red", "ff0000ff"}, {" b", ""}}},
        {"<color=#00ff0080>x</color>", {{"x", "00ff0080"}}},
        {"<color=\"red\">r</color><color=blue>b</color>", {{"r", "ff0000ff"}, {"b", "0000ffff"}}},
        {"<color=#F00>o<color=#0F0>i</color>o</color>", {{"o", "ff0000ff"}, {"i", "00ff00ff"}, {"o", "ff0000ff"}}},
        // Unknown or malformed tags stay as text; stray closers are ignored.
        {"<foo>x</color>", {{"<foo>x", ""}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", ""}}},
        {"a<b", {{"a<b", ""}}},
        {"<b>bold</b> <size=20>big</size>", {{"bold big", ""}}},
        {"<uppercase>up</uppercase>x", {{"UPx", ""}}},
        // Icon sprites stand in as a coloured dot before the number.
        {"<sprite=\"IconCoin\" index=0>250", {{"\u25CF ", "f2bf26ff"}, {"250", ""}}},
    };
    auto hex = [](const render::RichTextRun& r) {
        if (!r.hasColor) return std::string();
        char buf[9];
        // Rounds to the nearest byte for channels from 0 to 1: 0.5 gives 127.5 + 0.5 = 128,
        // written as 80.
        auto b = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
        snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(r.color.r), b(r.color.g), b(r.color.b), b(r.color.a));
        return std::string(buf);
    };
    for (const auto& c : cases) {
        auto runs = RichText::Parse(c.markup);
        // Stops the test on a wrong count, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.markup;
            EXPECT_EQ(hex(runs[i]), c.runs[i].second) << c.markup;
        }
    }
    EXPECT_EQ(RichText::Parse("<color=red>x</color>", false)[0].text, "<color=red>x</color>");
}
