#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/ScreenProjector.h"
#include "platform/render/ShadingModel.h"

namespace render {

// Base of the world renderers: a sorting order, a shared material (or an own copy) and a
// per-renderer property block laid over it when drawing. The drawing honours "_Color" (tint)
// and "_Alpha" of the merged values.
class Renderer : public engine::Component, public WorldDrawable {
public:
    int sortingOrder = 0;

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownMaterial_ = false;
        materialReplaced_ = true;
    }
    // The renderer's own material: a copy of the shared one made on first use.
    Material& GetMaterial();

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) {
        if (!(block_ == block)) block_ = block;
    }
    // The block changed in place (what a get, change and set does, without the copies).
    MaterialPropertyBlock& PropertyBlock() { return block_; }
    bool HasPropertyBlock() const { return !block_.Empty(); }
    // The material's values with the block's on top.
    PropertyBag EffectiveProperties() const;
    // The same values read in place (valid while the material and block stay unchanged).
    LayeredProperties Properties() const { return {material_.get(), &block_}; }

    // World-space box of what it draws; a point at its position by default.
    virtual Bounds WorldBounds() const;

    // The colour `base` is drawn in: tinted, then shaded as the engine's shading model (InstalledShading) makes
    // of the merged values; unshaded while none is installed.
    engine::Color Shaded(engine::Color base) const;

    int SortingOrder() const override { return sortingOrder; }
    int CullingLayer() const override;
    engine::Vector3 SortPosition() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // base times "_Color", alpha times "_Alpha".
    engine::Color Tinted(engine::Color base) const;
    // Grows whenever what Properties() reads may have changed (the material replaced, its values or
    // the block's), so a drawer can keep values it derived from them.
    uint64_t PropertiesStamp() const;
    // Fills the screen box (or the ellipse inside it) in the shaded colour, with the shading's ring
    // around it when that is wider than 0, an outline of "_OutlineWidth" (2000 pixels a unit) in
    // "_OutlineColor" outside that, and the fill blended toward "_HighlightColor" by
    // "_HighlightIntensity". The fill itself takes what the shading model makes of the global values.
    void DrawStandIn(Painter& painter, float x0, float y0, float x1, float y1, engine::Color base, bool box,
                     const PropertyBag* globals = nullptr) const;
    // The local box through the transform: its world bounds, and the screen rectangle around
    // its eight corners.
    static Bounds TransformBounds(const engine::Transform& t, const Bounds& local);
    static void ScreenBox(const ScreenProjector& view, const engine::Transform& t, const Bounds& local, float& x0,
                          float& y0, float& x1, float& y1);

private:
    // The merged values the tint, shading and stand-in read, looked up once per change.
    struct Look {
        engine::Color tint;
        float alpha = 1;
        Shading shading;
        float outline = 0, highlight = 0;
        engine::Color outlineColor, highlightColor;
    };
    const Look& CurrentLook() const;
    static engine::Color TintedBy(const Look& l, engine::Color base);
    static engine::Color ShadedBy(const Look& l, engine::Color base);
    // What the shading model makes of the global values for a stand-in's fill, kept per version of
    // the global values and of the model.
    const PaintEffect& StandInShade(const PropertyBag& globals) const;
    const InstalledShading& Shadings() const;

    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    MaterialPropertyBlock block_;

    mutable bool materialReplaced_ = true;
    mutable uint64_t seenMaterialVersion_ = 0, seenBlockVersion_ = 0, stamp_ = 0;
    mutable const InstalledShading* shadings_ = nullptr;
    mutable uint64_t lookStamp_ = 0, lookShading_ = 0;
    mutable Look look_;
    mutable const PropertyBag* shadeGlobals_ = nullptr;
    mutable uint64_t shadeVersion_ = 0, shadeShading_ = 0;
    mutable PaintEffect shade_;
};

}  // namespace render
