/*
 * Checks when a material that is given the name of a packaged JSON file starts with the values in
 * that file, and when it is only renamed. The fixture writes a package into a temporary resource
 * folder and starts an engine on it; the tests then name materials and compare what they hold.
 * Faulty texts go to the parser directly for their exact messages, and a broken file on disk is
 * named twice to count its warnings.
 */
#include "platform/render/PackagedMaterials.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Material.h"
#include "tests/support/TempDir.h"

namespace {

using render::Material;
using render::PackagedMaterials;

constexpr const char* kGlow = R"({
  "shader": "UI/Glow",
  "floats": {"_Width": 3.5, "_Speed": -1},
  "colors": {"_Tint": [0.25, 0.5, 0.75], "_Rim": [1, 0, 0, 0.5]},
  "vectors": {"_Offset": [1, 2]},
  "keywords": ["_GLOW_ON", "_SOFT"]
})";

// Members are destroyed in reverse order, so the engine goes before the folder it reads.
// GoogleTest builds a new fixture for each test, which gives each its own folder and engine.
struct PackagedFixture : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<engine::Engine> e;
    void SetUp() override {
        Write("Materials/Glow.json", kGlow);
        engine::EngineConfig config;
        config.resourceRoot = dir.Path().string();
        e = std::make_unique<engine::Engine>(config);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before Write returns.
        std::ofstream(dir.Path() / path) << text;
    }
    // The values the file above holds.
    static void ExpectGlow(const Material& m) {
        EXPECT_FLOAT_EQ(m.GetFloat("_Width"), 3.5f);
        EXPECT_FLOAT_EQ(m.GetFloat("_Speed"), -1);
        // "_Tint" lists only three numbers, so its alpha is filled in as 1. In the same way
        // "_Offset" gets zeros for its last two parts.
        EXPECT_EQ(m.GetColor("_Tint", engine::Color::Black()), (engine::Color{0.25f, 0.5f, 0.75f, 1}));
        EXPECT_EQ(m.GetColor("_Rim", engine::Color::Black()), (engine::Color{1, 0, 0, 0.5f}));
        EXPECT_EQ(m.GetVector("_Offset"), (render::Vector4{1, 2, 0, 0}));
        EXPECT_TRUE(m.IsKeywordEnabled("_GLOW_ON"));
        EXPECT_TRUE(m.IsKeywordEnabled("_SOFT"));
        // Two floats, two colours and one vector; keywords are counted apart.
        EXPECT_EQ(m.Values().size(), 5u);
        EXPECT_EQ(m.Keywords().size(), 2u);
    }
};

TEST_F(PackagedFixture, ABareMaterialNamedAfterAPackagedOneStartsAsACopyOfIt) {
    auto named = std::make_shared<Material>();
    named->SetName("Materials/Glow");
    EXPECT_EQ(named->Name(), "Materials/Glow");
    EXPECT_EQ(named->Shader(), "UI/Glow");
    ExpectGlow(*named);

    // Constructed with the name: the same values, the shader it was given.
    Material built("Custom", "Materials/Glow");
    EXPECT_EQ(built.Shader(), "Custom");
    ExpectGlow(built);

    // Every copy is its own.
    named->SetFloat("_Width", 9);
    named->DisableKeyword("_SOFT");
    auto other = std::make_shared<Material>();
    other->SetName("Materials/Glow");
    ExpectGlow(*other);
    // The edits to the first copy must not reach the package itself, or later copies would start
    // with a width of 9.
    ExpectGlow(*PackagedMaterials::Find("Materials/Glow"));
}

TEST_F(PackagedFixture, NamingOnlyRenamesAMaterialThatHoldsValuesOrNamesNoPackage) {
    Material held;
    held.SetFloat("_Width", 1);
    held.SetName("Materials/Glow");
    EXPECT_EQ(held.Values().size(), 1u);
    EXPECT_FLOAT_EQ(held.GetFloat("_Width"), 1);
    EXPECT_TRUE(held.Keywords().empty());

    // This one holds no values, but a shader of its own is enough to stop SetName from copying.
    // The constructor that takes both a shader and a name does copy.
    Material shaded("UI/Other");
    shaded.SetName("Materials/Glow");
    EXPECT_EQ(shaded.Shader(), "UI/Other");
    EXPECT_TRUE(shaded.Empty());

    // Gives "Glow" a real file, so it is refused for lying outside Materials/ and not for being
    // absent. The name with ".." also leads to an existing file and is refused too.
    Write("Glow.json", kGlow);
    for (const char* name : {"Materials/Missing", "Glow", "Materials/", "Materials/../Materials/Glow", ""}) {
        SCOPED_TRACE(name);
        Material m;
        m.SetName(name);
        EXPECT_TRUE(m.Empty());
        EXPECT_EQ(m.Shader(), "Default");
        EXPECT_EQ(m.Name(), name);
    }
}

TEST_F(PackagedFixture, ABadFileIsRefusedWithItsFaultAndNamesNoPackage) {
    // Two cases are subtle: 1e300 is valid JSON but beyond the float range of about 3.4e38, and
    // the colour with a null has the right length but one item that is no number.
    struct Bad {
        const char* text;
        const char* fault;
    } const cases[] = {
        {"not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"shader": 3})", "\"shader\" is not a name"},
        {R"({"shader": ""})", "\"shader\" is not a name"},
        {R"({"floats": [1]})", "\"floats\" is not an object"},
        {R"({"floats": {"_A": "1"}})", "float \"_A\" is not a number"},
        {R"({"floats": {"_A": 1e300}})", "float \"_A\" is not a number"},
        {R"({"colors": {"_C": [1, 1]}})", "colour \"_C\" is not 3 or 4 numbers"},
        {R"({"colors": {"_C": [1, 1, 1, 1, 1]}})", "colour \"_C\" is not 3 or 4 numbers"},
        {R"({"colors": {"_C": [1, null, 1]}})", "colour \"_C\" is not 3 or 4 numbers"},
        {R"({"vectors": {"_V": []}})", "vector \"_V\" is not 1 to 4 numbers"},
        {R"({"keywords": "_ON"})", "\"keywords\" is not a list"},
        {R"({"keywords": [1]})", "a keyword is not a string"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = PackagedMaterials::Parse(c.text, "Materials/Bad");
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.Error(), c.fault);
    }

    Write("Materials/Broken.json", R"({"floats": {"_A": "wide"}})");
    engine::LogCapture log;
    // Both passes leave the material empty, yet only one warning may appear, so the failure has to
    // be remembered between lookups.
    for (int i = 0; i < 2; ++i) {
        Material m;
        m.SetName("Materials/Broken");
        EXPECT_TRUE(m.Empty());
    }
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.text.find("Materials/Broken") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "a bad file is reported once";
}

TEST(PackagedMaterials, TheOutlineMaterialIsPackagedWithAVisibleBorder) {
    engine::Engine e;
    auto outline = PackagedMaterials::Find("Materials/UISpriteOutline");
    ASSERT_NE(outline, nullptr);
    EXPECT_GT(outline->GetFloat("_BorderThickness"), 0);
    // Clear is the fallback, so a missing colour would give alpha 0 and fail here.
    EXPECT_GT(outline->GetColor("_BorderColor", engine::Color::Clear()).a, 0);
}

}  // namespace
