/*
 * Slides one clamp between two anchored positions, killing the tweens on it first so that an older
 * move cannot fight the new one; without a connectionExtent both calls do nothing.
 */
#include "tasks/hold/HUDRocketConnection.h"

#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

void HUDRocketConnection::SetClosed(bool animate) {
    ui::RectTransform* clamp = connectionExtent.Get();
    if (!clamp) return;
    tween::Kill(clamp);
    if (animate)
        ui::AnchorPosTo(clamp, closedPosition, 0.5f);
    else
        clamp->SetAnchoredPosition(closedPosition);
}

void HUDRocketConnection::SetOpen() {
    ui::RectTransform* clamp = connectionExtent.Get();
    if (!clamp) return;
    tween::Kill(clamp);
    ui::AnchorPosTo(clamp, {0, 0}, 0.75f)->SetEase(tween::Ease::OutSine);
}
