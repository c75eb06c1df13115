/*
 * Counts the areas the local player is in; the first entered starts the sounds, the last left
 * stops them.
 */
#include "core/audio/emitters/SFXAudioZone.h"

void SFXAudioZone::OnTriggerEnter(const engine::GameObject& other) {
    if (!IsLocalPlayer(other)) return;
    if (++zonesTriggered == 1) PlaySFXOnTriggerEntered();
}

void SFXAudioZone::OnTriggerExit(const engine::GameObject& other) {
    if (!IsLocalPlayer(other)) return;
    // An exit without a matching entry must not leave the count negative.
    if (--zonesTriggered <= 0) {
        StopSFXOnTriggerExited();
        zonesTriggered = 0;
    }
}
