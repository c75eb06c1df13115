#pragma once
#include "platform/engine/Vector2.h"

namespace ui {
class RectTransform;
}

namespace RectTransformExtensions {
// rect's anchored position plus those of its rect ancestors, walking up from its parent and
// stopping before parentRectToLook (or after the root); zero when either is missing.
engine::Vector2 GetAnchoredPositionInRelationToRect(const ui::RectTransform* rect,
                                                    const ui::RectTransform* parentRectToLook);
// position plus the anchored positions from inmediateParentRect upwards, stopping before
// parentRectToLook; zero when either rect is missing.
engine::Vector2 GetAnchoredPositionInRelationToRect(engine::Vector2 position,
                                                    const ui::RectTransform* inmediateParentRect,
                                                    const ui::RectTransform* parentRectToLook);
}  // namespace RectTransformExtensions
