#pragma once
// The ritual repair: heads onto the altar, every candle lit, then the stirring stick held; while
// it is held the repair slot is held.
#include "tasks/sabotage/MultipleSubTaskSabotageTaskWidget.h"
#include "tasks/sabotage/RitualSabotagePieces.h"

class RitualSabotageTaskWidget : public MultipleSubTaskSabotageTaskWidget {
public:
    engine::Ref<HUDHoldToSabotageSubtask> stirTask;

    void OnHeld(bool isActive) {
        if (isActive)
            TriggerHeld();
        else
            TriggerReleased();
    }

protected:
    void OnSetup() override {
        MultipleSubTaskSabotageTaskWidget::OnSetup();
        if (auto* stir = stirTask.Get()) {
            engine::Ref<RitualSabotageTaskWidget> self(this);
            stir->OnHeld.push_back([self](bool held) {
                if (auto* w = self.Get()) w->OnHeld(held);
            });
        }
    }
};
