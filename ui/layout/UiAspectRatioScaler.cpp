/*
 * Takes one factor from the ratio of the parent's rect to the element's own padded rect and
 * applies it on each dimension change. The rects are found at start and looked up again when
 * either reference is empty. A UIComponent on the same object receives the same factor as its
 * target scale.
 */
#include "ui/layout/UiAspectRatioScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "ui/UIComponent.h"

void UiAspectRatioScaler::FindRects() {
    childRect = ui::GetRectTransform(*this);
    parentRect = childRect ? dynamic_cast<ui::RectTransform*>(childRect->Parent()) : nullptr;
}

float UiAspectRatioScaler::ComputeScale() const {
    const ui::RectTransform* parent = parentRect.Get();
    const ui::RectTransform* own = childRect.Get();
    if (!parent || !own) return 1;
    const float wc = own->GetRect().width + padding.x;
    const float hc = own->GetRect().height + padding.y;
    // A collapsed element has no aspect to keep.
    if (!(wc > 0) || !(hc > 0)) return 1;
    // A 200 by 100 element without padding in a 400 by 300 parent gives 2 and 3: Smallest takes 2,
    // Largest 3.
    const float sx = parent->GetRect().width / wc;
    const float sy = parent->GetRect().height / hc;
    switch (fitMode) {
        case FitMode::Smallest:
            return std::min(sx, sy);
        case FitMode::Largest:
            return std::max(sx, sy);
    }
    return 1;
}

void UiAspectRatioScaler::OnRectTransformDimensionsChange() {
    if (!IsAlive()) return;
    if (!parentRect || !childRect) FindRects();
    if (!childRect) return;
    const float s = ComputeScale();
    // An overflowing ratio leaves the previous scale in place.
    if (!std::isfinite(s)) return;
    childRect->SetLocalScale({s, s, 1});
    if (auto* element = GetGameObject().GetComponent<UIComponent>()) element->SetTargetScale(s);
}
