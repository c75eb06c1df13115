/*
 * Spreads the children evenly in child order: with startAngle 0, four of them land at 0, 90, 180
 * and 270 degrees. Both layout passes do the same placement.
 */
#include "ui/radial/RadialLayoutGroup.h"

#include <cmath>
#include <numbers>

#include "platform/ui/RectTransform.h"

void RadialLayoutGroup::Place() {
    const auto children = Children();
    if (children.empty()) return;
    const float sector = 360.0f / static_cast<float>(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const float rad = (startAngle + sector * static_cast<float>(i)) * std::numbers::pi_v<float> / 180.0f;
        children[i]->SetAnchoredPosition({std::cos(rad) * distance, std::sin(rad) * distance});
    }
}
