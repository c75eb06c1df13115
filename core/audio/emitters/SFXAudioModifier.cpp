/*
 * Turns a player's crossing of the area into audio events sent through AudioManager, replacing
 * both trigger callbacks so that the base class's local-player check does not apply.
 */
#include "core/audio/emitters/SFXAudioModifier.h"

#include "core/audio/AudioManager.h"

void SFXAudioModifier::OnTriggerEnter(const engine::GameObject& other) { Raise(other, modifierEnteredEvent); }

void SFXAudioModifier::OnTriggerExit(const engine::GameObject& other) { Raise(other, modifierExitedEvent); }

void SFXAudioModifier::Raise(const engine::GameObject& other, AudioEvents eventType) {
    if (OwnerOf(other) == SFXColliderOwner::None) return;
    if (AudioManager* manager = AudioManager::Instance()) manager->TriggerAudioEvent(eventType);
}
