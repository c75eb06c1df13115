/*
 * Builds small DDS, KTX, PVR and crunch files in memory and checks what AssetDecoder reads from
 * their headers: format, size, and where the pixel bytes start and end. The builders fill in only
 * some header fields and leave the pixels zero, since nothing here decodes them. Two table-driven
 * tests run the files through the matching parser, one for accepted files and one for exact error
 * texts. A last test drives CRNReader directly, to fix its byte order and how it behaves once data
 * runs out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/assets/textures/AssetDecoder.h"
#include "core/assets/textures/CRNReader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes v low byte first, growing the buffer with zeros when it is too short: 124 at offset 4
// gives 7C 00 00 00.
void PutLE(Bytes& b, std::size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Writes the low width bytes of v, high byte first, as the crunch header needs: 256 in two bytes
// is 01 00. A wider value loses its upper bytes.
void PutBE(Bytes& b, std::size_t at, uint32_t v, int width) {
    if (b.size() < at + width) b.resize(at + width);
    for (int i = 0; i < width; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * (width - 1 - i)));
}

// The header takes 128 bytes and holds height before width, so swapped fields show up in any row
// that is not square. The fourth magic byte can vary because the parser accepts any.
Bytes Dds(uint32_t width, uint32_t height, std::size_t dataBytes, uint8_t magic3 = ' ') {
    Bytes b(128 + dataBytes, 0);
    b[0] = 'D', b[1] = 'D', b[2] = 'S', b[3] = magic3;
    PutLE(b, 4, 124);
    PutLE(b, 12, height);
    PutLE(b, 16, width);
    return b;
}

Bytes Ktx(uint32_t width, uint32_t height, uint32_t kvBytes, std::size_t dataBytes, uint8_t first = 0xAB) {
    // 64 header bytes, the key-values, then a 4-byte image size, so pixels begin at 68 + kvBytes.
    // The image size stays zero: the expected length is counted to the end of the file instead.
    Bytes b(68 + kvBytes + dataBytes, 0);
    const uint8_t id[12] = {first, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    std::copy(id, id + 12, b.begin());
    PutLE(b, 12, 0x04030201);
    PutLE(b, 36, width);
    PutLE(b, 40, height);
    PutLE(b, 60, kvBytes);
    return b;
}

Bytes Pvr(uint32_t version, uint32_t width, uint32_t height, uint32_t metaBytes, std::size_t dataBytes) {
    Bytes b(52 + metaBytes + dataBytes, 0);
    // Stored low byte first, 0x03525650 becomes the bytes 'P', 'V', 'R', 3.
    PutLE(b, 0, version);
    PutLE(b, 24, height);
    PutLE(b, 28, width);
    PutLE(b, 48, metaBytes);
    return b;
}

// A crunch file of total bytes whose data size field is dataSize (the whole file when 0).
Bytes Crn(uint16_t width, uint16_t height, uint8_t format, std::size_t total, uint32_t dataSize = 0) {
    // The fields below are written by index up to b[18], so total must be at least 19. Shorter
    // files are made with Cut.
    Bytes b(total, 0);
    PutBE(b, 0, 0x4878, 2);
    PutBE(b, 2, 62, 2);
    // The parser takes the data from the end of the file: 200 bytes with a data size of 150 start
    // at 50.
    PutBE(b, 6, dataSize ? dataSize : static_cast<uint32_t>(total), 4);
    PutBE(b, 12, width, 2);
    PutBE(b, 14, height, 2);
    b[16] = 1;
    b[17] = 1;
    b[18] = format;
    return b;
}

// Takes its own copy, so a valid file can be built first and then truncated at a chosen header
// boundary.
Bytes Cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

struct Parser {
    const char* name;
    engine::Result<AssetImageData> (*parse)(std::span<const uint8_t>);
};
constexpr Parser kDds{"DDS", &AssetDecoder::GetImageDataFromDDS};
constexpr Parser kKtx{"KTX", &AssetDecoder::GetImageDataFromKTX};
constexpr Parser kPvr{"PVR", &AssetDecoder::GetImageDataFromPVRTC};
constexpr Parser kCrn{"CRN", &AssetDecoder::GetImageDataFromCRN};

TEST(AssetDecoder, ReadsSizeFormatAndWhereThePixelsLie) {
    Bytes ddsOtherFormat = Dds(8, 4, 32);
    std::copy_n("DXT1", 4, ddsOtherFormat.begin() + 84);  // pixel format fourCC: not consulted
    struct Row {
        const char* what;
        Parser parser;
        Bytes file;
        GpuTextureFormat format;
        int width, height;
        std::size_t dataStart;
    } rows[] = {
        {"dds", kDds, Dds(16, 8, 128), GpuTextureFormat::Dxt5, 16, 8, 128},
        {"dds, any fourth magic byte", kDds, Dds(4, 4, 16, 'X'), GpuTextureFormat::Dxt5, 4, 4, 128},
        {"dds naming another format", kDds, ddsOtherFormat, GpuTextureFormat::Dxt5, 8, 4, 128},
        {"dds with no pixel bytes", kDds, Dds(4, 4, 0), GpuTextureFormat::Dxt5, 4, 4, 128},
        {"ktx", kKtx, Ktx(32, 16, 0, 512), GpuTextureFormat::Etc2Rgba8, 32, 16, 68},
        {"ktx, any first id byte", kKtx, Ktx(4, 4, 0, 16, '!'), GpuTextureFormat::Etc2Rgba8, 4, 4, 68},
        {"ktx with key-values", kKtx, Ktx(4, 4, 32, 16), GpuTextureFormat::Etc2Rgba8, 4, 4, 100},
        {"pvr", kPvr, Pvr(0x03525650, 64, 32, 0, 1024), GpuTextureFormat::PvrtcRgba4, 64, 32, 52},
        {"pvr byte-swapped, other fields little-endian", kPvr, Pvr(0x50565203, 8, 8, 15, 32),
         GpuTextureFormat::PvrtcRgba4, 8, 8, 67},
        {"crn dxt5, data is the whole file", kCrn, Crn(256, 128, 2, 200), GpuTextureFormat::Dxt5Crunched, 256, 128, 0},
        {"crn etc2, data counted from the end", kCrn, Crn(1024, 512, 12, 200, 150), GpuTextureFormat::Etc2Rgba8Crunched,
         1024, 512, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto image = row.parser.parse(row.file);
        ASSERT_TRUE(image) << image.Error();
        EXPECT_EQ(image.Value().format, row.format);
        EXPECT_EQ(image.Value().width, row.width);
        EXPECT_EQ(image.Value().height, row.height);
        // Comparing addresses shows that the result points into the input and is no copy, so the
        // file must outlive the image.
        EXPECT_EQ(image.Value().dataPointer, row.file.data() + row.dataStart);
        EXPECT_EQ(static_cast<std::size_t>(image.Value().dataLength), row.file.size() - row.dataStart);
    }
}

TEST(AssetDecoder, RefusesBadHeadersAndSizesPastTheEnd) {
    const std::string dds = AssetDecoder::kDdsHeaderError, ktx = AssetDecoder::kKtxHeaderError,
                      pvr = AssetDecoder::kPvrHeaderError, crn = AssetDecoder::kCrnHeaderError;
    Bytes ddsBadMagic = Dds(4, 4, 16);
    // The third byte is changed because the fourth is not checked and would still parse.
    ddsBadMagic[2] = 'X';
    Bytes ktxBadMagic = Ktx(4, 4, 0, 16);
    ktxBadMagic[3] = 'Y';
    Bytes crnBadSignature = Crn(4, 4, 2, 64);
    crnBadSignature[1] = 'y';
    Bytes ktxHugeKv = Ktx(4, 4, 0, 16);
    // Patched in after building, as the builder would otherwise allocate that much. In 32 bits 68
    // + 0xFFFFFFFF wraps to 67, which lies inside this 84-byte file and would pass a bounds check.
    PutLE(ktxHugeKv, 60, 0xFFFFFFFF);  // would wrap a 32-bit offset
    Bytes pvrHugeMeta = Pvr(0x03525650, 4, 4, 0, 16);
    // Likewise 52 + 0xFFFFFFF0 would wrap to 36, inside the 68-byte file.
    PutLE(pvrHugeMeta, 48, 0xFFFFFFF0);
    struct Row {
        const char* what;
        Parser parser;
        Bytes file;
        std::string error;
    } rows[] = {
        {"empty dds", kDds, {}, dds},
        {"dds shorter than its header", kDds, Cut(Dds(4, 4, 0), 31), dds},
        {"dds bad magic", kDds, ddsBadMagic, dds},
        {"ktx shorter than its header", kKtx, Bytes(63, 'K'), ktx},
        {"ktx bad magic", kKtx, ktxBadMagic, ktx},
        {"pvr shorter than its header", kPvr, Bytes(51, 0), pvr},
        {"pvr version 2", kPvr, Pvr(0x02525650, 4, 4, 0, 16), pvr},
        {"crn bad signature", kCrn, crnBadSignature, crn},
        {"crn dxt1", kCrn, Crn(4, 4, 0, 64),
         "Failed to parse CRN file because unable to determine texture format: 0..."},
        {"crn unknown", kCrn, Crn(4, 4, 255, 64),
         "Failed to parse CRN file because unable to determine texture format: 255..."},
        {"crn ends inside its header", kCrn, Cut(Crn(4, 4, 2, 64), 18), CRNReader::kEndOfDataError},
        // Offsets and sizes past the end of the file.
        {"dds header only", kDds, Cut(Dds(4, 4, 0), 100),
         "Failed to parse DDS file because its pixel data would begin past the end of the file..."},
        {"ktx key-values past the end", kKtx, ktxHugeKv,
         "Failed to parse KTX file because its pixel data would begin past the end of the file..."},
        {"ktx missing its image size", kKtx, Cut(Ktx(4, 4, 0, 0), 66),
         "Failed to parse KTX file because its pixel data would begin past the end of the file..."},
        {"pvr metadata past the end", kPvr, pvrHugeMeta,
         "Failed to parse PVRTC file because its pixel data would begin past the end of the file..."},
        {"crn data larger than the file", kCrn, Crn(4, 4, 2, 64, 65),
         "Failed to parse CRN file because its data size is larger than the file..."},
        {"dds width beyond int", kDds, Dds(0x80000000u, 4, 16),
         "Failed to parse DDS file because its size is out of range..."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto image = row.parser.parse(row.file);
        ASSERT_FALSE(image);
        // The whole text is compared, so a file refused for the wrong reason fails too.
        EXPECT_EQ(image.Error(), row.error);
    }
}

TEST(CRNReader, ReadsBigEndianAndFailsForGoodAtTheEnd) {
    const uint8_t bytes[] = {0x12, 0x34, 0xAB, 0xCD, 0xEF, 0x01, 0x7F, 0x55};
    CRNReader reader(bytes);
    EXPECT_EQ(reader.ReadUInt16(), 0x1234);
    EXPECT_EQ(reader.ReadUInt32(), 0xABCDEF01u);
    EXPECT_EQ(reader.ReadByte(), 0x7F);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.ReadUInt16(), 0);  // one byte left
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.ReadByte(), 0);  // stays failed though a byte remains
    // 2 + 4 + 1 bytes were read; the two failed reads returned 0 without moving the position.
    EXPECT_EQ(reader.Position(), 7u);
}

}  // namespace
