/*
 * Tracks the pointer in the area's local coordinates and raises onCutting on each drag step, when
 * listeners can read the segment's two ends. The origin moves up only in the late update, so
 * several steps within one frame share it.
 */
#include "minigames/pieces/SpiderCuttingArea.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"

void SpiderCuttingArea::ResetCuttingArea() {
    canCut = true;
    hasToReleasePointer = false;
    isBeginningDrag = false;
    isDragging = false;
}

engine::Vector2 SpiderCuttingArea::ToArea(engine::Vector2 screen) const {
    // Without an area the screen point is returned unchanged.
    engine::Vector2 local = screen;
    if (auto* area = cuttingArea.Get())
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, nullptr, &local);
    return local;
}

void SpiderCuttingArea::OnBeginDrag(ui::PointerEventData& e) {
    if (!canCut) return;
    isBeginningDrag = true;
    // Both ends start together, so the first segment doesn't reach back to where the previous drag
    // ended.
    lastCutPosition = currentCutPosition = ToArea(e.position);
}

void SpiderCuttingArea::OnDrag(ui::PointerEventData& e) {
    if (!canCut) return;
    if (isBeginningDrag) {
        isBeginningDrag = false;
        isDragging = true;
    }
    currentCutPosition = ToArea(e.position);
    onCutting.Raise();
}

void SpiderCuttingArea::OnEndDrag(ui::PointerEventData&) {
    if (!canCut) return;
    // Ending a drag lifts the block that CanCut reports, so the next drag can cut again.
    hasToReleasePointer = false;
    isDragging = false;
}
