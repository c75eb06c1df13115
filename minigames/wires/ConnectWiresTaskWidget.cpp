/*
 * Runs the repair across its panels: it sets up the groups, deals new wires on each opening, moves
 * the power bar as wires go in and ends the repair when the groups are complete. A finished wire
 * reaches HandleOnCableConnected first, and the last wire of a group then leads to
 * CheckVictoryCondition.
 */
#include "minigames/wires/ConnectWiresTaskWidget.h"

#include "platform/tween/Tweens.h"

void ConnectWiresTaskWidget::OnSetup() {
    totalPorts = 0;
    for (auto& g : portConnectionsGroups) {
        HUDPortConnectionsGroup* group = g.Get();
        if (!group) continue;
        group->InitializePortConnections([this] { CheckVictoryCondition(); }, [this] { HandleOnCableConnected(); });
        // Counted after the initialization above, which fills the list of left ports; two panels
        // of three give a bar maximum of 6.
        totalPorts += group->GetNumberOfPairPorts();
    }
    if (auto* s = powerSlider.Get()) s->SetMaxValue(static_cast<float>(totalPorts));
}

void ConnectWiresTaskWidget::OnOpen() {
    LocalTaskSabotageWidget::OnOpen();
    cablesConnected = 0;
    MoveBar(0, 0.1f);
    for (auto& g : portConnectionsGroups)
        if (auto* group = g.Get()) {
            // Reset comes before the shuffle because it sets the ids to -1, which would wipe out a
            // fresh deal.
            group->ResetState();
            group->ShuffleConnections();
        }
}

void ConnectWiresTaskWidget::MoveBar(float to, float seconds) {
    ui::Slider* s = powerSlider.Get();
    if (!s) return;
    // Stops the running tween so that two of them never write to the slider at once.
    if (bar_ && bar_->IsActive()) bar_->Kill(false);
    engine::Ref<ui::Slider> slider(s);
    bar_ = tween::To<float>([slider] { return slider.Get() ? slider->Value() : 0.0f; },
                            [slider](float v) {
                                if (auto* sl = slider.Get()) sl->SetValue(v);
                            },
                            to, seconds);
    bar_->SetEase(sliderEaseMovement);
}

void ConnectWiresTaskWidget::HandleOnCableConnected() {
    ++cablesConnected;
    MoveBar(static_cast<float>(cablesConnected), 0.15f);
}

void ConnectWiresTaskWidget::CheckVictoryCondition() {
    // Each group reports only for itself, so the others are checked here; empty references do not
    // block the win.
    for (auto& g : portConnectionsGroups)
        if (g.Get() && !g->isCompleted) return;
    TriggerHeld();
    // Opened by a task step rather than a repair action: the hold is the step's success.
    if (!IsBound()) {
        autoHideOnCompleted = true;
        LocalTaskWidget::CompletedTask();
    }
}

void ConnectWiresTaskWidget::OnDestroy() {
    if (bar_ && bar_->IsActive()) bar_->Kill(false);
    for (auto& g : portConnectionsGroups)
        if (auto* group = g.Get()) {
            // These callbacks capture this widget and must not outlive it.
            group->OnCompleted = nullptr;
            group->OnCableConnected = nullptr;
        }
    LocalTaskSabotageWidget::OnDestroy();
}
