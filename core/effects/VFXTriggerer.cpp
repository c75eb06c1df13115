/*
 * Shows or hides a container object, at once or after a delay handed to TimeManager.
 */
#include "core/effects/VFXTriggerer.h"

#include "core/TimeManager.h"

void VFXTriggerer::OnEnable() {
    if (playOnAwake) TriggerStateVFX(true);
}

void VFXTriggerer::OnDisable() {
    if (container) container->SetActive(false);
}

void VFXTriggerer::TriggerStateVFX(bool state) {
    if (!container) return;
    container->SetActive(state);
    // With turnOffOnTimer set, this also runs when state is false, and merely hides the container
    // again.
    if (turnOffOnTimer) TriggerStateVFXOnDelay(false, timer);
}

void VFXTriggerer::TriggerStateVFXOnDelay(bool state, float time) {
    TimeManager* time_manager = TimeManager::Instance();
    if (!time_manager) return;
    // The component may be destroyed before the delay ends, so the callback holds a Ref it can
    // test.
    engine::Ref<VFXTriggerer> self(this);
    time_manager->Delay(
        [self, state] {
            if (self && self->container) self->container->SetActive(state);
        },
        time);
}
