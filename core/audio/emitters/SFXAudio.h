#pragma once
// A sound zone: plays its configured sounds when the local player walks in or out, and runs
// configured actions on audio events. The variants place, sequence, merge or relay instead.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/audio/emitters/AudioEvents.h"
#include "core/audio/emitters/EventSFXActionPair.h"
#include "core/audio/emitters/SFXToPlayData.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Who a collider entering a zone belongs to.
enum class SFXColliderOwner { None, LocalPlayer, OtherPlayer };

class SFXAudio : public engine::Component {
public:
    static constexpr float DEFAULT_FADE_OUT_TIME = 2.5f;

    std::vector<SFXToPlayData> sfxDatas;
    std::vector<int32_t> sfxIndexToPlayOnEntered;
    std::vector<int32_t> sfxIndexToPlayOnExited;
    std::vector<EventSFXActionPair> eventsToListen;
    bool CanTrigger = true;
    std::unordered_map<std::string, engine::Ref<audio::AudioSource>> sfxSources;
    // Resolves the player object a collider belongs to (the collider's object or a parent);
    // set by whoever hooks the zone up. Without it no collider counts as a player.
    std::function<SFXColliderOwner(const engine::GameObject&)> playerOfCollider;

    void Init();
    void Reset();

    // The physics layer's callbacks for a collider entering and leaving the trigger area.
    virtual void OnTriggerEnter(const engine::GameObject& other);
    virtual void OnTriggerExit(const engine::GameObject& other);

    void PlaySFXByIndex(int32_t sfxToPlay);
    void PlaySFXByName(const std::string& sfxToPlay);
    void StopSFXByIndex(int32_t sfxToStop);
    void StopSFXByName(const std::string& sfxToStop);
    void PauseSFXByIndex(int32_t sfxToPause);
    void ResumeSFXByIndex(int32_t sfxToPause);
    void StopAllSFX();
    float GetFadeOutTime(const std::string& sfxName) const;
    float GetSFXDuration(const std::string& sfxName) const;
    void OnAudioEventTriggered(AudioEvents eventType);
    bool HasValidSFXData() const { return !sfxDatas.empty(); }
    bool HasValidPlayingSFX() const { return !sfxSources.empty(); }

protected:
    virtual void PlaySFXOnTriggerEntered();
    virtual void PlaySFXOnTriggerExited();
    virtual audio::AudioSource* RequestPlaySFX(const SFXToPlayData& sfxToPlay);
    virtual void StopSFXOnTriggerExited();
    virtual void RequestStopSFX(audio::AudioSource* sfxToStop, float fadeOutTime);

    SFXColliderOwner OwnerOf(const engine::GameObject& other) const;
    bool IsLocalPlayer(const engine::GameObject& other) const {
        return OwnerOf(other) == SFXColliderOwner::LocalPlayer;
    }
    void PlaySFX(const SFXToPlayData& entry);
    void OnDestroy() override;

private:
    const SFXToPlayData* EntryAt(int32_t index) const;
    audio::AudioSource* LiveSource(const std::string& sfxName) const;
};
