/*
 * Forwards size changes to onResized, looking the transform up again if a change arrives while the
 * ref is empty.
 */
#include "ui/layout/RectTransformChildReference.h"

void RectTransformChildReference::OnCreate() { rectTransform = ui::GetRectTransform(*this); }

void RectTransformChildReference::OnRectTransformDimensionsChange() {
    if (!IsAlive()) return;
    if (!rectTransform) rectTransform = ui::GetRectTransform(*this);
    if (onResized && rectTransform) onResized(rectTransform.Get());
}
