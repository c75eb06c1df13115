/*
 * Starts, tracks and ends the game's sounds. Play calls pass through BeginPlay, which finds the
 * clip and settles music clashes, and Launch, which attaches a source to a new object and appends
 * an entry to runningSources. OnUpdate then walks that list, dropping dead or finished entries,
 * setting volumes, stepping fades and handing the result to the device. Sources given to PlayOwn
 * and its siblings are not listed, so their owner must stop them. A pointer returned for a listed
 * sound lasts only until the sound ends, since its object is destroyed then.
 */
#include "core/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/Logger.h"
#include "core/SceneLoadedEvent.h"
#include "core/StorageManager.h"
#include "core/audio/emitters/SFXAudioEventRelay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace {

float SquaredDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// startedAt and the end test in OnUpdate both use this clock, so they must change together.
float Now() { return engine::Time::Current().GameTime(); }

}  // namespace

void AudioManager::OnInit() {
    mainCamera = render::Camera::Main();
    // Absent keys read as silent; the settings screen sets both volumes from its toggles.
    if (auto* storage = StorageManager::Instance()) {
        audioVolume[AudioType::Effect] = storage->GetFloat(KEY_EFFECTS_VOLUME, 0.0f);
        audioVolume[AudioType::Music] = storage->GetFloat(KEY_MUSIC_VOLUME, 0.0f);
    }
    // The main camera can change with the scene, so it is looked up again on each load.
    if (auto* events = EventManager::Instance()) events->AddListener(this, &AudioManager::OnSceneLoaded);
}

void AudioManager::OnDestroy() {
    Singleton<AudioManager>::OnDestroy();
    // HasInstance is asked first so that teardown does not go through Instance() when there is no
    // event manager.
    if (Singleton<EventManager>::HasInstance())
        if (auto* events = EventManager::Instance()) events->RemoveListener(this, &AudioManager::OnSceneLoaded);
}

void AudioManager::OnSceneLoaded(const SceneLoadedEvent&) { mainCamera = render::Camera::Main(); }

// Cached clips came from the old device, so the cache is dropped; running sounds keep their
// clipData. A null device makes Device() build the silent one on next use.
void AudioManager::SetDevice(std::shared_ptr<audio::AudioDevice> device) {
    device_ = std::move(device);
    audioClips.clear();
}

audio::AudioDevice& AudioManager::Device() {
    // Without a sound output the packaged clips still have their lengths, so waits timed by a
    // clip hold.
    if (!device_) {
        engine::Engine* e = engine::Engine::CurrentOrNull();
        device_ = std::make_shared<audio::SilentAudioDevice>(e ? &e->GetResources() : nullptr);
    }
    return *device_;
}

float AudioManager::GetVolumeForAudioType(AudioType audioType) const {
    auto it = audioVolume.find(audioType);
    // A type without an entry plays at full volume. Effect and Music get entries in OnInit when
    // storage exists, 0 if the key is absent.
    if (it == audioVolume.end()) return 1.0f;
    // A stored value that is not a number reads as silent.
    return std::isnan(it->second) ? 0.0f : std::clamp(it->second, 0.0f, 1.0f);
}

// Stored as given and clamped on reading. Running sounds pick it up in the next OnUpdate, provided
// there is a camera.
void AudioManager::SetVolumeForAudioType(AudioType audioType, float volume) { audioVolume[audioType] = volume; }

// Only successful loads are cached, so a missing clip is asked for and logged again on each call.
// An empty name counts as missing and does not reach the device.
std::shared_ptr<const audio::AudioClip> AudioManager::LoadClip(const std::string& name) {
    if (auto it = audioClips.find(name); it != audioClips.end()) return it->second;
    std::shared_ptr<const audio::AudioClip> clip = name.empty() ? nullptr : Device().LoadClip(name);
    if (!clip) {
        Logger::Error("Audio clip don't found: {0}", name);
        return nullptr;
    }
    audioClips.emplace(name, clip);
    return clip;
}

void AudioManager::Preload(const std::string& name) { LoadClip(name); }

// For sources owned elsewhere: nothing is added to runningSources, so OnUpdate neither ends them
// nor applies their volume. A later change of clip alone has no effect while clipData is set.
void AudioManager::PlayOwn(audio::AudioSource& source) {
    if (!source.clipData) source.clipData = LoadClip(source.clip);
    if (!source.clipData) return;
    source.MarkPlaying(true);
    Device().Start(source);
}

void AudioManager::PauseOwn(audio::AudioSource& source) {
    source.MarkPlaying(false);
    Device().Pause(source);
}

void AudioManager::ResumeOwn(audio::AudioSource& source) {
    source.MarkPlaying(true);
    // OnUpdate applies settings to listed sources only, so changes made during the pause are
    // passed on here before the sound resumes.
    Device().Apply(source);
    Device().Resume(source);
}

void AudioManager::StopOwn(audio::AudioSource& source) {
    source.MarkPlaying(false);
    Device().Stop(source);
}

// Shared start of the play calls. A null return means either a failed load, with *existing null,
// or music that already runs, with *existing set to its source; callers return *existing in both
// cases. The clip is loaded before other music is stopped, so a missing track does not silence the
// current one.
std::shared_ptr<const audio::AudioClip> AudioManager::BeginPlay(const std::string& name, AudioType audioType,
                                                                bool isAdditive, audio::AudioSource** existing) {
    *existing = nullptr;
    auto clip = LoadClip(name);
    if (!clip) return nullptr;
    // Asking for "A" while "A" runs changes nothing, not even its volume or looping; asking for
    // "B" stops the music first, additive tracks included.
    if (audioType == AudioType::Music && !isAdditive) {
        for (const auto& s : runningSources)
            if (s.name == name && s.audioSource) {
                *existing = s.audioSource.Get();
                return nullptr;
            }
        StopMusicSources();
    }
    return clip;
}

// clip must not be null. The source is fully set up before Device().Start sees it, and the entry
// joins the list with its start time and the clip's length, from which OnUpdate works out the end.
audio::AudioSource* AudioManager::Launch(engine::GameObject& go, std::shared_ptr<const audio::AudioClip> clip,
                                         AudioManagerSource entry, float volume) {
    auto* source = go.AddComponent<audio::AudioSource>();
    source->clip = entry.name;
    source->clipData = clip;
    source->loop = entry.isLooping;
    source->volume = volume;
    source->spatialBlend = entry.isPositional ? 1.0f : 0.0f;
    source->minDistance = entry.minDistance;
    source->maxDistance = entry.maxDistance;
    source->MarkPlaying(true);
    entry.audioSource = engine::Ref<audio::AudioSource>(source);
    entry.startedAt = Now();
    entry.duration = clip->length;
    runningSources.push_back(std::move(entry));
    Device().Start(*source);
    return source;
}

// Not positional: the object sits under the manager, spatialBlend is 0 and the volume takes no
// distance factor.
audio::AudioSource* AudioManager::Play(const std::string& name, AudioType audioType, float volumeScale, bool isLooping,
                                       bool isAdditive) {
    audio::AudioSource* existing = nullptr;
    auto clip = BeginPlay(name, audioType, isAdditive, &existing);
    if (!clip) return existing;
    engine::GameObject* go = engine::GameObject::Create("Audio<" + name + ">", &GetTransform());
    AudioManagerSource entry;
    entry.name = name;
    entry.audioType = audioType;
    entry.maxDistance = globalMaxDistance;
    entry.minDistance = globalMinDistance;
    entry.volumeScale = volumeScale;
    entry.isLooping = isLooping;
    entry.isPositional = false;
    return Launch(*go, std::move(clip), std::move(entry), GetVolumeForAudioType(audioType) * volumeScale);
}

// The two distances are accepted but unused, as Play starts a sound without a position.
audio::AudioSource* AudioManager::PlayLooping(const std::string& name, AudioType audioType, float volumeScale, Distance,
                                              Distance, bool isAdditive) {
    return Play(name, audioType, volumeScale, true, isAdditive);
}

audio::AudioSource* AudioManager::PlayAtPosition(const std::string& name, engine::Vector3 position, AudioType audioType,
                                                 float volumeScale, Distance maxDistance, Distance minDistance,
                                                 bool isLooping, bool isAdditive) {
    return StartPositional(name, nullptr, position, audioType, volumeScale, maxDistance, minDistance, isLooping,
                           isAdditive);
}

audio::AudioSource* AudioManager::PlayAtPosition(const std::string& name, const engine::Transform& transform,
                                                 AudioType audioType, float volumeScale, Distance maxDistance,
                                                 Distance minDistance, bool isLooping, bool isAdditive) {
    // The transform is read once; the sound does not follow it afterwards.
    return PlayAtPosition(name, transform.Position(), audioType, volumeScale, maxDistance, minDistance, isLooping,
                          isAdditive);
}

// The sound's object is a child of transform, so it moves along and, when it is destroyed with its
// parent, OnUpdate drops the entry.
audio::AudioSource* AudioManager::PlayAndParentTo(const std::string& name, engine::Transform* transform,
                                                  AudioType audioType, float volumeScale, Distance maxDistance,
                                                  Distance minDistance, bool isLooping, bool isAdditive) {
    if (!transform) return nullptr;
    return StartPositional(name, transform, transform->Position(), audioType, volumeScale, maxDistance, minDistance,
                           isLooping, isAdditive);
}

audio::AudioSource* AudioManager::StartPositional(const std::string& name, engine::Transform* parent,
                                                  engine::Vector3 position, AudioType audioType, float volumeScale,
                                                  Distance maxDistance, Distance minDistance, bool isLooping,
                                                  bool isAdditive) {
    audio::AudioSource* existing = nullptr;
    auto clip = BeginPlay(name, audioType, isAdditive, &existing);
    if (!clip) return existing;
    const engine::Vector3 p = position - cameraPositionOffset;
    render::Camera* camera = mainCamera.Get();
    const engine::Vector3 listener = camera ? camera->GetTransform().Position() : engine::Vector3{};

    engine::GameObject* go = parent ? engine::GameObject::Create("AudioInParent<" + name + ">", parent)
                                    : engine::GameObject::Create("AudioInWorld<" + name + ">", &GetTransform());
    if (parent) go->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    // Taking the listener's height leaves only horizontal distance between the new object and the
    // listener at the start.
    go->GetTransform().SetPosition({p.x, camera ? listener.y : 0.0f, p.z});

    AudioManagerSource entry;
    entry.name = name;
    entry.audioType = audioType;
    entry.maxDistance = maxDistance.value_or(globalMaxDistance);
    entry.minDistance = minDistance.value_or(globalMinDistance);
    entry.volumeScale = volumeScale;
    entry.isLooping = isLooping;
    entry.isPositional = true;
    float m = 1;
    if (camera) {
        // First volume only: it leaves minDistance out, and OnUpdate recomputes the factor when
        // there is a camera. At 5 units with maxDistance 10, t = 25 / 100 and m = 0.75; 0 / 0
        // reads as silent.
        const float t = SquaredDistance(listener, p) / (entry.maxDistance * entry.maxDistance);
        m = std::isnan(t) ? 0.0f : 1.0f - std::clamp(t, 0.0f, 1.0f);
    }
    return Launch(*go, std::move(clip), std::move(entry), GetVolumeForAudioType(audioType) * volumeScale * m);
}

// A sliding window: with perBucket 3 and bucketLength 0.5, a fourth start of the same name within
// 0.5 of game time returns null. Sounds that have already left the list do not count.
audio::AudioSource* AudioManager::PlayThrottled(const std::string& name, int perBucket, float bucketLength,
                                                AudioType audioType, float volumeScale, bool isLooping,
                                                bool isAdditive) {
    const float since = Now() - bucketLength;
    const auto count = std::count_if(runningSources.begin(), runningSources.end(), [&](const AudioManagerSource& s) {
        return s.audioSource && s.name == name && s.startedAt >= since;
    });
    if (count >= perBucket) return nullptr;
    return Play(name, audioType, volumeScale, isLooping, isAdditive);
}

void AudioManager::FadeIn(audio::AudioSource* source, float fadeDuration) {
    // The volume the source has now becomes the target, so it must be set before this call.
    if (source) fadeController.FadeAudioSource(source, source->volume, 0.0f, fadeDuration, {});
}

audio::AudioSource* AudioManager::PlayAndFadeIn(const std::string& name, AudioType audioType, float volumeScale,
                                                float fadeDuration, bool isLooping, bool isAdditive) {
    audio::AudioSource* source = Play(name, audioType, volumeScale, isLooping, isAdditive);
    FadeIn(source, fadeDuration);
    return source;
}

audio::AudioSource* AudioManager::PlayAtPositionAndFadeIn(const std::string& name, const engine::Transform& transform,
                                                          AudioType audioType, float volumeScale, Distance maxDistance,
                                                          Distance minDistance, float fadeDuration, bool isLooping,
                                                          bool isAdditive) {
    audio::AudioSource* source =
        PlayAtPosition(name, transform, audioType, volumeScale, maxDistance, minDistance, isLooping, isAdditive);
    FadeIn(source, fadeDuration);
    return source;
}

audio::AudioSource* AudioManager::PlayAtParentAndFadeIn(const std::string& name, engine::Transform* transform,
                                                        AudioType audioType, float volumeScale, float fadeDuration,
                                                        Distance maxDistance, Distance minDistance, bool isLooping,
                                                        bool isAdditive) {
    audio::AudioSource* source =
        PlayAndParentTo(name, transform, audioType, volumeScale, maxDistance, minDistance, isLooping, isAdditive);
    FadeIn(source, fadeDuration);
    return source;
}

// Acts only on listed sources, so a second call while the object still exists does nothing.
void AudioManager::Stop(audio::AudioSource* audioSource) {
    if (!audioSource) return;
    auto it = std::find_if(runningSources.rbegin(), runningSources.rend(),
                           [&](const AudioManagerSource& s) { return s.audioSource.Get() == audioSource; });
    if (it == runningSources.rend()) return;
    // base() of a reverse iterator points one past its element, so stepping once first yields the
    // element to erase.
    runningSources.erase(std::next(it).base());
    audioSource->MarkPlaying(false);
    Device().Stop(*audioSource);
    engine::Destroy(&audioSource->GetGameObject());
}

void AudioManager::FadeOutAndStop(audio::AudioSource* audioSource, float fadeDuration) {
    if (!audioSource) return;
    const bool running = std::any_of(runningSources.begin(), runningSources.end(),
                                     [&](const AudioManagerSource& s) { return s.audioSource.Get() == audioSource; });
    if (!running) return;
    // The source may be destroyed before the fade ends; the Ref then gives null and the callback
    // does nothing. Until Stop runs the entry stays listed, so the sound still counts as running.
    engine::Ref<audio::AudioSource> ref(audioSource);
    fadeController.FadeAudioSource(audioSource, 0.0f, audioSource->volume, fadeDuration, [this, ref] {
        if (auto* s = ref.Get()) Stop(s);
    });
}

void AudioManager::FadeAudioSource(audio::AudioSource* source, float endVolume, float startVolume, float duration,
                                   std::function<void()> onComplete) {
    if (!source) {
        // Completes at once without a source, where fadeController would drop the callback.
        if (onComplete) onComplete();
        return;
    }
    fadeController.FadeAudioSource(source, endVolume, startVolume, duration, std::move(onComplete));
}

void AudioManager::StopType(AudioType type) {
    // SourcesOf returns a separate list, which is needed because Stop erases from runningSources.
    for (auto* s : SourcesOf(type)) Stop(s);
}

void AudioManager::StopMusicSources() { StopType(AudioType::Music); }
void AudioManager::StopEffectSources() { StopType(AudioType::Effect); }

std::vector<audio::AudioSource*> AudioManager::SourcesOf(AudioType type) const {
    std::vector<audio::AudioSource*> out;
    for (const auto& s : runningSources)
        if (s.audioType == type)
            if (auto* src = s.audioSource.Get()) out.push_back(src);
    return out;
}

std::vector<audio::AudioSource*> AudioManager::GetMusicSources() const { return SourcesOf(AudioType::Music); }
std::vector<audio::AudioSource*> AudioManager::GetEffectSources() const { return SourcesOf(AudioType::Effect); }

audio::AudioSource* AudioManager::GetSourceByName(const std::string& name) const {
    // New entries are appended, so with several of one name the oldest wins.
    for (const auto& s : runningSources)
        if (s.name == name && s.audioSource) return s.audioSource.Get();
    return nullptr;
}

void AudioManager::SubscribeSFXTriggerer(SFXAudio* triggerer) {
    if (auto* relay = SFXAudioEventRelay::Instance()) relay->SubscribeSFXTriggerer(triggerer);
}

void AudioManager::UnSubscribeSFXTriggerer(SFXAudio* triggerer) {
    // As in OnDestroy, the relay is not fetched when none exists.
    if (Singleton<SFXAudioEventRelay>::HasInstance())
        if (auto* relay = SFXAudioEventRelay::Instance()) relay->UnSubscribeSFXTriggerer(triggerer);
}

void AudioManager::TriggerAudioEvent(AudioEvents eventType) {
    if (auto* relay = SFXAudioEventRelay::Instance()) relay->TriggerAudioEvent(eventType);
}

// Order matters: distance volumes are written first, fades then override them, and only afterwards
// does the device get the result. The list is walked backwards so that erasing leaves the
// unvisited entries in place.
void AudioManager::OnUpdate() {
    const float now = Now();
    render::Camera* camera = mainCamera.Get();
    const engine::Vector3 listener = camera ? camera->GetTransform().Position() : engine::Vector3{};
    for (size_t i = runningSources.size(); i-- > 0;) {
        AudioManagerSource& entry = runningSources[i];
        audio::AudioSource* source = entry.audioSource.Get();
        if (!source) {  // its object went with its parent, or someone destroyed it
            runningSources.erase(runningSources.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A one-shot ends by the clock, not by asking the device: started at 10 with a length of
        // 2.5, it goes on the first update at or after 12.5. source was fetched before the erase
        // because entry must not be used after it.
        if (!entry.isLooping && now >= entry.startedAt + entry.duration) {
            runningSources.erase(runningSources.begin() + static_cast<std::ptrdiff_t>(i));
            source->MarkPlaying(false);
            Device().Stop(*source);
            engine::Destroy(&source->GetGameObject());
            continue;
        }
        // Without a camera there is no listener, and volumes set at launch stay unless a fade
        // changes them.
        if (camera) {
            dropoffController.UpdateAudioDropoff(*this, entry, listener);
            if (entry.isPositional) panningController.UpdatePanning(entry, listener);
        }
    }
    fadeController.UpdateAudioFades(engine::Time::Current().DeltaTime());
    // A second pass, because fade callbacks may have stopped sources and changed the list.
    for (auto& entry : runningSources)
        if (auto* source = entry.audioSource.Get()) Device().Apply(*source);
    Device().Sweep();
}
