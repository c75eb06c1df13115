// ETC2 data from KTX files reaches the GPU as it is and samples as the blocks say.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetManager.h"
#include "core/assets/textures/TextureContainerDecoder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RawImage.h"
#include "tests/support/FrameRegions.h"
#include "tests/support/UiTestKit.h"

namespace {

using render::Pixel;
using testsupport::ShareOf;

// One ETC2 RGBA8 block: EAC alpha (base, multiplier 1, table 0, every index `alphaIndex`), then
// ETC2 colour in individual mode with 4-bit channels and table 0 at index 0 (+2 on each channel).
std::vector<uint8_t> Block(uint8_t r4, uint8_t g4, uint8_t b4, bool opaque) {
    std::vector<uint8_t> b;
    // Table 0 index 7 is +14 (255 stays 255); index 0 is -3 (0 stays 0).
    b.push_back(opaque ? 255 : 0);
    b.push_back(0x10);
    const uint8_t bits = opaque ? 0xFF : 0x00;
    for (int i = 0; i < 6; ++i) b.push_back(bits);
    b.push_back(static_cast<uint8_t>(r4 << 4 | r4));
    b.push_back(static_cast<uint8_t>(g4 << 4 | g4));
    b.push_back(static_cast<uint8_t>(b4 << 4 | b4));
    b.push_back(0x00);  // tables 0 and 0, individual mode, no flip
    for (int i = 0; i < 4; ++i) b.push_back(0x00);
    return b;
}

void Put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

// A KTX 1.1 file holding an 8x8 image of four blocks, in rows from the top: red, blue; green,
// transparent.
std::string Ktx(uint32_t kvBytes = 0) {
    static const uint8_t kId[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    std::string s(64 + kvBytes + 4, '\0');
    for (int i = 0; i < 12; ++i) s[i] = static_cast<char>(kId[i]);
    Put32(s, 12, 0x04030201);
    Put32(s, 28, 0x9278);  // COMPRESSED_RGBA8_ETC2_EAC
    Put32(s, 32, 0x1908);  // RGBA
    Put32(s, 36, 8);
    Put32(s, 40, 8);
    Put32(s, 52, 1);
    Put32(s, 56, 1);
    Put32(s, 60, kvBytes);
    Put32(s, 64 + kvBytes, 64);
    for (const auto& block :
         {Block(15, 0, 0, true), Block(0, 0, 15, true), Block(0, 15, 0, true), Block(0, 0, 0, false)})
        s.append(block.begin(), block.end());
    return s;
}

}  // namespace

// Drawn 10x on a black screen: each block shows in its own quarter, the transparent one lets the
// background through.
TEST(Etc2Upload, KtxBlocksSampleOnTheGpu) {
    for (uint32_t kv : {0u, 12u}) {
        SCOPED_TRACE("key-value bytes " + std::to_string(kv));
        engine::Engine e;
        testsupport::InstallUi(e, 200, 100);
        auto decoded = TextureContainerDecoder::Decode(AssetManager::TextureContainer::Ktx, Ktx(kv));
        ASSERT_TRUE(decoded) << decoded.Error();
        const auto& texture = decoded.Value();
        EXPECT_EQ(texture->Width(), 8);
        EXPECT_EQ(texture->Height(), 8);
        EXPECT_EQ(texture->Compressed(), render::CompressedFormat::Etc2Rgba8);
        EXPECT_EQ(texture->CompressedData().size(), 64u);

        auto* canvas = testsupport::MakeCanvas(e);
        auto* raw = testsupport::MakeRect(canvas->GetTransform(), "Raw", 20, 10, 80, 80)
                        ->GetGameObject()
                        .AddComponent<ui::RawImage>();
        raw->texture = texture;
        e.Step(1.0f / 60);
        const render::Texture& frame = testsupport::Frame(e);
        const Pixel red{255, 2, 2, 255}, blue{2, 2, 255, 255}, green{2, 255, 2, 255}, black{0, 0, 0, 255};
        struct Quarter {
            const char* name;
            testsupport::ScreenRegion region;
            Pixel colour;
        } quarters[] = {
            {"top left", {20, 50, 60, 90}, red},
            {"top right", {60, 50, 100, 90}, blue},
            {"bottom left", {20, 10, 60, 50}, green},
            {"bottom right", {60, 10, 100, 50}, black},
        };
        for (const Quarter& q : quarters) EXPECT_FLOAT_EQ(ShareOf(frame, q.region, q.colour), 1.0f) << q.name;
        EXPECT_FLOAT_EQ(ShareOf(frame, {110, 0, 200, 100}, black, 0), 1.0f) << "beside it";
    }
}

// Files whose data cannot fill the image, or whose size cannot be a texture, are refused with a
// clear error.
TEST(Etc2Upload, RefusesShortDataAndBadSizes) {
    std::string shortData = Ktx();
    shortData.resize(shortData.size() - 1);
    std::string tooWide = Ktx();
    Put32(tooWide, 36, 8193);
    std::string noHeight = Ktx();
    Put32(noHeight, 40, 0);
    std::string wider = Ktx();
    Put32(wider, 36, 12);
    struct Row {
        const char* name;
        std::string body;
        std::string error;
    } rows[] = {
        {"one byte short", shortData, "The ETC2 RGBA8 data holds 63 bytes; a 8x8 image needs 64"},
        {"more blocks than held", wider, "The ETC2 RGBA8 data holds 64 bytes; a 12x8 image needs 96"},
        {"wider than any texture", tooWide, "A 8193x8 texture cannot be made"},
        {"no height", noHeight, "A 8x0 texture cannot be made"},
    };
    for (const Row& row : rows) {
        auto result = TextureContainerDecoder::Decode(AssetManager::TextureContainer::Ktx, row.body);
        ASSERT_FALSE(result) << row.name;
        EXPECT_EQ(result.Error(), row.error) << row.name;
    }
}

// Writing pixels into a compressed texture makes it an ordinary image; a size that does not match
// its data is refused and leaves the texture as it was.
TEST(Etc2Upload, CompressedContentRules) {
    render::Texture t(2, 2, {1, 2, 3, 4});
    EXPECT_FALSE(t.SetCompressed(render::CompressedFormat::Etc2Rgba8, 5, 4, std::vector<uint8_t>(16)));
    EXPECT_EQ(t.Compressed(), render::CompressedFormat::None);
    EXPECT_EQ(t.At(1, 1), (Pixel{1, 2, 3, 4}));
    ASSERT_TRUE(t.SetCompressed(render::CompressedFormat::Etc2Rgba8, 5, 4, std::vector<uint8_t>(32)));
    EXPECT_EQ(t.Width(), 5);
    EXPECT_EQ(t.At(4, 3), (Pixel{}));
    t.Set(0, 0, {9, 9, 9, 9});
    EXPECT_EQ(t.Compressed(), render::CompressedFormat::None);
    EXPECT_TRUE(t.CompressedData().empty());
}
