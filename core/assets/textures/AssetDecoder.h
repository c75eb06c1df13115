#pragma once

// Reads the headers of compressed-texture files (DDS, KTX 1, PVR 3, CRN) held in memory and
// tells where the pixel data lies, its size and its GPU format. No pixel is decoded or copied:
// the result points into the given bytes. Each container kind stands for one GPU format; only
// CRN names its own. Every offset and size is checked against the buffer.
//
//   auto image = AssetDecoder::GetImageDataFromKTX(bytes);
//   if (!image) Logger::Warning("{0}", image.Error());

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "core/assets/textures/AssetImageData.h"
#include "platform/engine/Result.h"

class AssetDecoder {
public:
    AssetDecoder() = delete;

    static constexpr const char* kDdsHeaderError = "Failed to parse DDS file because header was invalid...";
    static constexpr const char* kKtxHeaderError = "Failed to parse KTX file because header was invalid...";
    static constexpr const char* kPvrHeaderError = "Failed to parse PVRTC file because header was invalid...";
    static constexpr const char* kCrnHeaderError = "Failed to parse CRN file because header was invalid...";

    static engine::Result<AssetImageData> GetImageDataFromDDS(std::span<const uint8_t> bytes);
    static engine::Result<AssetImageData> GetImageDataFromKTX(std::span<const uint8_t> bytes);
    static engine::Result<AssetImageData> GetImageDataFromPVRTC(std::span<const uint8_t> bytes);
    static engine::Result<AssetImageData> GetImageDataFromCRN(std::span<const uint8_t> bytes);

    // The first sizeof(T) bytes as a header record, fields in declaration order, little-endian;
    // nothing when the buffer is shorter.
    template <class T>
    static std::optional<T> BytesToStruct(std::span<const uint8_t> bytes) {
        static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>,
                      "header records are packed plain fields");
        static_assert(std::endian::native == std::endian::little, "header records are little-endian");
        if (bytes.size() < sizeof(T)) return std::nullopt;
        T value;
        std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }
};
