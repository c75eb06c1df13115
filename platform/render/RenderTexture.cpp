/*
 * A render texture's pixels live in a shared Texture, allocated here at full size.
 */
#include "platform/render/RenderTexture.h"

namespace render {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : texture_(std::make_shared<Texture>(width, height)), depthBits_(depthBits), name_(std::move(name)) {}

}  // namespace render
