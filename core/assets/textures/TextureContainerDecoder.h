#pragma once

// Builds a texture from a downloaded texture container: reads its header, then expands the
// pixel data when the renderer can show its GPU format (DXT5 today).

#include <memory>
#include <string>

#include "core/assets/AssetManager.h"
#include "platform/engine/Result.h"
#include "platform/render/Texture.h"

class TextureContainerDecoder {
 public:
  TextureContainerDecoder() = delete;

  static engine::Result<std::shared_ptr<const render::Texture>> Decode(AssetManager::TextureContainer container,
                                                                       const std::string& body);
};
