/*
 * Runs the base setup first, which finds and prepares the steps, then initialises the screen and
 * forwards the button's hold reports to OnTriggerActionButton, which holds or releases the repair
 * slot.
 */
#include "tasks/sabotage/AlienSabotageTaskWidget.h"

#include "platform/engine/GameObject.h"

void AlienSabotageTaskWidget::OnSetup() {
    MultipleSubTaskSabotageTaskWidget::OnSetup();
    screen = engine::Ref<HUDAlienSabotageScreenController>(
        GetGameObject().GetComponentInChildren<HUDAlienSabotageScreenController>(true));
    if (auto* s = screen.Get()) s->Init();
    if (auto* b = actionButton.Get()) {
        engine::Ref<AlienSabotageTaskWidget> self(this);
        b->OnButtonHolding.push_back([self](bool held) {
            if (auto* w = self.Get()) w->OnTriggerActionButton(held);
        });
    }
}
