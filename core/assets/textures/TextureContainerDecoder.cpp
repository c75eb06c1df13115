#include "core/assets/textures/TextureContainerDecoder.h"

#include <cstdint>
#include <span>

#include "core/assets/textures/AssetDecoder.h"
#include "core/assets/textures/Bc3Decoder.h"

engine::Result<std::shared_ptr<const render::Texture>> TextureContainerDecoder::Decode(
    AssetManager::TextureContainer container, const std::string& body) {
  using R = engine::Result<std::shared_ptr<const render::Texture>>;
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(body.data()), body.size());
  engine::Result<AssetImageData> image = engine::Result<AssetImageData>::Fail("unknown texture container");
  switch (container) {
    case AssetManager::TextureContainer::Dds: image = AssetDecoder::GetImageDataFromDDS(bytes); break;
    case AssetManager::TextureContainer::Ktx: image = AssetDecoder::GetImageDataFromKTX(bytes); break;
    case AssetManager::TextureContainer::Pvr: image = AssetDecoder::GetImageDataFromPVRTC(bytes); break;
    case AssetManager::TextureContainer::Crn: image = AssetDecoder::GetImageDataFromCRN(bytes); break;
  }
  if (!image) return R::Fail(image.Error());
  const AssetImageData& data = image.Value();
  if (data.format != GpuTextureFormat::Dxt5) {
    return R::Fail(std::string("Textures in ") + GpuTextureFormatName(data.format) +
                   " form cannot be shown by this renderer");
  }
  auto texture = Bc3Decoder::Decode(data.dataPointer, static_cast<std::size_t>(data.dataLength), data.width,
                                    data.height);
  if (!texture) return R::Fail(texture.Error());
  return R::Ok(std::make_shared<const render::Texture>(std::move(texture).Value()));
}
