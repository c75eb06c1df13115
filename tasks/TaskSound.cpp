/*
 * Plays task effects through the audio manager; a looping sound belongs to the caller's reference
 * until it is passed to Stop.
 */
#include "tasks/TaskSound.h"

#include "core/audio/AudioManager.h"

namespace TaskSound {

void Play(const std::string& path) {
    if (path.empty()) return;
    if (auto* audio = AudioManager::Instance()) audio->Play(path, AudioType::Effect, 1);
}

engine::Ref<audio::AudioSource> PlayLooping(const std::string& path) {
    if (path.empty()) return {};
    auto* audio = AudioManager::Instance();
    return engine::Ref<audio::AudioSource>(audio ? audio->PlayLooping(path, AudioType::Effect, 1) : nullptr);
}

void Stop(engine::Ref<audio::AudioSource>& source) {
    if (auto* s = source.Get()) {
        // Done on the source itself, because at shutdown the manager may be gone and the call
        // below is skipped.
        s->MarkPlaying(false);
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance()) audio->Stop(s);
    }
    source.Reset();
}

bool IsPlaying(const engine::Ref<audio::AudioSource>& source) {
    const auto* s = source.Get();
    return s && s->IsPlaying();
}

}  // namespace TaskSound
