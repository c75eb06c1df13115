/*
 * Runs the lava step as a state machine on currentState: placing, scanning, picking. The jar's
 * events unlock the fill and scan buttons in turn, and the scan press stamps the start of a wait
 * in the shared task state. OnUpdate polls that wait, and when it runs out OnScanFinished offers
 * the select button, whose press starts the MoveOut tween that completes the task. OnOpen rebuilds
 * the view from currentState, so a widget closed during the scan picks up where the wait now
 * stands.
 */
#include "minigames/lava/FillLavaContainerTaskWidget.h"

#include <cmath>

#include "core/CompositeFormat.h"
#include "core/Countdown.h"
#include "core/HapticsService.h"
#include "minigames/pieces/NamedChild.h"
#include "core/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UITweens.h"
#include "tasks/TaskSound.h"

namespace {

void ShowLavaPart(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (auto* o = g.Get()) o->SetActive(shown);
}

// Visibility and interactability are separate, so a button can be on screen yet locked until its
// turn.
void SetButton(const engine::Ref<ui::Button>& b, bool shown, bool interactable) {
    if (auto* button = b.Get()) {
        button->interactable = interactable;
        button->GetGameObject().SetActive(shown);
    }
}

// Binds a callback to a jar event list; the index to remove it by.
template <class F>
size_t Bind(std::vector<std::function<void()>>& list, F f) {
    list.push_back(std::move(f));
    return list.size() - 1;
}

}  // namespace

void FillLavaContainerTaskWidget::OnInit() {
    LocalTaskWidget::OnInit();
    engine::Transform& root = GetTransform();
    fillButton = NamedChild::Component<ButtonHoldHelper>(root, "FillButton");
    scanButton = NamedChild::Component<ui::Button>(root, "ScanButton");
    selectButton = NamedChild::Component<ui::Button>(root, "SelectButton");
    containerToFill = NamedChild::Component<HUDLavaContainer>(root, "ContainerToFill");
    containerLedOnObject = NamedChild::Object(root, "ContainerLedOn");
    comeBackObject = NamedChild::Object(root, "ComeBack");
    scaner = NamedChild::Component<HUDLavaScaner>(root, "ScanerContainer");
    timer = NamedChild::Component<ui::Text>(root, "Timer");
    // The callbacks hold a Ref instead of a bare this and do nothing once it no longer resolves.
    engine::Ref<FillLavaContainerTaskWidget> self(this);
    // Wraps a parameterless member function as a callback, so the same form fits the button
    // listeners and the jar's event lists.
    auto call = [self](void (FillLavaContainerTaskWidget::*m)()) {
        return [self, m] {
            if (auto* w = self.Get()) (w->*m)();
        };
    };
    if (auto* hold = fillButton.Get()) {
        hold->Initialize();
        // The returned ids are kept because OnDestroy needs them to remove exactly these
        // listeners.
        startHold_ = hold->onStartHold.AddListener(call(&FillLavaContainerTaskWidget::OnFillButtonStartHold));
        hold_ = hold->onHold.AddListener(call(&FillLavaContainerTaskWidget::OnFillButtonHold));
        release_ = hold->onHoldRelease.AddListener(call(&FillLavaContainerTaskWidget::OnFillButtonReleaseHold));
    }
    if (auto* b = scanButton.Get()) scan_ = b->onClick.AddListener(call(&FillLavaContainerTaskWidget::OnScanTriggered));
    if (auto* b = selectButton.Get())
        select_ = b->onClick.AddListener(call(&FillLavaContainerTaskWidget::OnSelectTriggered));
    if (auto* jar = containerToFill.Get()) {
        Bind(jar->onContainerPlaced, call(&FillLavaContainerTaskWidget::OnContainerPlaced));
        Bind(jar->onContainerFilled, call(&FillLavaContainerTaskWidget::OnContainerFilled));
        bound_ = true;
    }
}

void FillLavaContainerTaskWidget::OnDestroy() {
    LocalTaskWidget::OnDestroy();
    if (auto* hold = fillButton.Get()) {
        hold->onStartHold.RemoveListener(startHold_);
        hold->onHold.RemoveListener(hold_);
        hold->onHoldRelease.RemoveListener(release_);
    }
    if (auto* b = scanButton.Get()) b->onClick.RemoveListener(scan_);
    if (auto* b = selectButton.Get()) b->onClick.RemoveListener(select_);
    // bound_ keeps the clearing to the case where OnInit did bind, so lists filled by other code
    // are not emptied by a widget that never attached.
    if (auto* jar = containerToFill.Get(); jar && bound_) {
        // Only this widget binds the jar's events.
        jar->onContainerPlaced.clear();
        jar->onContainerFilled.clear();
    }
    bound_ = false;
}

// Both buttons come up locked. OnContainerPlaced unlocks the fill button and OnContainerFilled the
// scan button, which enforces the order place, fill, scan.
void FillLavaContainerTaskWidget::ShowFillAndScan(bool shown) {
    if (auto* hold = fillButton.Get()) {
        if (auto* b = hold->GetButtonReference()) b->interactable = false;
        hold->GetGameObject().SetActive(shown);
    }
    SetButton(scanButton, shown, false);
}

void FillLavaContainerTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    HUDLavaContainer* jar = containerToFill.Get();
    HUDLavaScaner* scan = scaner.Get();
    switch (currentState) {
        case TaskState::PlacingContainer:
            if (jar) jar->ResetLavaContainer();
            ShowFillAndScan(true);
            SetButton(selectButton, false, false);
            if (scan) scan->ResetScanner();
            ShowLavaPart(containerLedOnObject, false);
            if (auto* t = timer.Get()) t->GetGameObject().SetActive(false);
            ShowLavaPart(comeBackObject, false);
            // The prop jars start switched on with their LEDs lit. OnScanFinished switches them
            // off, leaving the player's jar as the one that is on.
            for (auto& prop : propContainers) {
                if (auto* p = prop.propContainer.Get()) {
                    p->ResetLavaContainer();
                    p->SetToContainerOn();
                }
                ShowLavaPart(prop.ledOn, true);
            }
            break;
        case TaskState::Scanning:
            ShowFillAndScan(false);
            // The wait ran out while the widget was closed, so the scan view is skipped and the
            // jar is offered at once. currentState has to change here too, or OnUpdate would see
            // Scanning and finish the scan a second time.
            if (state && state->status == GameTaskActionStatus::InProgress &&
                state->GetRemainingGlobalWaitTime() <= 0) {
                if (scan) scan->ResetScannerPosition();
                currentState = TaskState::PickingContainer;
                OnScanFinished();
                break;
            }
            if (scan) {
                scan->ResetScannerPosition();
                scan->ScanerOn();
            }
            if (jar) jar->SetToContainerOn();
            for (auto& prop : propContainers) {
                if (auto* p = prop.propContainer.Get()) p->SetToContainerOn();
                ShowLavaPart(prop.ledOn, true);
            }
            // Reopening calls TriggerScan directly rather than OnScanTriggered, so the view comes
            // back without stamping a new start time and the elapsed part of the wait still
            // counts.
            TriggerScan();
            break;
        case TaskState::PickingContainer:
            if (scan) scan->ResetScannerPosition();
            OnScanFinished();
            break;
    }
}

void FillLavaContainerTaskWidget::OnUpdate() {
    LocalTaskWidget::OnUpdate();
    // Without a task state there is no wait to read, and outside Scanning the timer has nothing to
    // count.
    if (!state || currentState != TaskState::Scanning) return;
    const float r = state->GetRemainingGlobalWaitTime();
    // A negative remainder is not written, so the label does not show a value below zero. At
    // exactly 0 both this branch and the next one run.
    if (r >= 0)
        if (auto* t = timer.Get()) t->SetText(StringFormat("{0}", Countdown::FloorSeconds(r)));
    if (r <= 0 && state->status == GameTaskActionStatus::InProgress) {
        // Moving to PickingContainer first makes this a one-time step, since the next update
        // returns at the state check above.
        currentState = TaskState::PickingContainer;
        OnScanFinished();
    }
}

// Closing during the take animation drops the tween before its callback has reset currentState.
// The state stays PickingContainer, so the next OnOpen offers the jar again.
void FillLavaContainerTaskWidget::OnDisable() {
    LocalTaskWidget::OnDisable();
    TryKillMoveOut();
}

void FillLavaContainerTaskWidget::OnContainerPlaced() {
    if (auto* hold = fillButton.Get())
        if (auto* b = hold->GetButtonReference()) b->interactable = true;
}

void FillLavaContainerTaskWidget::OnFillButtonStartHold() {
    if (auto* jar = containerToFill.Get()) jar->OnFillStarted();
    TaskSound::Play(kPressSound);
    PlayHaptic(haptics::HapticType::LightImpact);
}

void FillLavaContainerTaskWidget::OnFillButtonHold() {
    if (auto* jar = containerToFill.Get()) jar->FillContainer();
}

void FillLavaContainerTaskWidget::OnFillButtonReleaseHold() {
    if (auto* jar = containerToFill.Get()) jar->OnFillEnded();
}

void FillLavaContainerTaskWidget::OnContainerFilled() {
    // Filling is locked in the same step that unlocks scanning, so a full jar can't be filled
    // again from a new press.
    if (auto* hold = fillButton.Get())
        if (auto* b = hold->GetButtonReference()) b->interactable = false;
    if (auto* b = scanButton.Get()) b->interactable = true;
}

void FillLavaContainerTaskWidget::OnScanTriggered() {
    // The wait is measured from this stamp, and it must be set before the next OnUpdate reads the
    // remaining time.
    if (state) state->globalWaitStartedAt = Now();
    currentState = TaskState::Scanning;
    TriggerScan();
    PlayHaptic(haptics::HapticType::LightImpact);
}

// Shows the running scan without touching the wait or currentState, which lets both a fresh press
// and a reopened widget use it.
void FillLavaContainerTaskWidget::TriggerScan() {
    if (auto* hold = fillButton.Get()) hold->GetGameObject().SetActive(false);
    SetButton(scanButton, false, false);
    if (auto* t = timer.Get()) t->GetGameObject().SetActive(true);
    ShowLavaPart(comeBackObject, true);
    if (auto* scan = scaner.Get()) scan->StartScan();
}

// Puts up the whole picking view by itself, whatever was shown before. It is reached from
// OnUpdate, OnOpen and FinishScan, and the callers set currentState, not this method.
void FillLavaContainerTaskWidget::OnScanFinished() {
    SetButton(selectButton, true, true);
    if (auto* t = timer.Get()) t->GetGameObject().SetActive(false);
    ShowLavaPart(comeBackObject, false);
    ShowLavaPart(containerLedOnObject, true);
    if (auto* jar = containerToFill.Get()) jar->SetToContainerOn();
    for (auto& prop : propContainers) {
        if (auto* p = prop.propContainer.Get()) p->SetToContainerOff();
        ShowLavaPart(prop.ledOn, false);
    }
    if (auto* scan = scaner.Get()) scan->StopScan();
    TaskSound::Play(kScanDoneSound);
}

void FillLavaContainerTaskWidget::OnSelectTriggered() { MoveOut(); }

// Slides the jar down by the widget's height for as long as the suction sound lasts, then
// completes the task. Pressing select again during the slide kills the running tween and restarts
// from the jar's initial position.
void FillLavaContainerTaskWidget::MoveOut() {
    TryKillMoveOut();
    // Stays 0 when there is no audio manager, source or clip data, which gives the tween a zero
    // duration.
    float length = 0;
    if (AudioManager* sound = AudioManager::Instance())
        if (audio::AudioSource* source = sound->Play(kSuctionSound, AudioType::Effect))
            if (source->clipData) length = source->clipData->length;
    PlayHaptic(haptics::HapticType::LightImpact);
    HUDLavaContainer* jar = containerToFill.Get();
    ui::RectTransform* rt = jar ? jar->GetRectransform() : nullptr;
    if (!rt) return;
    const engine::Vector2 from = jar->GetInitialAnchoredPosition();
    // The end point is one widget height below the start: with a height of 700, a jar starting at
    // y = -120 ends at -820.
    const float height = rectTransform.Get() ? rectTransform->GetRect().height : 0;
    rt->SetAnchoredPosition(from);
    movingOut = ui::AnchorPosTo(rt, {from.x, from.y - height}, length);
    engine::Ref<FillLavaContainerTaskWidget> self(this);
    // The raw pointer serves only as an identity. If movingOut has been killed or replaced
    // meanwhile, the comparison fails and a late callback can't complete the task.
    tween::Tween* raw = movingOut.get();
    movingOut->OnComplete([self, raw] {
        auto* w = self.Get();
        if (!w || w->movingOut.get() != raw) return;
        w->movingOut.reset();
        // Reset before completing, so that a later OnOpen starts with an empty jar.
        w->currentState = TaskState::PlacingContainer;
        w->CompletedTask();
    });
}

void FillLavaContainerTaskWidget::TryKillMoveOut() {
    // The member is emptied before Kill runs, so a completion callback fired from inside Kill
    // would fail its identity check and return.
    tween::TweenPtr t = std::move(movingOut);
    movingOut.reset();
    if (t && t->IsActive()) t->Kill(false);
}

// Jumps to the picking view without looking at the remaining wait. The player still has to take
// the jar.
void FillLavaContainerTaskWidget::FinishScan() {
    currentState = TaskState::PickingContainer;
    OnScanFinished();
}

// Completes the task directly, without the slide, and leaves currentState ready for a new round.
void FillLavaContainerTaskWidget::FinishTask() {
    currentState = TaskState::PlacingContainer;
    CompletedTask();
}
