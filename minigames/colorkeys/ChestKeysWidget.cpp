/*
 * Extends the colour key game with a second stage. Finished keys are counted in
 * CheckVictoryCondition, and the last one opens the chest and frees the garlic instead of ending
 * the task. The garlic tells the widget through OnSnap when it enters or leaves the vampire's
 * reach, which swaps the vampire's sprite, and through OnCompleted when it is dropped there, which
 * completes the task. The key, lock and garlic classes below override the base pieces for this.
 */
#include "minigames/colorkeys/ChestKeysWidget.h"

#include "core/HapticsService.h"
#include "platform/ui/PointerEventData.h"
#include "tasks/TaskSound.h"
#include "tasks/pieces/UIOutline.h"

void ChestKeysWidget::OnSetup() {
    ColorKeysTaskWidget::OnSetup();
    // Garlic and vampire get the same pair, since OnEndDrag compares their ids. With three keys
    // the id is 3, one past the key indexes 0 to 2.
    const KeysIdColorPair pair{static_cast<int>(keys.size()), {0, 0, 0, 0}};
    HUDChestGarlic* g = garlic.Get();
    HUDChestVampire* v = vampireSlot.Get();
    if (!g || !v) return;
    g->Initialize(v, [this] { OnGarlicCompleted(); });
    g->SetMinSnapDistance(minSnapDistanceFactor);
    g->SetIdAndColor(pair);
    g->OnSnap = [this](bool snapping) { OnGarlicSnap(snapping); };
    v->SetIdAndColor(pair);
}

void ChestKeysWidget::OnOpen() {
    ColorKeysTaskWidget::OnOpen();
    if (auto* g = garlic.Get()) {
        if (auto* c = content.Get()) g->SetParent(&c->GetTransform());
        // Takes away the right to drag, so the garlic stays put until OpenChest grants it again.
        g->ResetGarlic();
    }
    currentState = ChestKeysState::Closed;
    UpdateView();
}

void ChestKeysWidget::UpdateView() {
    if (stateToChests.empty()) return;
    // Walks the states by number from 0, so the map needs entries for consecutive states. All
    // looks go off first, then the current one goes on.
    for (int s = 0; s < static_cast<int>(stateToChests.size()); ++s) {
        auto it = stateToChests.find(static_cast<ChestKeysState>(s));
        if (it != stateToChests.end())
            if (auto* look = it->second.Get()) look->SetActive(false);
    }
    auto it = stateToChests.find(currentState);
    if (it != stateToChests.end())
        if (auto* look = it->second.Get()) look->SetActive(true);
}

void ChestKeysWidget::CheckVictoryCondition() {
    ++dragsCompleted;
    // The last key plays the chest's opening sound from OpenChest; the earlier ones play the step
    // sound.
    if (dragsCompleted == maxValue) {
        OpenChest();
        return;
    }
    TaskSound::Play(stepSFX);
}

void ChestKeysWidget::OpenChest() {
    currentState = ChestKeysState::Open;
    // Puts the normal vampire back, in case an earlier round ended with the scared one.
    OnGarlicSnap(false);
    if (auto* g = garlic.Get()) g->SetCanDrag(true);
    UpdateView();
    TaskSound::Play(openChestSFX);
}

void ChestKeysWidget::OnGarlicSnap(bool isSnapping) {
    if (auto* v = vampireImage.Get()) v->sprite = isSnapping ? scaredVampire : normalVampire;
}

void ChestKeysWidget::OnGarlicCompleted() {
    currentState = ChestKeysState::Completed;
    UpdateView();
    CompletedTask();
}

void ChestKeysWidget::OnDestroy() {
    if (auto* g = garlic.Get()) {
        // Both callbacks hold a pointer to this widget, so they are dropped before it goes away.
        g->OnCompleted = nullptr;
        g->OnSnap = nullptr;
    }
    ColorKeysTaskWidget::OnDestroy();
}

void HUDChestKey::Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted) {
    HUDColorKeysKey::Initialize(slot, std::move(onCompleted));
    if (auto* f = frontKeyImage.Get()) f->SetMaterial(highLightMaterial);
    highLightMaterial->SetColor(BORDER_COLOR, color);
    highLightMaterial->SetFloat(BORDER_THICKNESS, 2.25f);
    targetLock = engine::Ref<HUDChestLock>(dynamic_cast<HUDChestLock*>(slot));
}

void HUDChestKey::OnDrag(ui::PointerEventData& e) {
    // Once the key is in, a late drag event must not switch the lock back to its padlock.
    if (isCompleted) return;
    HUDColorKeysKey::OnDrag(e);
    if (auto* lock = targetLock.Get()) lock->SwitchLockObjects(!isInsideSlot);
}

void HUDChestLock::ResetSlot() {
    // Each lock tints a clone of its own, as the reference is shared and colouring it would colour
    // every lock. The clone is made on the first reset and reused afterwards.
    if (!outlineClone)
        outlineClone = uiOutlineMaterialReference ? std::make_shared<render::Material>(*uiOutlineMaterialReference)
                                                  : UIOutline::NewMaterial();
    SwitchLockObjects(true);
    if (auto* k = keyLockRenderer.Get()) k->sprite = keyLockLockedSprite;
    outlineClone->SetColor(HUDChestKey::BORDER_COLOR, color);
    if (auto* l = lockRenderer.Get()) l->SetMaterial(outlineClone);
    if (auto* k = keyLockRenderer.Get()) k->SetMaterial(outlineClone);
}

void HUDChestLock::UnlockGroove() {
    SwitchLockObjects(false);
    if (auto* k = keyLockRenderer.Get()) k->sprite = keyLockUnlockedSprite;
}

void HUDChestLock::SwitchLockObjects(bool locked) {
    if (auto* l = lockObject.Get()) l->SetActive(locked);
    if (auto* k = keyLockObject.Get()) k->SetActive(!locked);
}

// Sets the fields itself without calling the base version. The position read here is the one
// ResetGarlic returns to, so this must run while the garlic is at its starting place.
void HUDChestGarlic::Initialize(HUDColorKeysSlot* slot, std::function<void()> onCompleted) {
    highLightMaterial = highLightMaterialReference ? std::make_shared<render::Material>(*highLightMaterialReference)
                                                   : UIOutline::NewMaterial();
    rectTransform = engine::Ref<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
    if (auto* rt = rectTransform.Get()) initialPosition = rt->AnchoredPosition();
    isCompleted = false;
    OnCompleted = std::move(onCompleted);
    numberSequenceSlot = engine::Ref<HUDColorKeysSlot>(slot);
    SetShown(sideKey, true);
}

void HUDChestGarlic::SetCanDrag(bool value) {
    canDrag = value;
    if (auto* h = highLight.Get()) h->SetMaterial(value ? highLightMaterial : nullptr);
}

void HUDChestGarlic::ResetGarlic() {
    KillTweens();
    GetTransform().SetLocalScale({1, 1, 1});
    canDrag = false;
    if (auto* h = highLight.Get()) h->SetMaterial(nullptr);
    isCompleted = false;
    isSnapping = false;
    SetShown(sideKey, true);
    if (auto* rt = rectTransform.Get()) rt->SetAnchoredPosition(initialPosition);
}

void HUDChestGarlic::OnBeginDrag(ui::PointerEventData& e) {
    if (canDrag) HUDColorKeysKey::OnBeginDrag(e);
}

void HUDChestGarlic::OnDrag(ui::PointerEventData& e) {
    if (isCompleted || !canDrag) return;
    const engine::Vector2 p = ClampedLocalPointer(e.position);
    HUDColorKeysSlot* slot = numberSequenceSlot.Get();
    // The distance is squared, so minSnapDistance is in squared units: a stored 900 means a reach
    // of 30. The isSnapping flag makes OnSnap fire on entering and leaving, not on every drag
    // event.
    if (slot && (slotPos - p).SqrMagnitude() <= minSnapDistance) {
        GetTransform().SetPosition(slot->GetTransform().Position());
        if (!isSnapping) {
            isSnapping = true;
            if (OnSnap) OnSnap(true);
        }
    } else {
        GetTransform().SetPosition(FromContainer(p));
        if (isSnapping) {
            isSnapping = false;
            if (OnSnap) OnSnap(false);
        }
    }
}

void HUDChestGarlic::OnEndDrag(ui::PointerEventData& e) {
    if (isCompleted || !canDrag) return;
    ScaleTo(1);
    const engine::Vector2 p = ClampedLocalPointer(e.position);
    HUDColorKeysSlot* slot = numberSequenceSlot.Get();
    // A drop out of reach or on a slot with another id ends here, and the garlic stays where the
    // last drag left it, ready to be picked up again.
    if (!slot || (p - slotPos).SqrMagnitude() > minSnapDistance || id != slot->GetId()) return;
    SeatIn(*slot, INSERT_SFX);
    slot->UnlockGroove();
    // Set before the callbacks, so further drag events are already ignored when the task
    // completes.
    isCompleted = true;
    OnConnectionCompleted();
    if (OnCompleted) OnCompleted();
}
