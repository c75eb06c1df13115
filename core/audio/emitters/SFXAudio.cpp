/*
 * Runs a zone's sounds from the trigger crossing to the fade-out. When the local player crosses,
 * the configured indices lead to PlaySFX, which gets a source from the virtual RequestPlaySFX and
 * stores it in sfxSources under the sound's name. The stop methods take the source out of that map
 * before handing it to RequestStopSFX, so a sound that is fading out no longer counts as playing.
 * Init must run before audio events can reach the zone, because it subscribes it.
 */
#include "core/audio/emitters/SFXAudio.h"

#include "core/audio/AudioManager.h"

void SFXAudio::Init() {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    manager->SubscribeSFXTriggerer(this);
    for (const auto& entry : sfxDatas) manager->Preload(entry.sfxName);
}

void SFXAudio::Reset() { StopAllSFX(); }

void SFXAudio::OnDestroy() {
    if (!AudioManager::HasInstance()) return;
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    StopAllSFX();
    manager->UnSubscribeSFXTriggerer(this);
}

SFXColliderOwner SFXAudio::OwnerOf(const engine::GameObject& other) const {
    return playerOfCollider ? playerOfCollider(other) : SFXColliderOwner::None;
}

void SFXAudio::OnTriggerEnter(const engine::GameObject& other) {
    if (IsLocalPlayer(other)) PlaySFXOnTriggerEntered();
}

void SFXAudio::OnTriggerExit(const engine::GameObject& other) {
    if (!IsLocalPlayer(other)) return;
    // Stopping has to come first: StopAllSFX would otherwise fade out the exit sounds just
    // started.
    StopSFXOnTriggerExited();
    PlaySFXOnTriggerExited();
}

void SFXAudio::PlaySFXOnTriggerEntered() {
    if (!CanTrigger) return;
    const auto indices = sfxIndexToPlayOnEntered;  // an entry's play may reconfigure the zone
    for (int32_t i : indices) PlaySFXByIndex(i);
}

void SFXAudio::PlaySFXOnTriggerExited() {
    if (!CanTrigger) return;
    const auto indices = sfxIndexToPlayOnExited;
    for (int32_t i : indices) PlaySFXByIndex(i);
}

void SFXAudio::StopSFXOnTriggerExited() {
    // With CanTrigger off, leaving the zone does not end sounds already running; Reset still does.
    if (CanTrigger) StopAllSFX();
}

const SFXToPlayData* SFXAudio::EntryAt(int32_t index) const {
    // A bad index in the configured lists gives nullptr, which the callers ignore.
    if (index < 0 || static_cast<size_t>(index) >= sfxDatas.size()) return nullptr;
    return &sfxDatas[static_cast<size_t>(index)];
}

audio::AudioSource* SFXAudio::LiveSource(const std::string& sfxName) const {
    auto it = sfxSources.find(sfxName);
    // The map may still hold a name whose source is gone; Get then gives nullptr.
    return it == sfxSources.end() ? nullptr : it->second.Get();
}

void SFXAudio::PlaySFXByIndex(int32_t sfxToPlay) {
    // Hands over a copy, since a play that edits sfxDatas would leave a reference to the entry
    // dangling.
    if (const SFXToPlayData* entry = EntryAt(sfxToPlay)) PlaySFX(SFXToPlayData(*entry));
}

void SFXAudio::PlaySFXByName(const std::string& sfxToPlay) {
    for (const auto& entry : sfxDatas)
        if (entry.sfxName == sfxToPlay) return PlaySFX(SFXToPlayData(entry));
}

void SFXAudio::PlaySFX(const SFXToPlayData& entry) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return;
    // The map holds one source per name. The old one is stopped without a fade, because once
    // overwritten it could no longer be stopped through the zone.
    if (audio::AudioSource* old = LiveSource(entry.sfxName)) manager->Stop(old);
    audio::AudioSource* source = RequestPlaySFX(entry);
    if (source)
        sfxSources[entry.sfxName] = engine::Ref<audio::AudioSource>(source);
    else
        sfxSources.erase(entry.sfxName);
}

audio::AudioSource* SFXAudio::RequestPlaySFX(const SFXToPlayData& sfxToPlay) {
    AudioManager* manager = AudioManager::Instance();
    if (!manager) return nullptr;
    return manager->PlayAndFadeIn(sfxToPlay.sfxName, sfxToPlay.sfxAudioType, sfxToPlay.sfxVolumeScale,
                                  sfxToPlay.fadeInTime, sfxToPlay.loopSfx, false);
}

void SFXAudio::RequestStopSFX(audio::AudioSource* sfxToStop, float fadeOutTime) {
    if (!sfxToStop) return;
    if (AudioManager* manager = AudioManager::Instance()) manager->FadeOutAndStop(sfxToStop, fadeOutTime);
}

void SFXAudio::StopSFXByIndex(int32_t sfxToStop) {
    const SFXToPlayData* entry = EntryAt(sfxToStop);
    if (!entry) return;
    auto it = sfxSources.find(entry->sfxName);
    if (it == sfxSources.end()) return;
    const float fade = entry->fadeOutTime;
    // Read before the erase, which invalidates the iterator.
    audio::AudioSource* source = it->second.Get();
    sfxSources.erase(it);
    if (source) RequestStopSFX(source, fade);
}

void SFXAudio::StopSFXByName(const std::string& sfxToStop) {
    auto it = sfxSources.find(sfxToStop);
    if (it == sfxSources.end()) return;
    audio::AudioSource* source = it->second.Get();
    sfxSources.erase(it);
    if (source) RequestStopSFX(source, GetFadeOutTime(sfxToStop));
}

void SFXAudio::PauseSFXByIndex(int32_t sfxToPause) {
    // Pausing leaves the source in sfxSources, which is where ResumeSFXByIndex finds it again.
    if (const SFXToPlayData* entry = EntryAt(sfxToPause))
        if (audio::AudioSource* source = LiveSource(entry->sfxName)) source->MarkPlaying(false);
}

void SFXAudio::ResumeSFXByIndex(int32_t sfxToPause) {
    if (const SFXToPlayData* entry = EntryAt(sfxToPause))
        if (audio::AudioSource* source = LiveSource(entry->sfxName)) source->MarkPlaying(true);
}

void SFXAudio::StopAllSFX() {
    // Works on a detached map, so a stop that reaches back into the zone cannot disturb the loop.
    // The clear is needed because a moved-from map has unspecified contents.
    auto sources = std::move(sfxSources);
    sfxSources.clear();
    for (auto& [name, ref] : sources)
        if (audio::AudioSource* source = ref.Get()) RequestStopSFX(source, GetFadeOutTime(name));
}

float SFXAudio::GetFadeOutTime(const std::string& sfxName) const {
    // Among entries sharing a name the first one decides, as in PlaySFXByName.
    for (const auto& entry : sfxDatas)
        if (entry.sfxName == sfxName) return entry.fadeOutTime;
    return DEFAULT_FADE_OUT_TIME;
}

float SFXAudio::GetSFXDuration(const std::string& sfxName) const {
    audio::AudioSource* source = LiveSource(sfxName);
    AudioManager* manager = source ? AudioManager::Instance() : nullptr;
    if (!manager) return 0;
    // The zone stores just the source, so its length comes from the manager's running list; 0 when
    // the sound is not in it.
    for (const auto& running : manager->runningSources)
        if (running.audioSource.Get() == source) return running.duration;
    return 0;
}

void SFXAudio::OnAudioEventTriggered(AudioEvents eventType) {
    for (const auto& pair : eventsToListen) {
        if (pair.eventType != eventType) continue;
        const auto actions = pair.sfxActionsToExecute;  // an action may edit the list
        for (const auto& action : actions)
            if (action) action();
        // Just the first pair for an event runs. Returning here also avoids stepping on through a
        // list that an action may have changed.
        return;
    }
}
