/*
 * Drags one ingredient to its cauldron. SetCauldronItem gives it a picture and grab sound,
 * Initialize binds it to its target, and the drag handlers then follow the pointer, snap near the
 * drop position and decide on release. A successful release seats the item, starts the splash,
 * crosses off the cauldron's icon, hides the item and reports through OnCompleted.
 */
#include "minigames/colorkeys/HUDCauldronItemDrag.h"

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "platform/ui/PointerEventData.h"
#include "tasks/TaskSound.h"

void HUDCauldronItemDrag::SetCauldronItem(const CauldronItem& item) {
    cauldronItem = item;
    if (auto* h = highLight.Get()) h->sprite = item.sprite;
    grabSFX = item.grabSFX;
}

void HUDCauldronItemDrag::ResetCauldronItem() {
    cauldronItem.reset();
    slot.Reset();
    numberSequenceSlot.Reset();
    OnCompleted = nullptr;
    isCompleted = false;
    SetShown(sideKey, false);
}

void HUDCauldronItemDrag::Initialize(HUDColorKeysSlot* target, std::function<void()> onCompleted) {
    OnCompleted = std::move(onCompleted);
    isCompleted = false;
    // A target that is not a cauldron leaves slot empty; the item can then still be dragged, but a
    // release never completes it.
    slot = engine::Ref<HUDCauldronSlot>(dynamic_cast<HUDCauldronSlot*>(target));
    numberSequenceSlot = engine::Ref<HUDColorKeysSlot>(target);
    SetShown(sideKey, true);
}

void HUDCauldronItemDrag::OnBeginDrag(ui::PointerEventData&) {
    if (isCompleted) return;
    ScaleTo(1.2f);
    TaskSound::Play(grabSFX);
    if (auto* s = slot.Get()) {
        const engine::Vector3 at = s->GetDropPosition();
        // Converted once per grab into the container's coordinates, the same ones the pointer is
        // compared in.
        slotPos = ToContainer({at.x, at.y});
    }
}

void HUDCauldronItemDrag::OnDrag(ui::PointerEventData& e) {
    if (isCompleted) return;
    const engine::Vector2 p = ClampedLocalPointer(e.position);
    HUDCauldronSlot* s = slot.Get();
    // Distance alone decides the snap here; the id is checked on release.
    if (s && (slotPos - p).SqrMagnitude() <= minSnapDistance) {
        engine::Vector3 at = s->GetDropPosition();
        at.z = 0;
        GetTransform().SetPosition(at);
    } else {
        GetTransform().SetPosition(FromContainer(p));
    }
}

void HUDCauldronItemDrag::OnEndDrag(ui::PointerEventData& e) {
    if (isCompleted) return;
    ScaleTo(1);
    // Measured afresh from the release point instead of relying on the last drag event. With a
    // limit of 6000, a release 70 units away counts (4900) and one 80 away does not (6400); the
    // item then stays where it was let go.
    const engine::Vector2 p = ClampedLocalPointer(e.position);
    HUDCauldronSlot* s = slot.Get();
    if (!s || (p - slotPos).SqrMagnitude() > minSnapDistance || id != s->GetId()) return;
    SeatIn(*s,
           dropSFXs.empty()
               ? std::string()
               : dropSFXs[static_cast<size_t>(GetEngine().GetRandom().Range(0, static_cast<int>(dropSFXs.size())))]);
    s->UnlockGroove();
    if (cauldronItem) s->SetSlotItemCompleted(cauldronItem->id);
    // Set before the hooks, so that both see the item as completed.
    isCompleted = true;
    OnConnectionCompleted();
    if (OnCompleted) OnCompleted();
}

void HUDCauldronItemDrag::OnConnectionCompleted() { SetShown(sideKey, false); }
