/*
 * Finds the pixel data inside DDS, KTX, PVR and CRN buffers. Each parser checks its header, works
 * out a 64-bit data offset and passes it with the image size to Locate, which does the shared
 * range checks and builds the record. The record points into the caller's buffer, and failures
 * come back as Result errors with a message naming the container.
 */
#include "core/assets/textures/AssetDecoder.h"

#include <climits>
#include <string>

#include "core/assets/textures/CRNReader.h"
#include "core/assets/textures/TextureHeaders.h"

namespace {

using R = engine::Result<AssetImageData>;

constexpr uint32_t kPvrVersion = 0x03525650;
constexpr uint32_t kPvrVersionSwapped = 0x50565203;
constexpr uint16_t kCrnSignature = 0x4878;
constexpr uint8_t kCrnFormatDxt5 = 2;
constexpr uint8_t kCrnFormatEtc2Rgba8 = 12;

// The image record for data starting at dataStart (64-bit, may lie past the end), or a refusal.
R Locate(std::span<const uint8_t> bytes, uint64_t dataStart, GpuTextureFormat format, uint32_t width, uint32_t height,
         const char* container) {
    // The record stores both sides as int, so larger values are refused before the casts. Zero is
    // let through.
    if (width > INT_MAX || height > INT_MAX) {
        return R::Fail(std::string("Failed to parse ") + container + " file because its size is out of range...");
    }
    // This has to come before the subtraction below, which is unsigned and would wrap to a huge
    // length. A start equal to the buffer size passes and gives a length of zero.
    if (dataStart > bytes.size()) {
        return R::Fail(std::string("Failed to parse ") + container +
                       " file because its pixel data would begin past the end of the file...");
    }
    uint64_t length = bytes.size() - dataStart;
    if (length > INT_MAX) {
        return R::Fail(std::string("Failed to parse ") + container + " file because it is too large...");
    }
    AssetImageData image;
    image.format = format;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.dataPointer = bytes.data() + dataStart;
    image.dataLength = static_cast<int>(length);
    return R::Ok(image);
}

}  // namespace

R AssetDecoder::GetImageDataFromDDS(std::span<const uint8_t> bytes) {
    // The 4-byte magic plus the 124-byte DDS header.
    constexpr uint64_t kDataStart = 128;
    auto header = BytesToStruct<DDSHeader>(bytes);
    if (!header || header->magic0 != 'D' || header->magic1 != 'D' || header->magic2 != 'S') {
        return R::Fail(kDdsHeaderError);
    }
    return Locate(bytes, kDataStart, GpuTextureFormat::Dxt5, header->width, header->height, "DDS");
}

R AssetDecoder::GetImageDataFromKTX(std::span<const uint8_t> bytes) {
    auto header = BytesToStruct<KTXHeader>(bytes);
    if (!header || header->magic1 != 'K' || header->magic2 != 'T' || header->magic3 != 'X') {
        return R::Fail(kKtxHeaderError);
    }
    // Header, key-value block, then the first level's 4-byte image size.
    uint64_t dataStart = uint64_t{68} + header->bytesOfKVData;
    return Locate(bytes, dataStart, GpuTextureFormat::Etc2Rgba8, header->width, header->height, "KTX");
}

R AssetDecoder::GetImageDataFromPVRTC(std::span<const uint8_t> bytes) {
    auto header = BytesToStruct<PVRHeader>(bytes);
    if (!header || (header->version != kPvrVersion && header->version != kPvrVersionSwapped)) {
        return R::Fail(kPvrHeaderError);
    }
    // Widening to 64 bits before adding keeps a huge metadata size from wrapping to a small offset
    // that Locate would accept. With 15 bytes of metadata the pixels start at 67.
    uint64_t dataStart = uint64_t{52} + header->metaDataSize;
    return Locate(bytes, dataStart, GpuTextureFormat::PvrtcRgba4, header->width, header->height, "PVRTC");
}

R AssetDecoder::GetImageDataFromCRN(std::span<const uint8_t> bytes) {
    // The reader moves forward with each call, so the fields must be read in exactly this order,
    // and the discarded reads are needed to reach the ones after them.
    CRNReader reader(bytes);
    uint16_t signature = reader.ReadUInt16();
    (void)reader.ReadUInt16();  // header size
    (void)reader.ReadUInt16();  // header checksum
    uint32_t dataSize = reader.ReadUInt32();
    (void)reader.ReadUInt16();  // data checksum
    uint16_t width = reader.ReadUInt16();
    uint16_t height = reader.ReadUInt16();
    (void)reader.ReadByte();  // levels
    (void)reader.ReadByte();  // faces
    uint8_t format = reader.ReadByte();
    // One check covers all the reads above; none of the values may be used before it.
    if (reader.Failed()) return R::Fail(CRNReader::kEndOfDataError);
    if (signature != kCrnSignature) return R::Fail(kCrnHeaderError);

    GpuTextureFormat gpuFormat;
    if (format == kCrnFormatDxt5) {
        gpuFormat = GpuTextureFormat::Dxt5Crunched;
    } else if (format == kCrnFormatEtc2Rgba8) {
        gpuFormat = GpuTextureFormat::Etc2Rgba8Crunched;
    } else {
        return R::Fail(
            "Failed to parse CRN file because unable to determine texture format: " + std::to_string(format) + "...");
    }
    // The data start is counted back from the end of the buffer: 1000 bytes with a data size of
    // 900 start at 100, and equal sizes start at 0. A larger data size would wrap the subtraction.
    if (dataSize > bytes.size()) {
        return R::Fail("Failed to parse CRN file because its data size is larger than the file...");
    }
    return Locate(bytes, bytes.size() - dataSize, gpuFormat, width, height, "CRN");
}
