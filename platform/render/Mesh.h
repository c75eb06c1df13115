#pragma once

#include <string>

#include "platform/render/Bounds.h"

namespace render {

// What the stand-in renderers know of a mesh: its name, its local bounds and how many blend
// shapes it has.
class Mesh {
public:
    std::string name;
    Bounds bounds{{0, 0, 0}, {1, 1, 1}};
    int blendShapeCount = 0;
};

}  // namespace render
