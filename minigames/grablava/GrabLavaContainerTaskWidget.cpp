/*
 * Completes the step once the jar is dragged past the edge of a bounds rectangle. Setup finds both
 * pieces by child name and subscribes to the jar's drag, each open puts the jar back and lets it
 * be dragged, and every drag event tests its position.
 */
#include "minigames/grablava/GrabLavaContainerTaskWidget.h"

#include "minigames/pieces/NamedChild.h"
#include "platform/engine/GameObject.h"

void GrabLavaContainerTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    lavaContainer = NamedChild::Component<HUDDraggeableItem>(GetTransform(), "LavaContainer");
    dragBounds = NamedChild::Component<ui::RectTransform>(GetTransform(), "DragBounds");
    if (auto* jar = lavaContainer.Get()) {
        jar->Initialize();
        engine::Ref<GrabLavaContainerTaskWidget> me(this);
        dragListener_ = jar->AddOnDrag([me](HUDDraggeableItem& item) {
            if (auto* w = me.Get()) w->OnDrag(item);
        });
    }
}

void GrabLavaContainerTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    if (auto* jar = lavaContainer.Get()) {
        jar->ReturnToInitialPosition(false);
        jar->ReturnToReleaseScale(false);
        jar->SetCanDrag(true);
    }
}

void GrabLavaContainerTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    if (auto* jar = lavaContainer.Get(); jar && dragListener_ >= 0) jar->RemoveOnDrag(dragListener_);
    dragListener_ = -1;
}

void GrabLavaContainerTaskWidget::OnDrag(HUDDraggeableItem& item) {
    ui::RectTransform* jar = item.GetRectTransform();
    ui::RectTransform* bounds = dragBounds.Get();
    if (!jar || !bounds || !item.GetCanDrag()) return;
    const engine::Vector2 p = jar->AnchoredPosition();
    const engine::Rect r = bounds->GetRect();
    const float w = r.width / 2, h = r.height / 2;
    // The jar's anchored position is tested, not its edges. With bounds of 220 by 260 the limits
    // are 110 and 130, so x = 111 completes.
    if (p.x < -w || p.x > w || p.y < -h || p.y > h) {
        // Turning dragging off first makes the guard above reject later drag events, so one pull
        // completes once.
        item.SetCanDrag(false);
        CompletedTask();
    }
}
