#pragma once
// Keeps the sprites of the top-down scene in front-to-back order: gives its renderers one
// sorting order, by default derived from the object's depth (nearer, smaller z, in front).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace render {
class Renderer;
}

class SortableRenderer : public engine::Component {
public:
    static constexpr int kBaseOrder = 16384;
    static constexpr float kOrdersPerUnit = -5.0f;

    int order = 0;
    bool isAutomatic = true;
    bool isStatic = false;
    float baseOffset = 0;

    // Re-collects the renderers, then applies the order.
    void MarkAsDirty();
    void SetOrder(int value);
    // Every renderer below, inactive ones included, whose object carries no other sorter.
    void RefreshRenderers();
    void UpdateRenderers();
    size_t RendererCount() const;
    // The order for a depth: trunc((z + baseOffset) x -5) + 16384.
    static int OrderForDepth(float z, float baseOffset);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::vector<engine::Ref<render::Renderer>> renderers_;
};
