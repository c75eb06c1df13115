#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetManager.h"
#include "core/assets/textures/Bc3Decoder.h"
#include "core/assets/textures/Pvrtc4Decoder.h"
#include "core/assets/textures/TextureContainerDecoder.h"
#include "platform/engine/Engine.h"

namespace {

using render::Pixel;

// Alpha 255 -> 0 (eight-step mode), colour red -> blue; the first row runs through indices 0..3
// of both, the second row through alpha indices 4..7.
std::vector<uint8_t> Block() {
    uint64_t alphaBits = 0;
    for (unsigned i = 0; i < 8; ++i) alphaBits |= uint64_t{i} << (3 * i);
    std::vector<uint8_t> b = {255, 0};
    for (int i = 0; i < 6; ++i) b.push_back(static_cast<uint8_t>(alphaBits >> (8 * i)));
    b.insert(b.end(), {0x00, 0xF8, 0x1F, 0x00});  // c0 = 0xF800 red, c1 = 0x001F blue
    b.insert(b.end(), {0xE4, 0x00, 0x00, 0x00});  // first row: 0, 1, 2, 3
    return b;
}

TEST(Bc3Decoder, ExpandsEndPointsAndInterpolatedSteps) {
    auto tex = Bc3Decoder::Decode(Block().data(), 16, 4, 4);
    ASSERT_TRUE(tex) << tex.Error();
    const render::Texture& t = tex.Value();
    EXPECT_EQ(t.At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(t.At(1, 0), (Pixel{0, 0, 255, 0}));
    EXPECT_EQ(t.At(2, 0), (Pixel{170, 0, 85, 219}));
    EXPECT_EQ(t.At(3, 0), (Pixel{85, 0, 170, 182}));
    EXPECT_EQ(t.At(3, 1).a, 36);

    // Six-step alpha mode (first end point not above the second) holds 0 and 255 at 6 and 7.
    auto six = Block();
    six[0] = 10;
    six[1] = 200;
    auto sixTex = Bc3Decoder::Decode(six.data(), 16, 4, 4);
    ASSERT_TRUE(sixTex);
    EXPECT_EQ(sixTex.Value().At(2, 1).a, 0);
    EXPECT_EQ(sixTex.Value().At(3, 1).a, 255);
    EXPECT_EQ(sixTex.Value().At(2, 0).a, 48);  // (4 * 10 + 200) / 5
}

TEST(Bc3Decoder, PartialBlocksAndShortData) {
    std::vector<uint8_t> data = Block();
    auto second = Block();
    second[8] = 0xE0, second[9] = 0x07;  // green
    data.insert(data.end(), second.begin(), second.end());
    auto tex = Bc3Decoder::Decode(data.data(), data.size(), 5, 3);  // 2 x 1 blocks, edges cut
    ASSERT_TRUE(tex) << tex.Error();
    EXPECT_EQ(tex.Value().Width(), 5);
    EXPECT_EQ(tex.Value().At(4, 0), (Pixel{0, 255, 0, 255}));

    EXPECT_FALSE(Bc3Decoder::Decode(data.data(), data.size() - 1, 5, 3));
    EXPECT_FALSE(Bc3Decoder::Decode(data.data(), data.size(), 0, 4));
    EXPECT_FALSE(Bc3Decoder::Decode(data.data(), data.size(), 4, render::Texture::kMaxSide + 1));
}

std::string Dds(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels) {
    std::string b(128, '\0');
    b[0] = 'D', b[1] = 'D', b[2] = 'S', b[3] = ' ';
    for (int i = 0; i < 4; ++i) {
        b[12 + i] = static_cast<char>(height >> (8 * i));
        b[16 + i] = static_cast<char>(width >> (8 * i));
    }
    b.append(pixels.begin(), pixels.end());
    return b;
}

std::string Pvr(uint32_t width, uint32_t height) {
    std::string b(52 + 8, '\0');
    const uint32_t version = 0x03525650;
    for (int i = 0; i < 4; ++i) {
        b[i] = static_cast<char>(version >> (8 * i));
        b[24 + i] = static_cast<char>(height >> (8 * i));
        b[28 + i] = static_cast<char>(width >> (8 * i));
    }
    return b;
}

TEST(TextureContainerDecoder, BuildsDdsAndRefusesWhatItCannotShow) {
    using Kind = AssetManager::TextureContainer;
    auto dds = TextureContainerDecoder::Decode(Kind::Dds, Dds(4, 4, Block()));
    ASSERT_TRUE(dds) << dds.Error();
    EXPECT_EQ(dds.Value()->At(0, 0), (Pixel{255, 0, 0, 255}));

    std::string ktx(84, '\0');
    ktx[1] = 'K', ktx[2] = 'T', ktx[3] = 'X';
    struct Row {
        Kind kind;
        std::string body;
        std::string error;
    } rows[] = {
        {Kind::Dds, "DDX", "Failed to parse DDS file because header was invalid..."},
        {Kind::Dds, Dds(8, 8, Block()), "The DXT5 data holds 16 bytes; a 8x8 image needs 64"},
        {Kind::Ktx, ktx, "A 0x0 texture cannot be made"},
        {Kind::Pvr, Pvr(4, 4), "The PVRTC data holds 8 bytes; a 4x4 image needs 32"},
    };
    for (const Row& row : rows) {
        auto result = TextureContainerDecoder::Decode(row.kind, row.body);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.Error(), row.error);
    }
}

// One PVRTC block: modulation word, then colour word (colour A in the low half, B in the high).
void PutBlock(std::vector<uint8_t>& data, std::size_t index, uint32_t modulation, uint32_t colour) {
    for (int i = 0; i < 4; ++i) {
        data[index * 8 + i] = static_cast<uint8_t>(modulation >> (8 * i));
        data[index * 8 + 4 + i] = static_cast<uint8_t>(colour >> (8 * i));
    }
}

constexpr uint32_t kRedToBlue = 0x801FFC00;  // A opaque red, B opaque blue, standard modulation
constexpr uint32_t kBlackToBlue = 0x801F8000;

TEST(Pvrtc4Decoder, ModulatesBetweenTheTwoColours) {
    std::vector<uint8_t> data(32, 0);
    // First row of each block: modulation 0, 1, 2, 3; second row all 3.
    const uint32_t modulation = 0xE4 | (0xFF << 8);
    for (std::size_t i = 0; i < 4; ++i) PutBlock(data, i, modulation, kRedToBlue);
    auto tex = Pvrtc4Decoder::Decode(data.data(), data.size(), 8, 8);
    ASSERT_TRUE(tex) << tex.Error();
    const render::Texture& t = tex.Value();
    EXPECT_EQ(t.At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(t.At(1, 0), (Pixel{159, 0, 95, 255}));  // 3/8 of the way
    EXPECT_EQ(t.At(2, 0), (Pixel{95, 0, 159, 255}));  // 5/8
    EXPECT_EQ(t.At(3, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(t.At(5, 1), (Pixel{0, 0, 255, 255}));

    // Punch-through: the second and third steps are half way, the third fully transparent; a
    // translucent B keeps its alpha.
    for (std::size_t i = 0; i < 4; ++i) PutBlock(data, i, 0xE4, (kRedToBlue | 1) & 0x7FFFFFFF);
    auto punch = Pvrtc4Decoder::Decode(data.data(), data.size(), 8, 8);
    ASSERT_TRUE(punch);
    EXPECT_EQ(punch.Value().At(1, 0).r, 127);
    EXPECT_EQ(punch.Value().At(1, 0).a, 127);
    EXPECT_EQ(punch.Value().At(2, 0).a, 0);
    EXPECT_EQ(punch.Value().At(3, 0).a, 0);  // B translucent with alpha 0
}

TEST(Pvrtc4Decoder, UpscalesBetweenBlockCentresInMortonOrder) {
    // 16 x 8: 4 x 2 blocks; block (x, y) lies at (y & 1) | (x & 1) << 1 | (x >> 1) << 2.
    std::vector<uint8_t> data(64, 0);
    for (std::size_t i = 0; i < 8; ++i) PutBlock(data, i, 0, kBlackToBlue);
    PutBlock(data, 2, 0, kRedToBlue);  // block (1, 0)
    auto tex = Pvrtc4Decoder::Decode(data.data(), data.size(), 16, 8);
    ASSERT_TRUE(tex) << tex.Error();
    const render::Texture& t = tex.Value();
    EXPECT_EQ(t.At(6, 2).r, 255);  // the red block's centre
    EXPECT_EQ(t.At(8, 2).r, 127);  // half way to the next block
    EXPECT_EQ(t.At(4, 2).r, 127);  // half way back
    EXPECT_EQ(t.At(6, 4).r, 127);  // half way down to the next row
    EXPECT_EQ(t.At(10, 2).r, 0);   // the next block's centre
    EXPECT_EQ(t.At(6, 6).r, 0);    // the row below (wrapping beyond it too)

    // The left edge wraps around to the right-most block.
    PutBlock(data, 2, 0, kBlackToBlue);
    PutBlock(data, 6, 0, kRedToBlue);  // block (3, 0)
    auto wrapped = Pvrtc4Decoder::Decode(data.data(), data.size(), 16, 8);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped.Value().At(0, 2).r, 127);
    EXPECT_EQ(wrapped.Value().At(14, 2).r, 255);
}

TEST(Pvrtc4Decoder, RefusesSizesItCannotHold) {
    std::vector<uint8_t> data(64, 0);
    EXPECT_EQ(Pvrtc4Decoder::Decode(data.data(), data.size(), 12, 8).Error(),
              "A 12x8 PVRTC texture cannot be made: its sides must be powers of two");
    EXPECT_FALSE(Pvrtc4Decoder::Decode(data.data(), data.size(), 0, 8));
    EXPECT_EQ(Pvrtc4Decoder::Decode(data.data(), 31, 8, 8).Error(),
              "The PVRTC data holds 31 bytes; a 8x8 image needs 32");
    // Small images still take two blocks a side.
    EXPECT_TRUE(Pvrtc4Decoder::Decode(data.data(), 32, 2, 2));
}

TEST(TextureContainerDecoder, BuildsPvrtcFromItsContainer) {
    std::string body = Pvr(8, 8);
    body.resize(52);
    std::vector<uint8_t> blocks(32, 0);
    for (std::size_t i = 0; i < 4; ++i) PutBlock(blocks, i, 0xFFFFFFFF, kRedToBlue);
    body.append(blocks.begin(), blocks.end());
    auto tex = TextureContainerDecoder::Decode(AssetManager::TextureContainer::Pvr, body);
    ASSERT_TRUE(tex) << tex.Error();
    EXPECT_EQ(tex.Value()->Width(), 8);
    EXPECT_EQ(tex.Value()->At(7, 7), (Pixel{0, 0, 255, 255}));
}

TEST(TextureContainerDecoder, IsTheAssetManagersDecoder) {
    engine::Engine e;
    AssetManager* assets = AssetManager::Instance();
    std::vector<std::function<void(const web::HttpResponse&)>> pending;
    assets->SetHttpGet([&](const std::string&, std::function<void(const web::HttpResponse&)> done,
                           AssetManager::HttpProgress) { pending.push_back(std::move(done)); });
    std::shared_ptr<const render::Texture> loaded;
    std::vector<std::string> errors;
    auto onLoaded = [&](std::shared_ptr<const render::Texture> t) { loaded = std::move(t); };
    auto onError = [&](const std::string& error) { errors.push_back(error); };
    assets->GetTextureFromUrl("https://cdn.example/a.dds", onLoaded, onError);
    assets->GetTextureFromUrl("https://cdn.example/b.dds", onLoaded, onError);
    ASSERT_EQ(pending.size(), 2u);
    web::HttpResponse ok;
    ok.received = true;
    ok.status = 200;
    ok.body = Dds(4, 4, Block());
    pending[0](ok);
    ok.body = "not a texture";
    pending[1](ok);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->At(1, 0), (Pixel{0, 0, 255, 0}));
    EXPECT_EQ(errors, std::vector<std::string>{"Failed to parse DDS file because header was invalid..."});
}

}  // namespace
