/*
 * Changes the background music when a scene loads, the map changes or the match enters another
 * state. Each handler only works out a track name; CrossFadeCurrentMusic compares it with the
 * remembered name and does the switching. The track and its name are set and cleared together, so
 * an empty name means no track is current.
 */
#include "match/audio/AudioMusicPlayer.h"

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/audio/AudioManager.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"

namespace {

// The sku of the running match's local map, or nullptr without one.
const std::string* LocalMapSku() {
    // Gives a pointer into the map's data, not a copy, so callers build the track name from it at
    // once and don't keep it.
    GameRunner* runner = GameRunner::Current();
    GameMap* map = runner ? runner->LocalMap() : nullptr;
    return map && map->Data() ? &map->Data()->sku : nullptr;
}

}  // namespace

void AudioMusicPlayer::OnInit() {
    if (auto* events = EventManager::Instance()) {
        events->AddListener(this, &AudioMusicPlayer::OnSceneLoaded);
        events->AddListener(this, &AudioMusicPlayer::OnGameMapUpdated);
        events->AddListener(this, &AudioMusicPlayer::OnGameStateUpdated);
    }
}

void AudioMusicPlayer::OnDestroy() {
    // The override hides the singleton's own clean-up, so it has to be called explicitly, and
    // before the early return below.
    Singleton<AudioMusicPlayer>::OnDestroy();
    if (!Singleton<EventManager>::HasInstance()) return;
    if (auto* events = EventManager::Instance()) {
        events->RemoveListener(this, &AudioMusicPlayer::OnSceneLoaded);
        events->RemoveListener(this, &AudioMusicPlayer::OnGameMapUpdated);
        events->RemoveListener(this, &AudioMusicPlayer::OnGameStateUpdated);
    }
}

void AudioMusicPlayer::OnSceneLoaded(const SceneLoadedEvent& e) {
    if (e.name == "MainMenuScene") CrossFadeCurrentMusic("Sounds/Music/MX_DressingRoom", kMusicVolume);
}

void AudioMusicPlayer::OnGameMapUpdated(const GameMapUpdatedEvent& e) {
    // Uses the map carried by the event, so it doesn't depend on the runner knowing its local map
    // yet.
    if (e.map && e.map->Data()) CrossFadeCurrentMusic("Sounds/Music/MX_Lobby_" + e.map->Data()->sku, kMusicVolume);
}

void AudioMusicPlayer::OnGameStateUpdated(const GameStateUpdatedEvent& e) {
    switch (e.current) {
        case GameState::MeetingReport:
        case GameState::MeetingEmergency:
            CrossFadeCurrentMusic("Sounds/Music/MX_VotingPhase", kMusicVolume);
            break;
        case GameState::InGame:
            // Also brings the map's music back after a meeting. Without a local map the current
            // track simply plays on.
            if (const std::string* sku = LocalMapSku()) CrossFadeCurrentMusic("Sounds/Music/BGM_" + *sku, kMusicVolume);
            break;
        case GameState::Lobby:
            if (const std::string* sku = LocalMapSku())
                CrossFadeCurrentMusic("Sounds/Music/MX_Lobby_" + *sku, kMusicVolume);
            break;
        // Initializing, or an unknown state, leaves the music alone.
        default:
            break;
    }
}

void AudioMusicPlayer::CrossFadeCurrentMusic(const std::string& newMusicName, float musicVolume) {
    if (newMusicName == currentTrackName) return;
    // Done before the audio manager is looked up: if there is none, the name is already cleared,
    // and a later request for the same track isn't mistaken for one that is playing.
    StopCurretMusic();
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    currentTrack = audio->PlayAndFadeIn(newMusicName, AudioType::Music, musicVolume, kCrossFadeSeconds, true, false);
    currentTrackName = newMusicName;
}

void AudioMusicPlayer::StopCurretMusic() {
    // The source may be gone or finished by now, and then there is nothing to fade. The reference
    // and the name are cleared in either case, so the same track can be started again.
    if (auto* track = currentTrack.Get())
        if (track->IsPlaying())
            if (auto* audio = AudioManager::Instance()) audio->FadeOutAndStop(track, kCrossFadeSeconds);
    currentTrack.Reset();
    currentTrackName.clear();
}
