/*
 * Runs a puzzle in two steps per index: a destroyed gargoyle unlocks the lever of the same index,
 * and pulling that lever turns the gargoyle and raises the count that ends the task. OnSetup
 * collects the pieces and subscribes to them, OnOpen puts them back to the start, and OnDestroy
 * drops the subscriptions. The handlers work through turnedGargoyles and the two piece lists,
 * whose order must match the indices the pieces report.
 */
#include "minigames/gargoyles/GargoylesTaskWidget.h"

#include "core/CompositeFormat.h"
#include "core/HapticsService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tasks/TaskSound.h"

namespace {
// The pieces report their sibling index, so only direct children are taken, in order.
template <class T>
std::vector<engine::Ref<T>> GargoyleChildPieces(const engine::Ref<engine::Transform>& parent) {
    std::vector<engine::Ref<T>> out;
    // A null parent gives an empty list. A child without T is skipped and shifts the later pieces:
    // if child 1 lacks it, child 2 lands at position 1, so each child of a container needs its
    // component.
    if (auto* p = parent.Get())
        for (int i = 0; i < p->ChildCount(); ++i)
            if (T* c = p->GetChild(i)->GetGameObject().template GetComponent<T>()) out.emplace_back(c);
    return out;
}
}  // namespace

void GargoylesTaskWidget::OnSetup() {
    LocalTaskWidget::OnSetup();
    gargoyles = GargoyleChildPieces<HUDGargoyle>(gargoylesContainer);
    levers = GargoyleChildPieces<HUDGargoyleLever>(leversContainer);
    // The callbacks hold a Ref instead of a bare this, and do nothing once Get() returns null.
    engine::Ref<GargoylesTaskWidget> self(this);
    for (auto& ref : gargoyles) {
        HUDGargoyle* g = ref.Get();
        g->Init();
        gargoyleListeners_.push_back(g->AddOnGargoyleDestroyed([self](int i) {
            if (auto* w = self.Get()) w->OnGargoyleDestroyed(i);
        }));
    }
    for (auto& ref : levers) {
        HUDGargoyleLever* l = ref.Get();
        l->Init();
        leverListeners_.push_back(l->AddOnLeverPulled([self](int i) {
            if (auto* w = self.Get()) w->OnLeverPulled(i);
        }));
    }
}

void GargoylesTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
}

void GargoylesTaskWidget::OnDestroy() {
    // Handles were pushed in list order, so handle i belongs to piece i; reordering either list
    // after OnSetup would remove the wrong listener.
    for (size_t i = 0; i < gargoyles.size() && i < gargoyleListeners_.size(); ++i)
        if (auto* g = gargoyles[i].Get()) g->RemoveOnGargoyleDestroyed(gargoyleListeners_[i]);
    for (size_t i = 0; i < levers.size() && i < leverListeners_.size(); ++i)
        if (auto* l = levers[i].Get()) l->RemoveOnLeverPulled(leverListeners_[i]);
    gargoyleListeners_.clear();
    leverListeners_.clear();
    LocalTaskWidget::OnDestroy();
}

HUDGargoyle* GargoylesTaskWidget::GargoyleAt(int index) const {
    return index >= 0 && index < static_cast<int>(gargoyles.size()) ? gargoyles[static_cast<size_t>(index)].Get()
                                                                    : nullptr;
}

HUDGargoyleLever* GargoylesTaskWidget::LeverAt(int index) const {
    return index >= 0 && index < static_cast<int>(levers.size()) ? levers[static_cast<size_t>(index)].Get() : nullptr;
}

void GargoylesTaskWidget::ResetTask() {
    turnedGargoyles = 0;
    for (auto& ref : gargoyles)
        if (auto* g = ref.Get()) {
            g->ResetGargoyle();
            g->SetCanDestroy(true);
            g->SetOutline(true);
        }
    for (auto& ref : levers)
        if (auto* l = ref.Get()) l->ResetLever();
}

void GargoylesTaskWidget::OnGargoyleDestroyed(int index) {
    if (auto* g = GargoyleAt(index)) {
        g->SetCanDestroy(false);
        g->SetOutline(false);
    }
    // The only place that unlocks a lever; ResetTask leaves them waiting for their gargoyle.
    if (auto* l = LeverAt(index)) l->SetCanPull(true);
}

void GargoylesTaskWidget::OnLeverPulled(int index) {
    if (auto* l = LeverAt(index)) l->SetCanPull(false);
    if (auto* g = GargoyleAt(index)) g->TurnGargoyle(true);
    // This counts pulls, not distinct gargoyles, so it relies on the lever having been locked
    // above. With three gargoyles the third pull makes the count 3 and completes the task.
    ++turnedGargoyles;
    TaskSound::Play(StringFormat(TURN_ON_SFX, GetEngine().GetRandom().Range(1, 4)));
    PlayHaptic(haptics::HapticType::LightImpact);
    if (turnedGargoyles == static_cast<int>(gargoyles.size())) CompletedTask();
}
