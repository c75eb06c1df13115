#pragma once
// Picks the music for the current scene, map and match state; one track at a time.
#include <string>

#include "core/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

struct SceneLoadedEvent;
struct GameMapUpdatedEvent;
struct GameStateUpdatedEvent;

class AudioMusicPlayer : public Singleton<AudioMusicPlayer> {
public:
    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kCrossFadeSeconds = 3.0f;

    engine::Ref<audio::AudioSource> currentTrack;
    std::string currentTrackName;

    // Nothing when the track already plays; else the current one fades out and the new one fades in.
    void CrossFadeCurrentMusic(const std::string& newMusicName, float musicVolume);
    void StopCurretMusic();

    void OnInit() override;

protected:
    void OnDestroy() override;

private:
    void OnSceneLoaded(const SceneLoadedEvent& e);
    void OnGameMapUpdated(const GameMapUpdatedEvent& e);
    void OnGameStateUpdated(const GameStateUpdatedEvent& e);
};
