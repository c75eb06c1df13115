/*
 * Feeds scene, map and match state events to the music player and checks which track the audio
 * manager is really playing. The player picks a track name from the event and, for match music,
 * from the map's sku, then has the manager play it as looping music that replaces the previous
 * track. The player is created in the setup, before an event is sent, because it can only react to
 * what it hears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/audio/AudioManager.h"
#include "match/audio/AudioMusicPlayer.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

struct MusicFixture : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<audio::RecordingAudioDevice> device = std::make_shared<audio::RecordingAudioDevice>();
    AudioManager* audio = nullptr;
    AudioMusicPlayer* music = nullptr;

    void SetUp() override {
        audio = AudioManager::Instance();
        audio->SetDevice(device);
        audio->SetVolumeForAudioType(AudioType::Music, 1);
        music = AudioMusicPlayer::Instance();
    }
    // This only announces a change; the runner's own state is not touched, so the two arguments
    // are all a listener learns about the transition.
    void State(GameState previous, GameState current) {
        GameStateUpdatedEvent e;
        e.previous = previous;
        e.current = current;
        EventManager::Instance()->Trigger(e);
    }
    void Scene(const std::string& name) {
        SceneLoadedEvent e;
        e.name = name;
        EventManager::Instance()->Trigger(e);
    }
    GameMap* StartMatch(const std::string& sku) {
        auto* runner = engine.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        engine.Step(0.02f);
        auto* map = engine.CreateObject("Map")->AddComponent<GameMap>();
        auto data = std::make_shared<DataMap>();
        // The sku becomes part of the track names: "map-spaceship" leads to MX_Lobby_map-spaceship
        // and BGM_map-spaceship.
        data->sku = sku;
        map->data = data;
        runner->localMap = map;
        return map;
    }
    // Asks the manager and not the player, so a track left running by mistake would show up as an
    // extra name.
    std::vector<std::string> Heard() const {
        std::vector<std::string> out;
        for (auto* s : audio->GetMusicSources()) out.push_back(s->clip);
        return out;
    }
};

TEST_F(MusicFixture, TracksFollowTheSceneMapAndMatchState) {
    Scene("MainMenuScene");
    EXPECT_EQ(Heard(), std::vector<std::string>{"Sounds/Music/MX_DressingRoom"});
    auto* first = music->currentTrack.Get();
    // Loading the same scene again, or one without a track of its own, must keep the very same
    // source, so the music does not start over.
    Scene("MainMenuScene");
    Scene("LoadingScene");
    EXPECT_EQ(music->currentTrack.Get(), first);

    State(GameState::Lobby, GameState::InGame);  // no match: nothing changes
    EXPECT_EQ(music->currentTrackName, "Sounds/Music/MX_DressingRoom");

    GameMap* map = StartMatch("map-spaceship");
    GameMapUpdatedEvent updated;
    updated.map = map;
    EventManager::Instance()->Trigger(updated);
    EXPECT_EQ(Heard(), std::vector<std::string>{"Sounds/Music/MX_Lobby_map-spaceship"});

    // Going from one meeting state to the other, or to Initializing, keeps the current track. The
    // rows run in order on one player, so each starts with the music the row before it left.
    const struct {
        GameState previous, current;
        const char* track;
    } steps[] = {
        {GameState::Lobby, GameState::InGame, "Sounds/Music/BGM_map-spaceship"},
        {GameState::InGame, GameState::MeetingReport, "Sounds/Music/MX_VotingPhase"},
        {GameState::MeetingReport, GameState::MeetingEmergency, "Sounds/Music/MX_VotingPhase"},
        {GameState::MeetingEmergency, GameState::InGame, "Sounds/Music/BGM_map-spaceship"},
        {GameState::InGame, GameState::Initializing, "Sounds/Music/BGM_map-spaceship"},
        {GameState::InGame, GameState::Lobby, "Sounds/Music/MX_Lobby_map-spaceship"},
    };
    for (const auto& s : steps) {
        State(s.previous, s.current);
        EXPECT_EQ(Heard(), std::vector<std::string>{s.track}) << s.track;
        EXPECT_EQ(music->currentTrackName, s.track);
    }
}

TEST_F(MusicFixture, ANewTrackReplacesTheOldAtOnceAndFadesInToHalfVolume) {
    Scene("MainMenuScene");
    // 200 steps are 4 s, longer than the 3 s fade-in, so the old track has settled at 0.5.
    for (int i = 0; i < 200; ++i) engine.Step(0.02f);
    auto* old = music->currentTrack.Get();
    ASSERT_NE(old, nullptr);
    EXPECT_FLOAT_EQ(old->volume, 0.5f);
    EXPECT_TRUE(old->loop);

    // No match is running here, yet the voting track plays: unlike the map's own music, it needs
    // no sku.
    State(GameState::InGame, GameState::MeetingEmergency);
    EXPECT_EQ(Heard(), std::vector<std::string>{"Sounds/Music/MX_VotingPhase"});
    auto* track = music->currentTrack.Get();
    EXPECT_FLOAT_EQ(track->volume, 0);
    // The first fade update applies the starting volume, so 76 steps show the value for 1.5 s,
    // half of the fade: 0.25. After 80 more, 3.12 s have passed and the fade is over.
    for (int i = 0; i < 76; ++i) engine.Step(0.02f);
    EXPECT_NEAR(track->volume, 0.25f, 0.02f);
    for (int i = 0; i < 80; ++i) engine.Step(0.02f);
    EXPECT_FLOAT_EQ(track->volume, 0.5f);
    EXPECT_EQ(audio->runningSources.size(), 1u);
}

}  // namespace
