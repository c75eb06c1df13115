/*
 * Turns the bytes of a texture container into a shared, read-only texture in two stages. The
 * container kind picks the AssetDecoder call that yields size, format and a pointer to the pixel
 * data; the format in that result, not the container, then picks the pixel path. ETC2 blocks are
 * copied unexpanded, PVRTC and DXT5 go through their decoders, and other formats fail. An error
 * from either stage is passed on with its own text.
 */
#include "core/assets/textures/TextureContainerDecoder.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/assets/textures/AssetDecoder.h"
#include "core/assets/textures/Bc3Decoder.h"
#include "core/assets/textures/Pvrtc4Decoder.h"

namespace {

using TextureResult = engine::Result<std::shared_ptr<const render::Texture>>;

// ETC2 blocks go to the GPU as they are: only the top level is kept, rows of blocks from the top.
TextureResult Etc2(const AssetImageData& data) {
    const int w = data.width, h = data.height;
    const uint64_t needed = render::Texture::CompressedBytes(render::CompressedFormat::Etc2Rgba8, w, h);
    if (needed == 0)
        return TextureResult::Fail("A " + std::to_string(w) + "x" + std::to_string(h) + " texture cannot be made");
    // dataLength is signed, so a negative value is caught first; the cast would turn it into a
    // huge length that passes.
    if (data.dataLength < 0 || static_cast<uint64_t>(data.dataLength) < needed) {
        return TextureResult::Fail("The ETC2 RGBA8 data holds " + std::to_string(data.dataLength) + " bytes; a " +
                                   std::to_string(w) + "x" + std::to_string(h) + " image needs " +
                                   std::to_string(needed));
    }
    auto texture = std::make_shared<render::Texture>();
    // Copies exactly the bytes of the top level, so anything behind it is dropped and the texture
    // keeps no pointer into the source data.
    texture->SetCompressed(render::CompressedFormat::Etc2Rgba8, w, h,
                           std::vector<uint8_t>(data.dataPointer, data.dataPointer + needed));
    return TextureResult::Ok(std::move(texture));
}

}  // namespace

engine::Result<std::shared_ptr<const render::Texture>> TextureContainerDecoder::Decode(TextureContainer container,
                                                                                       const std::string& body) {
    // A view of body, not a copy; body outlives it because the texture is finished before Decode
    // returns.
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size());
    // This failure stays in place if container holds a value outside the enum, as no case then
    // matches.
    engine::Result<AssetImageData> image = engine::Result<AssetImageData>::Fail("unknown texture container");
    switch (container) {
        case TextureContainer::Dds:
            image = AssetDecoder::GetImageDataFromDDS(bytes);
            break;
        case TextureContainer::Ktx:
            image = AssetDecoder::GetImageDataFromKTX(bytes);
            break;
        case TextureContainer::Pvr:
            image = AssetDecoder::GetImageDataFromPVRTC(bytes);
            break;
        case TextureContainer::Crn:
            image = AssetDecoder::GetImageDataFromCRN(bytes);
            break;
    }
    if (!image) return TextureResult::Fail(image.Error());
    const AssetImageData& data = image.Value();
    if (data.format == GpuTextureFormat::Etc2Rgba8) return Etc2(data);
    if (data.format == GpuTextureFormat::PvrtcRgba4) {
        auto texture =
            Pvrtc4Decoder::Decode(data.dataPointer, static_cast<std::size_t>(data.dataLength), data.width, data.height);
        if (!texture) return TextureResult::Fail(texture.Error());
        return TextureResult::Ok(std::make_shared<const render::Texture>(std::move(texture).Value()));
    }
    // What remains must be DXT5; the error names the format actually found.
    if (data.format != GpuTextureFormat::Dxt5) {
        return TextureResult::Fail(std::string("Textures in ") + GpuTextureFormatName(data.format) +
                                   " form cannot be shown by this renderer");
    }
    auto texture =
        Bc3Decoder::Decode(data.dataPointer, static_cast<std::size_t>(data.dataLength), data.width, data.height);
    if (!texture) return TextureResult::Fail(texture.Error());
    return TextureResult::Ok(std::make_shared<const render::Texture>(std::move(texture).Value()));
}
