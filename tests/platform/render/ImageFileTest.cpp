/*
 * Checks PNG writing, loading and decoding, and the byte budget that bounds allocations while
 * decoding. Good images go through a temporary folder and must come back with the same pixels,
 * while bad files are built byte by byte in memory and handed straight to Decode. A failure shows
 * as an empty result with a reason in the error string. The budget is used through static calls,
 * so a DecodeBudget object takes effect just by being in scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Sprite.h"
#include "platform/render/StbImage.h"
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
    // Set counts rows from the top and AtScreen from the bottom, so in this texture of height 2
    // the pixel set in row 0 is read at y = 1.
    EXPECT_EQ(back->AtScreen(2, 1), (Pixel{255, 0, 0, 128}));

    engine::Resources resources(dir.Path().string());
    // Resource names are relative to the root and carry no extension: "Textures/Badge" finds
    // Badge.png, and the sprite takes the last part as its name.
    auto sprite = render::Sprite::LoadResource(resources, "Textures/Badge", &error);
    ASSERT_NE(sprite, nullptr) << error;
    EXPECT_EQ(sprite->Name(), "Badge");
    // On the 3 x 2 image 0.9 lands in column 2 (2.7) and in the upper row (1.8), on the one
    // half-transparent pixel.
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
    std::vector<uint8_t> huge = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                 1,    0x86, 0xa0, 0,   1,    0x86, 0xa0, 8,    6, 0, 0, 0,  0,   0,   0,   0};
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0}},
        {"huge dimensions", huge},
    };
    for (const auto& c : cases) {
        // A new string for each case, so a reason left by the previous one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ImageFile::Decode(c.bytes.data(), c.bytes.size(), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    std::string error;
    EXPECT_FALSE(ImageFile::Load("/no/such/file.png", &error));
    EXPECT_NE(error.find("/no/such/file.png"), std::string::npos);
    EXPECT_FALSE(ImageFile::WritePng(render::Texture(), "/tmp/x.png", &error));
}

namespace {

// Appends the most significant byte first, as PNG stores its integers: 13 becomes 0, 0, 0, 13.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

TEST(ImageFileTest, AChunkThatClaimsGigabytesIsRefusedWithinTheBudget) {
    // 86 bytes: signature, a 1x1 RGBA header, and an IDAT chunk that claims 0x7E9E0000 bytes.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Put32(png, 13);
    png.insert(png.end(), {'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    Put32(png, 0);  // CRC, not checked
    Put32(png, 0x7E9E0000u);
    png.insert(png.end(), {'I', 'D', 'A', 'T'});
    while (png.size() < 86) png.push_back(0x78);
    ASSERT_EQ(png.size(), 86u);

    render::DecodeBudget outer(ImageFile::DecodeBudgetFor(png.size(), 1, 1));
    std::string error;
    EXPECT_FALSE(ImageFile::Decode(png.data(), png.size(), &error));
    EXPECT_NE(error.find("PNG chunk of 2124283904 bytes past the end of the file"), std::string::npos) << error;
    EXPECT_EQ(outer.Peak(), 0u) << "refused before anything was reserved";
    // The chunk claims about a thousand times this 2 MiB ceiling; the budget is worked out from
    // the real file size and the dimensions instead.
    EXPECT_LT(ImageFile::DecodeBudgetFor(png.size(), 1, 1), size_t{2} << 20);

    // A real image of 512 x 512 noise still fits its budget.
    render::Texture noise(512, 512);
    // The fixed seed gives the same picture on every run, and unsigned overflow simply wraps.
    // Noise hardly compresses, which makes the file large for its dimensions.
    uint32_t seed = 12345;
    for (auto& p : noise.Pixels()) {
        seed = seed * 1664525u + 1013904223u;
        p = Pixel{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                  255};
    }
    testsupport::TempDir dir;
    ASSERT_TRUE(ImageFile::WritePng(noise, dir.File("noise.png"), &error)) << error;
    auto back = ImageFile::Load(dir.File("noise.png"), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Pixels(), noise.Pixels());

    // An empty IDAT chunk is valid and decodes like the file without it.
    std::ifstream in(dir.File("noise.png"), std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 12 is the length, type and CRC at four bytes each and 13 the IHDR data, so the new chunk
    // goes in at offset 33.
    const size_t firstChunk = 8 + 12 + 13;  // after the signature and IHDR
    const std::vector<uint8_t> empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(firstChunk), empty.begin(), empty.end());
    auto withEmpty = ImageFile::Decode(file.data(), file.size(), &error);
    ASSERT_TRUE(withEmpty) << error;
    EXPECT_EQ(withEmpty->Pixels(), noise.Pixels());
}

TEST(ImageFileTest, TheDecodeBudgetCountsEveryBlockAndRefusesWhatWouldPassIt) {
    render::DecodeBudget budget(1000);
    EXPECT_EQ(render::DecodeBudget::Allocate(2000), nullptr);
    EXPECT_EQ(budget.Refused(), 2000u);
    void* a = render::DecodeBudget::Allocate(500);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(budget.Live(), 500u);
    // Growing replaces the old size: 900 bytes are live, not 500 + 900 = 1400, which would pass
    // the limit.
    void* b = render::DecodeBudget::Reallocate(a, 900);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(budget.Live(), 900u);
    EXPECT_EQ(render::DecodeBudget::Reallocate(b, 1100), nullptr);
    EXPECT_EQ(budget.Live(), 900u) << "the old block stays";
    // 200 would fit alone, but 900 + 200 = 1100 does not.
    EXPECT_EQ(render::DecodeBudget::Allocate(200), nullptr);
    render::DecodeBudget::Free(b);
    EXPECT_EQ(budget.Live(), 0u);
    // The peak outlives the free, and refused requests do not raise it.
    EXPECT_EQ(budget.Peak(), 900u);
}
