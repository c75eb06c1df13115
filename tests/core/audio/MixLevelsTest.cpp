// The mix a player hears through a menu, a lobby and a round, mixed offline from the packaged
// clips as the mixer sums them: no sample reaches full scale and the peaks stay at or below
// -1 dBFS, a sting stands at most 6 dB above the music it plays over, every click and footstep
// is heard above the music, and no music loop repeats within a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/audio/AudioManager.h"
#include "match/audio/AudioMusicPlayer.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixdownAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/buttons/ButtonHelper.h"
#include "ui/buttons/UISoundEffect.h"

namespace {

constexpr int kRate = audio::MixdownAudioDevice::kRate;
constexpr float kFrame = 1.0f / 60;

const char* const kStings[] = {"Sounds/Music/MX_BodyFound",   "Sounds/SFX/SFX_AlarmMeeting",
                               "Sounds/SFX/SFX_CrewmatesWin", "Sounds/SFX/SFX_TurncloaksWin",
                               "Sounds/SFX/SFX_JesterWin",    "Sounds/SFX/SFX_SheriffWin"};

std::string StemOf(const std::string& clip) {
    for (const char* sting : kStings)
        if (clip == sting) return "sting";
    if (clip.rfind("Sounds/Music/", 0) == 0) return "music";
    if (clip.rfind("Sounds/UI/", 0) == 0) return "click";
    if (clip.rfind("Sounds/FS/", 0) == 0) return "footstep";
    return "other";
}

double Db(double power) { return 10 * std::log10(std::max(power, 1e-12)); }

// Mean power of a stereo stem over frames [from, to).
double Power(const std::vector<float>& stem, size_t from, size_t to) {
    to = std::min(to, stem.size() / 2);
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from * 2; i < to * 2; ++i) sum += double(stem[i]) * stem[i];
    return sum / double((to - from) * 2);
}

// The loudest 400 ms of a stem within [from, to), stepped by 50 ms.
double LoudestPower(const std::vector<float>& stem, size_t from, size_t to) {
    const size_t window = kRate * 4 / 10, stride = kRate / 20;
    double best = 0;
    for (size_t at = from; at + window <= to; at += stride) best = std::max(best, Power(stem, at, at + window));
    return best;
}

struct MixFixture : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<audio::MixdownAudioDevice> device =
        std::make_shared<audio::MixdownAudioDevice>(engine.GetResources());
    AudioManager* sound = nullptr;
    ui::Button* click = nullptr;
    ui::Button* back = nullptr;
    int step = 0;

    void SetUp() override {
        device->stemOf = StemOf;
        sound = AudioManager::Instance();
        sound->SetDevice(device);
        // The settings screen's toggles, both on.
        sound->SetVolumeForAudioType(AudioType::Music, 1);
        sound->SetVolumeForAudioType(AudioType::Effect, 1);
        AudioMusicPlayer::Instance();
        engine.Build([&] {
            engine::GameObject* go = engine.CreateObject("Play");
            click = go->AddComponent<ui::Button>();
            go->AddComponent<ButtonHelper>()->soundEffect = ButtonSoundEffect::Default;
            engine::GameObject* b = engine.CreateObject("Close");
            back = b->AddComponent<ui::Button>();
            b->AddComponent<ButtonHelper>()->soundEffect = ButtonSoundEffect::Back;
        });
        Run(0.1f);
    }
    void TearDown() override { sound->SetDevice(nullptr); }

    void Run(float seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) {
            engine.Step(kFrame);
            device->Advance(kFrame);
        }
    }
    // Walks: a step on metal floor every 0.35 s, at the listener, as the local player's are.
    void Walk(float seconds) {
        for (float t = 0; t < seconds; t += 0.35f) {
            const std::string clip =
                "Sounds/FS/FS_Metal" + std::string(step % 12 < 9 ? "0" : "") + std::to_string(step % 12 + 1);
            ++step;
            sound->PlayAtPosition(clip, engine::Vector3{}, AudioType::Effect, 0.72f,
                                  sound->GetGlobalMaxDroppoffDistance(), sound->GetGlobalMinDroppoffDistance());
            Run(0.35f);
        }
    }
    void Clicks(int count) {
        for (int i = 0; i < count; ++i) {
            (i % 3 == 2 ? back : click)->Press();
            Run(0.7f);
        }
    }
    void State(GameState previous, GameState current) {
        GameStateUpdatedEvent e;
        e.previous = previous;
        e.current = current;
        EventManager::Instance()->Trigger(e);
    }
};

TEST_F(MixFixture, AMenuALobbyAndARoundMixWithoutClippingAndWithEverySoundHeard) {
    // The menu: its music, clicks on its buttons, the avatar walking.
    SceneLoadedEvent menu;
    menu.name = "MainMenuScene";
    EventManager::Instance()->Trigger(menu);
    Run(4);
    Clicks(5);
    Walk(4);
    Clicks(3);

    // The lobby of a map: its music, walking and clicks.
    auto* runner = engine.CreateObject("Runner")->AddComponent<GameRunner>();
    runner->NetworkStart();
    engine.Step(kFrame);
    device->Advance(kFrame);
    auto* map = engine.CreateObject("Map")->AddComponent<GameMap>();
    auto data = std::make_shared<DataMap>();
    data->sku = "map-spaceship";
    map->data = data;
    runner->localMap = map;
    GameMapUpdatedEvent updated;
    updated.map = map;
    EventManager::Instance()->Trigger(updated);
    Run(4);
    Walk(5);
    Clicks(3);

    // The round: its music, walking, a body found and the meeting, play again, the alarm of an
    // emergency meeting, and every result sting over the round's music.
    State(GameState::Lobby, GameState::InGame);
    Run(4);
    Walk(6);
    sound->Play("Sounds/Music/MX_BodyFound", AudioType::Effect, 1, false, false);
    Run(1);
    State(GameState::InGame, GameState::MeetingReport);
    Run(5);
    Clicks(3);
    State(GameState::MeetingReport, GameState::InGame);
    Run(4);
    Walk(3);
    sound->Play("Sounds/SFX/SFX_AlarmMeeting", AudioType::Effect, 1, false, false);
    Run(3);
    for (const char* win : {"Sounds/SFX/SFX_CrewmatesWin", "Sounds/SFX/SFX_TurncloaksWin", "Sounds/SFX/SFX_JesterWin",
                            "Sounds/SFX/SFX_SheriffWin"}) {
        sound->Play(win, AudioType::Effect, 1, false, false);
        Run(6.5f);
    }

    const auto& out = device->Output();
    const auto& stems = device->Stems();
    const auto& starts = device->StemStarts();
    ASSERT_EQ(stems.count("music"), 1u);
    ASSERT_EQ(stems.count("sting"), 1u);
    ASSERT_EQ(stems.count("click"), 1u);
    ASSERT_EQ(stems.count("footstep"), 1u);
    const std::vector<float>& music = stems.at("music");

    // Peaks.
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
    const double peakDb = 20 * std::log10(peak / 32768.0);
    std::cout << "mixed " << out.size() / 2.0 / kRate << " s, peak " << peakDb << " dBFS, music "
              << Db(Power(music, 0, out.size() / 2)) << " dBFS\n";
    EXPECT_EQ(device->ClippedSamples(), 0u) << "no sum beyond full scale";
    EXPECT_LE(peakDb, -1.0) << "peaks at or below -1 dBFS";

    // Each sting against the music around it: the music's 6 s before the sting.
    ASSERT_EQ(starts.at("sting").size(), std::size(kStings));
    for (size_t i = 0; i < starts.at("sting").size(); ++i) {
        SCOPED_TRACE(kStings[i]);
        const size_t at = starts.at("sting")[i];
        const double bed = Db(Power(music, at - 6 * kRate, at));
        const double sting = Db(LoudestPower(stems.at("sting"), at, at + 6 * kRate));
        std::cout << "sting at " << double(at) / kRate << " s: " << sting << " dBFS over music at " << bed << " dBFS\n";
        EXPECT_GT(bed, -45) << "music plays under it";
        EXPECT_LE(sting - bed, 6.0) << "no more than 6 dB above the music";
        EXPECT_GT(sting - bed, -6.0) << "still a sting";
    }

    // Every click (its first 30 ms) and footstep (its first 100 ms) above the music at that time.
    const struct {
        const char* stem;
        size_t frames;
        size_t count;
    } cues[] = {{"click", kRate * 3 / 100, 14}, {"footstep", kRate / 10, 51}};
    for (const auto& cue : cues) {
        SCOPED_TRACE(cue.stem);
        EXPECT_GE(starts.at(cue.stem).size(), cue.count);
        double worst = 1e9;
        for (size_t at : starts.at(cue.stem)) {
            const double margin =
                Db(Power(stems.at(cue.stem), at, at + cue.frames)) - Db(Power(music, at, at + cue.frames));
            worst = std::min(worst, margin);
        }
        std::cout << cue.stem << ": at least " << worst << " dB above the music\n";
        EXPECT_GE(worst, 3.0) << "heard above the music";
    }
}

TEST(MusicLoops, NoLoopRepeatsWithinAMinute) {
    engine::Engine engine;
    const engine::Resources& resources = engine.GetResources();
    const std::vector<std::string> tracks = resources.List("Sounds/Music");
    ASSERT_GE(tracks.size(), 10u);
    for (const std::string& track : tracks) {
        if (track == "Sounds/Music/MX_BodyFound") continue;  // a sting, played once
        SCOPED_TRACE(track);
        auto clip = audio::ReadPackagedClip(resources, track);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->length, 60.0f);
    }
}

}  // namespace
