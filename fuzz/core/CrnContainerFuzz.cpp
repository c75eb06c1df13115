// Downloaded CRN texture files through the header reader and the texture decoder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/assets/textures/AssetDecoder.h"
#include "core/assets/textures/TextureContainerDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    auto image = AssetDecoder::GetImageDataFromCRN(bytes);
    if (image) {
        const AssetImageData& d = image.Value();
        // The pixel data must lie inside the buffer and run to its end.
        if (d.dataPointer < data || d.dataLength < 0 || d.dataPointer + d.dataLength != data + size) __builtin_trap();
        if (d.width < 0 || d.height < 0) __builtin_trap();
    }
    (void)TextureContainerDecoder::Decode(TextureContainer::Crn,
                                          std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
