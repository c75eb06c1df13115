#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Material.h"
#include "platform/ui/UIDrawContext.h"

namespace render {
class Camera;
}

namespace ui {

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas. The colour is multiplied by the material's "_Color"
// when it has one and by the canvas groups' alpha.
class Graphic : public engine::Component {
public:
    engine::Color color = engine::Color::White();
    // Takes part in UI raycasts (pointer events, "pointer over UI").
    bool raycastTarget = true;
    // Multiplies the colour when drawn; set by the control that owns the graphic (state tints).
    engine::Color tint = engine::Color::White();

    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // nullptr: the default UI material.
    const std::shared_ptr<render::Material>& Material() const { return material_; }
    void SetMaterial(std::shared_ptr<render::Material> m) { material_ = std::move(m); }
    // The graphic's own copy of its material, made on first use (outlines, highlights).
    render::Material& GetMaterialInstance();

    RectTransform* GetRectTransform() const;
    // The nearest canvas up the hierarchy.
    Canvas* GetCanvas() const;

    // The draw colour before canvas groups: colour times tint times the material's "_Color".
    engine::Color EffectiveColor() const;

    // Whether a screen point counts as a hit on this graphic (rect test done by the caller);
    // images refine it with their alpha threshold.
    virtual bool IsRaycastLocationValid(engine::Vector2 localPoint) const;
    virtual void Draw(UIDrawContext& ctx) = 0;

    // Draw order index within its canvas, from the last draw or raycast pass.
    int Depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    render::PaintColor PaintColorFor(const UIDrawContext& ctx, engine::Color c) const {
        return {c.r, c.g, c.b, c.a * ctx.alpha};
    }

private:
    std::shared_ptr<render::Material> material_;
    bool ownMaterial_ = false;
    int depth_ = -1;
};

}  // namespace ui
