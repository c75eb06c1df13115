/*
 * Deals a shuffled on/off pattern to the switches on each opening and listens for switches being
 * turned on. Each such event rechecks the whole row, so no separate count has to be kept in step
 * with the switches.
 */
#include "minigames/lights/TurnLightsTaskWidget.h"

#include "minigames/pieces/RandomKeyOrder.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskSound.h"

void TurnLightsTaskWidget::OnInit() {
    LocalTaskWidget::OnInit();
    engine::Ref<TurnLightsTaskWidget> self(this);
    for (auto& ref : switches) {
        HUDLightSwitch* s = ref.Get();
        if (!s) continue;
        s->Init();
        listeners_.push_back(s->AddOnSwitchOn([self] {
            if (auto* w = self.Get()) w->OnSwitchOn();
        }));
    }
}

void TurnLightsTaskWidget::OnOpen() {
    LocalTaskWidget::OnOpen();
    ResetTask();
}

void TurnLightsTaskWidget::OnDestroy() {
    for (size_t i = 0; i < switches.size() && i < listeners_.size(); ++i)
        if (auto* s = switches[i].Get()) s->RemoveOnSwitchOn(listeners_[i]);
    listeners_.clear();
    LocalTaskWidget::OnDestroy();
}

void TurnLightsTaskWidget::ResetTask() {
    // Shuffling reorders the pattern in place and keeps its number of lit entries. The default has
    // one of four on, so three are left for the player wherever the lit one lands.
    RandomKeyOrder::Sort(switchesStatus, GetEngine().GetRandom());
    for (size_t i = 0; i < switches.size(); ++i) {
        HUDLightSwitch* s = switches[i].Get();
        if (!s) continue;
        // A pattern shorter than the row leaves the rest off.
        s->Switch(i < switchesStatus.size() && switchesStatus[i], false);
        s->SetSwitchable(true);
    }
}

void TurnLightsTaskWidget::OnSwitchOn() {
    // The first switch still off ends the check. Empty refs are skipped and do not block
    // completion.
    for (auto& ref : switches)
        if (auto* s = ref.Get(); s && !s->GetIsOn()) return;
    TaskSound::Play(stepSFX);
    CompletedTask();
    Hide(false);
}
