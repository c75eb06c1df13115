#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Resources.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Sprite.h"
#include "tests/support/TempDir.h"

using render::ImageFile;
using render::Pixel;

TEST(ImageFileTest, PngRoundTripAndSpritesFromTheResourceFolder) {
    testsupport::TempDir dir;
    render::Texture tex(3, 2, {10, 20, 30, 255});
    tex.Set(2, 0, {255, 0, 0, 128});  // top-right
    std::string error;
    std::filesystem::create_directories(dir.Path() / "Textures");
    ASSERT_TRUE(ImageFile::WritePng(tex, dir.File("Textures/Badge.png"), &error)) << error;
    auto back = ImageFile::Load(dir.File("Textures/Badge.png"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Pixels(), tex.Pixels());
    EXPECT_EQ(back->AtScreen(2, 1), (Pixel{255, 0, 0, 128}));

    engine::Resources resources(dir.Path().string());
    auto sprite = render::Sprite::LoadResource(resources, "Textures/Badge", &error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->Name(), "Badge");
    EXPECT_FLOAT_EQ(sprite->AlphaAt(0.9f, 0.9f), 128 / 255.0f);
    EXPECT_EQ(render::Sprite::LoadResource(resources, "Textures/Missing", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(render::Sprite::LoadResource(resources, "../etc/passwd", &error), nullptr);
}

TEST(ImageFileTest, RejectsBadDataWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A PNG header that claims 100000 x 100000 pixels.
    std::vector<uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 1, 0x86, 0xa0, 0, 1, 0x86, 0xa0, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0}},
        {"huge dimensions", huge},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ImageFile::Decode(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(ImageFile::Load("/no/such/file.png", &error));
    EXPECT_NE(error.find("/no/such/file.png"), std::string::npos);
    EXPECT_FALSE(ImageFile::WritePng(render::Texture(), "/tmp/x.png", &error));
}
