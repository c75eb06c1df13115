#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/Painter.h"

namespace render {

// A full-screen pass run over a camera's image after its renderers, in the order passes were
// added. Without an apply function the pass blends the material's "_Color" over the image with
// alpha "_Color".a times "_Alpha" (1 when unset).
struct PostPass {
    using Apply = std::function<void(Painter& painter, const Material& material)>;
    std::shared_ptr<Material> material;
    Apply apply;
    bool enabled = true;

    void Run(Painter& painter) const;
};

}  // namespace render
