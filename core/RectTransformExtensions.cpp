/*
 * Adds up anchored positions along a chain of parents to express a position relative to a rect
 * higher up. Both overloads share SumUpwards and differ in where the walk starts. Only anchored
 * positions are added; scale and rotation play no part.
 */
#include "core/RectTransformExtensions.h"

#include "platform/ui/RectTransform.h"

namespace RectTransformExtensions {

namespace {
engine::Vector2 SumUpwards(const engine::Transform* from, const ui::RectTransform* stop) {
    engine::Vector2 sum;
    // Transforms that are not rects add nothing, but the walk goes on through them. If stop is not
    // among the ancestors, the sum runs up to the root.
    for (const engine::Transform* t = from; t && t != stop; t = t->Parent())
        if (auto* r = dynamic_cast<const ui::RectTransform*>(t)) sum += r->AnchoredPosition();
    return sum;
}
}  // namespace

engine::Vector2 GetAnchoredPositionInRelationToRect(const ui::RectTransform* rect,
                                                    const ui::RectTransform* parentRectToLook) {
    if (!rect || !parentRectToLook) return {};
    // Starts at the parent because rect's own position is already added.
    return rect->AnchoredPosition() + SumUpwards(rect->Parent(), parentRectToLook);
}

engine::Vector2 GetAnchoredPositionInRelationToRect(engine::Vector2 position,
                                                    const ui::RectTransform* inmediateParentRect,
                                                    const ui::RectTransform* parentRectToLook) {
    if (!inmediateParentRect || !parentRectToLook) return {};
    // Starts at the immediate parent itself, since position is an offset within it.
    return position + SumUpwards(inmediateParentRect, parentRectToLook);
}

}  // namespace RectTransformExtensions
