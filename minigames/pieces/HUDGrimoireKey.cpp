/*
 * Places the key under the pointer in its container's local space and tells listeners about it.
 * OnSetup must run before dragging or ResetKey, because it finds the rectangle and records the
 * pose that ResetKey restores. SetCanDrag(false) silences both drag handlers until it is set again
 * or the key is reset.
 */
#include "minigames/pieces/HUDGrimoireKey.h"

#include <algorithm>

#include "minigames/pieces/ImageFadeOut.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransformUtility.h"
#include "tasks/TaskSound.h"

void HUDGrimoireKey::OnSetup() {
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* rt = rectTransform.Get()) {
        initialPosition = rt->AnchoredPosition();
        initialRotiation = rt->Rotation();
    }
}

void HUDGrimoireKey::ResetKey() {
    if (auto* rt = rectTransform.Get()) {
        rt->SetAnchoredPosition(initialPosition);
        rt->SetRotation(initialRotiation);
    }
    // Undoes what a fade did to the picture, so the key is visible again.
    if (auto* image = keyRenderer.Get()) image->SetAlpha(1);
    canDrag = true;
}

void HUDGrimoireKey::FadeOut() { ImageFadeOut::Start(fadeOutTween, keyRenderer.Get()); }

void HUDGrimoireKey::TryKillFadeOut() { ImageFadeOut::Complete(fadeOutTween); }

engine::Vector2 HUDGrimoireKey::GetMousePositionRelativeToContainer() const {
    // Without a container the result stays at the origin.
    engine::Vector2 local{0, 0};
    if (auto* container = draggContainer.Get())
        ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *container, input::Input::Current().MousePosition(), nullptr, &local);
    return local;
}

void HUDGrimoireKey::ClampPosition() {
    ui::RectTransform* rt = rectTransform.Get();
    ui::RectTransform* container = draggContainer.Get();
    if (!rt || !container) return;
    const engine::Rect r = container->GetRect();
    engine::Vector2 p = rt->AnchoredPosition();
    // Limits are measured from the container's centre: a width of 400 allows x from -200 to 200.
    // They hold the key's anchored point, not its edges, so part of the picture can reach past the
    // border.
    p.x = std::clamp(p.x, -r.width / 2, r.width / 2);
    p.y = std::clamp(p.y, -r.height / 2, r.height / 2);
    rt->SetAnchoredPosition(p);
}

void HUDGrimoireKey::OnBeginDrag(ui::PointerEventData&) {
    if (!canDrag) return;
    onBeginDrag.Raise(this);
    TaskSound::Play(PICK_KEY_SFX);
}

void HUDGrimoireKey::OnDrag(ui::PointerEventData&) {
    if (!canDrag) return;
    const engine::Vector2 p = GetMousePositionRelativeToContainer();
    if (auto* rt = rectTransform.Get()) {
        rt->SetAnchoredPosition(p);
        ClampPosition();
    }
    // Raised after the clamp, so listeners read the position the key really has.
    onDragging.Raise(this);
}
