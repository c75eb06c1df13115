#pragma once

#include <memory>

#include "platform/engine/Vector2.h"
#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace ui {

// A sprite (or, without one, a solid rectangle of its colour) stretched over its rect.
// Filled images show only part of it: horizontally, vertically or radially (Radial90 and
// Radial180 are drawn as Radial360). The material's shader values change the look: outline,
// highlight, a fill by "_CompletionValue"/"_FillAmount" (along the fill method), static, dissolve,
// alpha and tint (render::MaterialLook).
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1. Radial360: Bottom 0, Right 1,
    // Top 2, Left 3.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::shared_ptr<render::Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // A hit needs the sprite's alpha at the point to reach this (0 accepts every point).
    float alphaHitTestMinimumThreshold = 0;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

    // The sprite's pixel size (0 without sprite).
    engine::Vector2 PreferredSize() const;
    void SetNativeSize();
    // Layout sizes: the sprite's size (unset without a sprite).
    float PreferredWidth() const override { return sprite ? PreferredSize().x : -1; }
    float PreferredHeight() const override { return sprite ? PreferredSize().y : -1; }

    bool IsRaycastLocationValid(engine::Vector2 localPoint) const override;
    void Draw(UIDrawContext& ctx) override;

private:
    render::FillMask::Method FillMaskMethod() const;

    float fillAmount_ = 1;
};

}  // namespace ui
