/*
 * Works out the min, preferred and flexible size of an object on an axis (0 is width, otherwise
 * height) by polling its active ILayoutElement components. Each size is resolved separately, so
 * min and preferred may come from different components. Nothing is cached between calls.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ui {

namespace {

float Combined(const RectTransform& rt, float (ILayoutElement::*get)() const, float fallback) {
    float value = fallback;
    int priority = -1000000;
    for (ILayoutElement* e : rt.GetGameObject().GetComponents<ILayoutElement>()) {
        if (auto* c = dynamic_cast<engine::Component*>(e); c && !c->IsActiveAndEnabled()) continue;
        float v = (e->*get)();
        // Skipped before priorities are compared, so an unset size on a high-priority element does
        // not hide a lower one's.
        if (v < 0) continue;
        int p = e->LayoutPriority();
        // Priority beats size, and size only breaks ties: 50 and 80 at priority 0 give 80, but 30
        // at priority 1 beats both.
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
    return axis == 0 ? Combined(rt, &ILayoutElement::MinWidth, 0) : Combined(rt, &ILayoutElement::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
    float pref = axis == 0 ? Combined(rt, &ILayoutElement::PreferredWidth, 0)
                           : Combined(rt, &ILayoutElement::PreferredHeight, 0);
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
    return axis == 0 ? Combined(rt, &ILayoutElement::FlexibleWidth, 0)
                     : Combined(rt, &ILayoutElement::FlexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
    for (auto* e : rt.GetGameObject().GetComponents<LayoutElement>())
        if (e->Enabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace ui
