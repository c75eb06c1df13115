/*
 * Switches a cauldron between its brewing and anomalous states. A round starts with ResetSlot,
 * which empties the ingredient list, so ingredients are added after it and then shown by Render.
 * Arriving ingredients trigger the splash and a cross, and SetAnomalous arms the tap that
 * OnPointerUp reports.
 */
#include "minigames/colorkeys/HUDCauldronSlot.h"

#include "tasks/TaskSound.h"

void HUDCauldronSlot::ResetSlot() {
    isAnomalous = false;
    SetCauldronLook(false);
    if (auto* s = splashVFX.Get()) s->SetActive(false);
    cauldronItems.clear();
    for (auto& i : cauldromSlotItems)
        if (auto* item = i.Get()) item->ResetView();
}

void HUDCauldronSlot::UnlockGroove() {
    if (auto* s = splashVFX.Get()) {
        // Switching off first makes the object active anew, so a second ingredient sets off the
        // splash even if it is still active from the first.
        s->SetActive(false);
        s->SetActive(true);
    }
}

engine::Vector3 HUDCauldronSlot::GetDropPosition() const {
    if (auto* d = dropPositionRectTransform.Get()) return d->GetTransform().Position();
    // Without a drop point, ingredients fall to the cauldron's own position.
    return GetTransform().Position();
}

void HUDCauldronSlot::Render() {
    SetCauldronLook(isAnomalous);
    if (isAnomalous) {
        for (auto& i : cauldromSlotItems)
            if (auto* item = i.Get()) item->ResetView();
        return;
    }
    // Icons beyond the ingredients dealt here stay hidden.
    for (size_t i = 0; i < cauldromSlotItems.size() && i < cauldronItems.size(); ++i)
        if (auto* item = cauldromSlotItems[i].Get()) item->Initialize(cauldronItems[i]);
}

void HUDCauldronSlot::SetCauldronLook(bool anomalous) {
    if (auto* a = cauldronAnomalous.Get()) a->SetActive(anomalous);
    if (auto* n = cauldronNormal.Get()) n->SetActive(!anomalous);
}

void HUDCauldronSlot::SetAnomalous() {
    isAnomalous = true;
    Render();
}

void HUDCauldronSlot::SetSlotItemCompleted(int itemId) {
    // Each icon with this id is crossed; an icon that has had no ingredient answers -1.
    for (auto& i : cauldromSlotItems)
        if (auto* item = i.Get(); item && item->GetId() == itemId) item->SetCompleted();
}

void HUDCauldronSlot::OnPointerUp(ui::PointerEventData&) {
    if (!isAnomalous) return;
    // Cleared before the callback, so one anomaly reports one tap. The look is not changed here.
    isAnomalous = false;
    if (OnAnomalousClicked) OnAnomalousClicked();
    TaskSound::Play(anomalySelectedSFX);
}
