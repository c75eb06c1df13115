#pragma once
// Puts the sprite at a resource path on an image, when the image exists and the sprite loads;
// a missing picture leaves the image as it was.
#include <string>

#include "platform/ui/Image.h"

namespace shoppicture {

bool Show(ui::Image* image, const std::string& path);

}  // namespace shoppicture
