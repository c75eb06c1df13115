#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/render/Bounds.h"

namespace render {

// What the stand-in renderers know of a mesh: its name, its local bounds and how many blend
// shapes it has; a mesh built at run time also has vertices and triangles (three indices each).
class Mesh {
public:
    std::string name;
    Bounds bounds{{0, 0, 0}, {1, 1, 1}};
    int blendShapeCount = 0;
    std::vector<engine::Vector3> vertices;
    std::vector<int32_t> triangles;

    void Clear() {
        vertices.clear();
        triangles.clear();
    }
};

}  // namespace render
