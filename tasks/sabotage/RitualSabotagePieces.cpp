/*
 * Implements the steps as small state machines switched by the chain's enable, disable and reset
 * calls. The drag and candle steps count successes and raise SubTaskCompleted once the count
 * equals the number of pieces that Init found; the hold step only reports press and release. Init
 * must run first, because the other calls work on the lists and components it stores. Callbacks
 * capture a Ref to the step and look it up when they fire.
 */
#include "tasks/sabotage/RitualSabotagePieces.h"

#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

void HUDDragObjectsToPositionSubtask::Init() {
    if (!draggeables.empty()) return;  // set-up runs once; hidden heads stay in the list
    if (auto* container = objectsContainer.Get())
        for (auto* item : container->GetGameObject().GetComponentsInChildren<HUDDraggeableItem>(false)) {
            item->Initialize();
            draggeables.emplace_back(item);
        }
}

// Adds one release listener per item and stores its id, so a second call without DisableSubTask in
// between would handle each release twice.
void HUDDragObjectsToPositionSubtask::EnableSubTask() {
    engine::Ref<HUDDragObjectsToPositionSubtask> self(this);
    for (auto& ref : draggeables)
        if (auto* item = ref.Get()) {
            const int id = item->AddOnRelease([self](HUDDraggeableItem& i) {
                if (auto* s = self.Get()) s->OnItemRelease(i);
            });
            subscriptions_.emplace_back(ref, id);
            item->SetCanDrag(true);
        }
}

void HUDDragObjectsToPositionSubtask::DisableSubTask() {
    for (auto& [ref, id] : subscriptions_)
        if (auto* item = ref.Get()) item->RemoveOnRelease(id);
    subscriptions_.clear();
    for (auto& ref : draggeables)
        if (auto* item = ref.Get()) item->SetCanDrag(false);
}

void HUDDragObjectsToPositionSubtask::ResetSubTask() {
    draggedCount = 0;
    for (auto& ref : draggeables)
        if (auto* item = ref.Get()) item->ReturnToInitialPosition(false);
}

// Accepts the drop when the item lies within dragTreshold of the target, the limit included: an
// offset of (30, 40) is a distance of 50, which passes a threshold of 60 but not the default of
// 30. A miss sends the item back; without a target the release is ignored here.
void HUDDragObjectsToPositionSubtask::OnItemRelease(HUDDraggeableItem& item) {
    auto* target = targetPosition.Get();
    if (!target) return;
    const float distance = (item.GetTransform().Position() - target->Position()).Magnitude();
    if (distance <= dragTreshold)
        ItemDraggedSuccessful(item);
    else
        item.ReturnToInitialPosition(true);
}

void HUDDragObjectsToPositionSubtask::ItemDraggedSuccessful(HUDDraggeableItem& item) {
    ++draggedCount;
    // A placed item is locked so that it cannot be dropped again and counted twice.
    item.SetCanDrag(false);
    if (draggedCount == static_cast<int>(draggeables.size())) SubTaskCompleted();
}

// Undoes the fade as well as the move: a placed head ends up inactive with alpha 0, so returning
// it to its start alone would leave it invisible.
void HUDRitualHeadDragSubTask::ResetSubTask() {
    HUDDragObjectsToPositionSubtask::ResetSubTask();
    for (auto& ref : draggeables)
        if (auto* item = ref.Get()) {
            item->GetGameObject().SetActive(true);
            if (auto* img = item->GetImage()) img->color.a = 1;
        }
}

void HUDRitualHeadDragSubTask::ItemDraggedSuccessful(HUDDraggeableItem& item) {
    // The base call does the counting, so for the last head SubTaskCompleted is raised before the
    // effects below start.
    HUDDragObjectsToPositionSubtask::ItemDraggedSuccessful(item);
    if (auto* vfx = vfxObject.Get()) {
        // Switching the object off first makes it activate afresh even if it is still active from
        // the previous head.
        vfx->SetActive(false);
        vfx->SetActive(true);
    }
    if (auto* img = item.GetImage()) {
        // The callback fires when the 0.3 second fade ends, so it holds a Ref and looks the head
        // up again at that point.
        engine::Ref<engine::GameObject> head(&item.GetGameObject());
        ui::FadeTo(img, 0.0f, 0.3f)->OnComplete([head] {
            if (auto* h = head.Get()) h->SetActive(false);
        });
    }
    TaskSound::Play(DROP_SFX);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDOneClickTask::Init() {
    image = engine::Ref<ui::Image>(GetGameObject().GetComponent<ui::Image>());
    if (auto* img = image.Get()) img->GetMaterialInstance();
}

// Ignores clicks while canTrigger is false. The flag is not cleared here: OnCandleLighted does
// that through OnClicked, which keeps one candle from counting twice.
void HUDOneClickTask::OnTriggerClick() {
    if (!canTrigger) return;
    TaskSound::Play(clickSFX);
    PlayHaptic(haptics::HapticType::LightImpact);
    if (auto* vfx = clickVFX.Get()) vfx->SetActive(true);
    if (OnClicked) OnClicked(*this);
}

void HUDOneClickTask::SetCanTrigger(bool value) {
    canTrigger = value;
    SetHighlight(value);
}

void HUDOneClickTask::SetHighlight(bool value) {
    if (auto* img = image.Get()) SabotageOutline::Set(&img->GetMaterialInstance(), value, highlightColor);
}

void HUDOneClickTask::ResetClickable() {
    if (auto* vfx = clickVFX.Get()) vfx->SetActive(false);
}

void HUDLightCandlesSabotageSubtask::Init() {
    candles.clear();
    if (auto* container = candlesContainer.Get())
        for (auto* candle : container->GetGameObject().GetComponentsInChildren<HUDOneClickTask>(false)) {
            candle->Init();
            candles.emplace_back(candle);
        }
}

void HUDLightCandlesSabotageSubtask::EnableSubTask() {
    engine::Ref<HUDLightCandlesSabotageSubtask> self(this);
    for (auto& ref : candles)
        if (auto* candle = ref.Get()) {
            candle->SetCanTrigger(true);
            // OnClicked is a single slot, so enabling the step again replaces the handler instead
            // of adding another.
            candle->OnClicked = [self](HUDOneClickTask& c) {
                if (auto* s = self.Get()) s->OnCandleLighted(c);
            };
        }
}

void HUDLightCandlesSabotageSubtask::DisableSubTask() {
    for (auto& ref : candles)
        if (auto* candle = ref.Get()) {
            candle->SetCanTrigger(false);
            candle->OnClicked = nullptr;
        }
}

// Puts the flames out and restarts the count. DisableSubTask leaves the flames alone, so the
// candles stay lit while the next step runs.
void HUDLightCandlesSabotageSubtask::ResetSubTask() {
    candlesLighted = 0;
    for (auto& ref : candles)
        if (auto* candle = ref.Get()) {
            candle->ResetClickable();
            candle->SetCanTrigger(false);
        }
}

void HUDLightCandlesSabotageSubtask::OnCandleLighted(HUDOneClickTask& candle) {
    candle.SetCanTrigger(false);
    ++candlesLighted;
    if (candlesLighted == static_cast<int>(candles.size())) SubTaskCompleted();
}

// Takes the first child of stickParent as the stick and records the parent's anchored position as
// the rest position, which enabling, resetting and releasing restore.
void HUDHoldToSabotageSubtask::Init() {
    auto* parent = stickParent.Get();
    if (!parent) return;
    engine::Transform* stick = parent->ChildCount() > 0 ? parent->GetChild(0) : nullptr;
    stickTransform =
        engine::Ref<ui::RectTransform>(stick ? stick->GetGameObject().GetComponent<ui::RectTransform>() : nullptr);
    image = engine::Ref<ui::Image>(stick ? stick->GetGameObject().GetComponent<ui::Image>() : nullptr);
    // SetHighlight reads Material() and skips a missing one, so the instance is requested here,
    // before the first highlight.
    if (auto* img = image.Get()) img->GetMaterialInstance();
    initialStickPosition = parent->AnchoredPosition();
}

void HUDHoldToSabotageSubtask::Upright() {
    if (auto* parent = stickParent.Get()) parent->SetEulerAngles({0, 0, 0});
    if (auto* stick = stickTransform.Get()) stick->SetEulerAngles({0, 0, 0});
}

void HUDHoldToSabotageSubtask::EnableSubTask() {
    SetCanTrigger(true);
    if (auto* parent = stickParent.Get()) parent->SetAnchoredPosition(initialStickPosition);
    Upright();
}

void HUDHoldToSabotageSubtask::DisableSubTask() { SetCanTrigger(false); }

void HUDHoldToSabotageSubtask::ResetSubTask() {
    Upright();
    if (auto* parent = stickParent.Get()) parent->SetAnchoredPosition(initialStickPosition);
}

void HUDHoldToSabotageSubtask::SetCanTrigger(bool value) {
    canTrigger = value;
    SetHighlight(value);
}

void HUDHoldToSabotageSubtask::SetHighlight(bool value) {
    if (auto* img = image.Get(); img && img->Material())
        SabotageOutline::Set(img->Material().get(), value, highlightColor);
}

void HUDHoldToSabotageSubtask::Raise(bool held) {
    // Iterating over a copy lets a listener change OnHeld during the call without disturbing the
    // loop.
    auto listeners = OnHeld;
    for (auto& l : listeners)
        if (l) l(held);
}

void HUDHoldToSabotageSubtask::OnPointerDown(ui::PointerEventData&) {
    if (!canTrigger) return;
    Raise(true);
    // From here on OnUpdate turns the stick, until OnPointerUp clears the flag.
    hold = true;
    if (!loopSource && !holdSFX.empty()) loopSource = TaskSound::PlayLooping(holdSFX);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void HUDHoldToSabotageSubtask::OnPointerUp(ui::PointerEventData&) {
    if (!canTrigger) return;
    // The stick returns to its rest pose before listeners hear of the release.
    if (auto* parent = stickParent.Get()) parent->SetAnchoredPosition(initialStickPosition);
    Upright();
    hold = false;
    Raise(false);
    TryKillLoopAudio();
}

void HUDHoldToSabotageSubtask::TryKillLoopAudio() { TaskSound::Stop(loopSource); }

// Turning the parent carries the stick round the pivot. The stick's own angles are zeroed
// afterwards, because the parent's turn would otherwise tilt it. Scaling by the frame time keeps
// the speed independent of the frame rate: at 90 degrees per second, a frame of 0.02 seconds adds
// 1.8 degrees.
void HUDHoldToSabotageSubtask::OnUpdate() {
    if (!hold) return;
    if (auto* parent = stickParent.Get()) {
        engine::Vector3 e = parent->EulerAngles();
        e.z += rotateMagnitude * GetEngine().GetTime().DeltaTime();
        parent->SetEulerAngles(e);
    }
    if (auto* stick = stickTransform.Get()) stick->SetEulerAngles({0, 0, 0});
}
