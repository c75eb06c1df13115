#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"

namespace render {

// Base of the world renderers: a sorting order, a shared material (or an own copy) and a
// per-renderer property block laid over it when drawing. The drawing honours "_Color" (tint)
// and "_Alpha" of the merged values.
class Renderer : public engine::Component, public WorldDrawable {
public:
    int sortingOrder = 0;

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); ownMaterial_ = false; }
    // The renderer's own material: a copy of the shared one made on first use.
    Material& GetMaterial();

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    bool HasPropertyBlock() const { return !block_.Empty(); }
    // The material's values with the block's on top.
    PropertyBag EffectiveProperties() const;

    int SortingOrder() const override { return sortingOrder; }
    int CullingLayer() const override;
    engine::Vector3 SortPosition() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // base times "_Color", alpha times "_Alpha".
    engine::Color Tinted(engine::Color base) const;

private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    MaterialPropertyBlock block_;
};

}  // namespace render
