#pragma once
// Lights of a panel: collects its child renderers and a property block, and changes nothing.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

namespace render {
class Renderer;
}

class LedPattern : public engine::Component {
public:
    std::vector<engine::Ref<render::Renderer>> ledRenderers;
    std::unique_ptr<render::MaterialPropertyBlock> propertyBlock;

    void AddLedOffset() {}

protected:
    void OnCreate() override;
};
