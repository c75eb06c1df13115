#pragma once

// Builds a texture from a downloaded texture container: reads its header, then expands DXT5 and
// PVRTC 4 bpp pixel data, or keeps ETC2 RGBA8 data as it is for the GPU to decode. Crunched data
// is refused.

#include <memory>
#include <string>

#include "core/assets/textures/TextureContainer.h"
#include "platform/engine/Result.h"
#include "platform/render/Texture.h"

class TextureContainerDecoder {
public:
    TextureContainerDecoder() = delete;

    static engine::Result<std::shared_ptr<const render::Texture>> Decode(TextureContainer container,
                                                                         const std::string& body);
};
