#pragma once
// The decoded picture of an image request (not JSON).
#include <memory>

#include "platform/render/Texture.h"

struct ApiTextureResponse {
    std::shared_ptr<render::Texture> cover_image;
};
