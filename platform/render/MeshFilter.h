#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace render {

// The mesh a mesh renderer on the same object draws; several filters may share one mesh.
class MeshFilter : public engine::Component {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace render
