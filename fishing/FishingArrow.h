#pragma once
// The fold and dropdown arrows of the fishing screens: the packaged arrow picture, pointing down
// at rest (the screens rotate it).
#include "platform/ui/Image.h"

namespace fishingarrow {

inline constexpr const char* kPicture = "Textures/HUD/ArrowDown";

// Puts the arrow picture on the image when it is packaged; the image keeps its look otherwise.
void Show(ui::Image& image);

}  // namespace fishingarrow
