#pragma once
// Plays sounds and music by clip path, each on its own scene object, keeps the list of what
// runs, keeps music exclusive, applies a volume per audio type, lowers and pans positional
// sounds by their distance from the camera and runs volume fades.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/audio/AudioDropoffController.h"
#include "core/audio/AudioFadeController.h"
#include "core/audio/AudioPanningController.h"
#include "core/audio/AudioType.h"
#include "core/audio/emitters/AudioEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace render {
class Camera;
}
class SFXAudio;
struct SceneLoadedEvent;

struct AudioManagerSource {
    std::string name;
    engine::Ref<audio::AudioSource> audioSource;
    AudioType audioType = AudioType::Effect;
    float startedAt = 0;
    float duration = 0;
    float maxDistance = 0;
    float minDistance = 0;
    float volumeScale = 1;
    bool isLooping = false;
    bool isPositional = false;
};

class AudioManager : public Singleton<AudioManager> {
public:
    using Distance = std::optional<float>;
    static constexpr const char* KEY_EFFECTS_VOLUME = "Settings-EffectVolume";
    static constexpr const char* KEY_MUSIC_VOLUME = "Settings-MusicVolume";

    AudioPanningController panningController;
    AudioDropoffController dropoffController;
    AudioFadeController fadeController;
    engine::Ref<render::Camera> mainCamera;
    engine::Vector3 cameraPositionOffset;
    float globalMaxDistance = 25;
    float globalMinDistance = 12;
    std::map<AudioType, float> audioVolume;
    std::map<std::string, std::shared_ptr<const audio::AudioClip>> audioClips;
    std::vector<AudioManagerSource> runningSources;

    // Without a device nothing is heard, but sources are still kept. Clips loaded so far are dropped.
    void SetDevice(std::shared_ptr<audio::AudioDevice> device);

    audio::AudioSource* Play(const std::string& name, AudioType audioType, float volumeScale = 1,
                             bool isLooping = false, bool isAdditive = false);
    // Play with looping on; the distances have no effect.
    audio::AudioSource* PlayLooping(const std::string& name, AudioType audioType, float volumeScale = 1,
                                    Distance maxDistance = {}, Distance minDistance = {}, bool isAdditive = false);
    audio::AudioSource* PlayAtPosition(const std::string& name, engine::Vector3 position, AudioType audioType,
                                       float volumeScale = 1, Distance maxDistance = {}, Distance minDistance = {},
                                       bool isLooping = false, bool isAdditive = false);
    // At the transform's position now; the sound does not follow it.
    audio::AudioSource* PlayAtPosition(const std::string& name, const engine::Transform& transform, AudioType audioType,
                                       float volumeScale = 1, Distance maxDistance = {}, Distance minDistance = {},
                                       bool isLooping = false, bool isAdditive = false);
    // The sound's object is a child of transform and moves with it.
    audio::AudioSource* PlayAndParentTo(const std::string& name, engine::Transform* transform, AudioType audioType,
                                        float volumeScale = 1, Distance maxDistance = {}, Distance minDistance = {},
                                        bool isLooping = false, bool isAdditive = false);
    // Play only while fewer than perBucket sounds of that name started in the last bucketLength seconds.
    audio::AudioSource* PlayThrottled(const std::string& name, int perBucket, float bucketLength, AudioType audioType,
                                      float volumeScale = 1, bool isLooping = false, bool isAdditive = false);
    // The play, then a fade of its source from 0 to its volume at that moment.
    audio::AudioSource* PlayAndFadeIn(const std::string& name, AudioType audioType, float volumeScale,
                                      float fadeDuration, bool isLooping = false, bool isAdditive = false);
    audio::AudioSource* PlayAtPositionAndFadeIn(const std::string& name, const engine::Transform& transform,
                                                AudioType audioType, float volumeScale, Distance maxDistance,
                                                Distance minDistance, float fadeDuration, bool isLooping = false,
                                                bool isAdditive = false);
    audio::AudioSource* PlayAtParentAndFadeIn(const std::string& name, engine::Transform* transform,
                                              AudioType audioType, float volumeScale, float fadeDuration,
                                              Distance maxDistance = {}, Distance minDistance = {},
                                              bool isLooping = false, bool isAdditive = false);
    // Loads the clip once; a missing one is logged.
    void Preload(const std::string& name);
    // The clip of that name, loaded once; nullptr (logged) when there is none.
    std::shared_ptr<const audio::AudioClip> Clip(const std::string& name) { return LoadClip(name); }

    // A scene object's own source, outside the running list: its clip (loaded by name when it
    // has none) from the top, held where it is, on from where it was held, or stopped.
    void PlayOwn(audio::AudioSource& source);
    void PauseOwn(audio::AudioSource& source);
    void ResumeOwn(audio::AudioSource& source);
    void StopOwn(audio::AudioSource& source);

    // Removes the running entry and destroys the sound's object; nothing for an unknown source.
    void Stop(audio::AudioSource* audioSource);
    // From the current volume to 0, then Stop; nothing for an unknown source.
    void FadeOutAndStop(audio::AudioSource* audioSource, float fadeDuration);
    // Without a source, onComplete is called at once.
    void FadeAudioSource(audio::AudioSource* source, float endVolume, float startVolume, float duration,
                         std::function<void()> onComplete = {});
    void StopMusicSources();
    void StopEffectSources();
    std::vector<audio::AudioSource*> GetMusicSources() const;
    std::vector<audio::AudioSource*> GetEffectSources() const;
    // The oldest running sound of that name, or nullptr.
    audio::AudioSource* GetSourceByName(const std::string& name) const;

    // The stored volume of the type, 1 when none is stored, clamped to 0..1.
    float GetVolumeForAudioType(AudioType audioType) const;
    void SetVolumeForAudioType(AudioType audioType, float volume);

    void SetCameraPositionOffset(engine::Vector3 offset) { cameraPositionOffset = offset; }
    void SetDropoffDistance(float distance) { globalMaxDistance = distance; }
    float GetGlobalMaxDroppoffDistance() const { return globalMaxDistance; }
    float GetGlobalMinDroppoffDistance() const { return globalMinDistance; }

    // The sound zones are kept by SFXAudioEventRelay; these forward to it.
    void SubscribeSFXTriggerer(SFXAudio* triggerer);
    void UnSubscribeSFXTriggerer(SFXAudio* triggerer);
    void TriggerAudioEvent(AudioEvents eventType);

    void OnInit() override;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnSceneLoaded(const SceneLoadedEvent& e);
    std::shared_ptr<const audio::AudioClip> LoadClip(const std::string& name);
    // Loads the clip and keeps music exclusive; the clip, or nullptr with *existing set when a
    // running track of that name answers instead.
    std::shared_ptr<const audio::AudioClip> BeginPlay(const std::string& name, AudioType audioType, bool isAdditive,
                                                      audio::AudioSource** existing);
    audio::AudioSource* StartPositional(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                                        AudioType audioType, float volumeScale, Distance maxDistance,
                                        Distance minDistance, bool isLooping, bool isAdditive);
    audio::AudioSource* Launch(engine::GameObject& go, std::shared_ptr<const audio::AudioClip> clip,
                               AudioManagerSource entry, float volume);
    void StopType(AudioType type);
    std::vector<audio::AudioSource*> SourcesOf(AudioType type) const;
    void FadeIn(audio::AudioSource* source, float fadeDuration);
    audio::AudioDevice& Device();
    std::shared_ptr<audio::AudioDevice> device_;
};
