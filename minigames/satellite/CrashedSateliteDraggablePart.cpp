#include "minigames/satellite/CrashedSateliteDraggablePart.h"

#include "minigames/satellite/SatelliteFade.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

void CrashedSateliteDraggablePart::OnInitialize() {
    HUDConstrainedDraggable::OnInitialize();
    if (auto* fader = GetGameObject().GetComponent<GraphicFader>()) {
        fader->Initialize();
        fadeComponent = engine::Ref<GraphicFader>(fader);
    }
}

void CrashedSateliteDraggablePart::OnPointerDownEvent(ui::PointerEventData& e) {
    HUDConstrainedDraggable::OnPointerDownEvent(e);
    auto* rt = GetRectTransform();
    if (!dragStartSFX.empty() && rt && rt->AnchoredPosition().y == initialAnchoredPosition.y)
        TaskSound::Play(kSoundFolder + dragStartSFX);
}

void CrashedSateliteDraggablePart::SnapPositionReached() {
    SnapToSnapPosition();
    HUDConstrainedDraggable::SnapPositionReached();
}

void CrashedSateliteDraggablePart::ResetDraggeableItem() {
    HUDConstrainedDraggable::ResetDraggeableItem();
    GetGameObject().SetActive(true);
    if (auto* fader = fadeComponent.Get()) {
        fader->TryKillImageFade();
        if (fader->graficReference.Get()) fader->graficReference->SetAlpha(1);
    } else if (auto* image = GetImage()) {
        image->SetAlpha(1);
    }
}

void CrashedSateliteDraggablePart::FadeOut() {
    auto* fader = fadeComponent.Get();
    if (!fader) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Ref<CrashedSateliteDraggablePart> self(this);
    SatelliteFade::FadeOut(*fader, [self] {
        if (auto* p = self.Get()) p->GetGameObject().SetActive(false);
    });
}
