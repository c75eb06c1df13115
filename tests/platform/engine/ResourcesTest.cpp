/*
 * Checks how resource paths become files below a root directory: the extension may be left out, a
 * leading byte order mark is dropped, and a path that is missing, empty, absolute or climbs out of
 * the root gives an error. One test reads a tree of its own through a Resources object, the other
 * goes through an Engine and changes its root.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Engine.h"
#include "tests/support/TempDir.h"

namespace {

// Parent directories come first because ofstream does not create them.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(Resources, LoadsByPathWithoutExtension) {
    testsupport::TempDir dir;
    Write(dir.Path() / "Data" / "KnownPrefabs.json", "[1]");
    Write(dir.Path() / "Data" / "Moltrane-data" / "game.json", "\xEF\xBB\xBF{}");
    Write(dir.Path() / "Data" / "Known.txt", "plain");
    engine::Resources r(dir.Path().string());

    struct Case {
        const char* path;
        bool ok;
        const char* text;
    };
    for (auto c : std::vector<Case>{{"Data/KnownPrefabs", true, "[1]"},
                                    {"Data/KnownPrefabs.json", true, "[1]"},
                                    {"Data/Moltrane-data/game", true, "{}"},  // BOM dropped
                                    {"Data/Known", true, "plain"},
                                    {"Data/Missing", false, ""},
                                    {"Nowhere/At/All", false, ""},
                                    {"../etc/passwd", false, ""},
                                    {"/etc/passwd", false, ""},
                                    {"", false, ""}}) {
        SCOPED_TRACE(c.path);
        auto text = r.LoadText(c.path);
        EXPECT_EQ(text.IsOk(), c.ok);
        if (c.ok)
            EXPECT_EQ(text.Value(), c.text);
        else
            EXPECT_FALSE(text.Error().empty());
    }
    auto missing = r.LoadBytes("Data/Missing");
    EXPECT_NE(missing.Error().find("Data/Missing"), std::string::npos);
    // Asking a failed result for its value throws instead of handing out empty bytes.
    EXPECT_THROW(missing.Value(), std::runtime_error);
    // Names come back sorted, without extension, and the listing does not descend: game.json in
    // the subdirectory is absent.
    EXPECT_EQ(r.List("Data"), (std::vector<std::string>{"Data/Known", "Data/KnownPrefabs"}));
}

TEST(Resources, EngineRootDefaultsToTheRepositoryAndIsSettable) {
    engine::Engine e;
    EXPECT_EQ(e.GetResources().Root(), std::string(CLIENT_RESOURCE_DIR));
    testsupport::TempDir dir;
    Write(dir.Path() / "a.txt", "x");
    e.GetResources().SetRoot(dir.Path().string());
    EXPECT_EQ(e.GetResources().LoadText("a").Value(), "x");
}

}  // namespace
