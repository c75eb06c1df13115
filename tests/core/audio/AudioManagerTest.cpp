/*
 * Drives the audio manager through its public calls and engine steps, and checks the outcome on
 * the returned sources and on a recording device that lists what was loaded, started and stopped.
 * Started sounds are tracked as running sources; stepping the engine ends finished clips, updates
 * falloff and pan, and advances fades. The manager is fetched after the engine is built, and the
 * device is set before anything plays, since the checks read the device's lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/SceneLoadedEvent.h"
#include "core/EventManager.h"
#include "core/StorageManager.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace {

constexpr const char* kVoting = "Sounds/Music/MX_VotingPhase";
constexpr const char* kLobby = "Sounds/Music/MX_Lobby_map-spaceship";

struct AudioFixture : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<audio::RecordingAudioDevice> device = std::make_shared<audio::RecordingAudioDevice>();
    AudioManager* audio = nullptr;
    void SetUp() override {
        audio = AudioManager::Instance();
        audio->SetDevice(device);
        // A volume absent from storage counts as silence, so without these two calls the expected
        // volumes below would come out as 0.
        audio->SetVolumeForAudioType(AudioType::Effect, 1);
        audio->SetVolumeForAudioType(AudioType::Music, 1);
    }
    // A main camera at (0, 10, 0), taken by the manager on the next scene load.
    render::Camera* AddCamera() {
        auto* go = engine.CreateObject("Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({0, 10, 0});
        auto* cam = go->AddComponent<render::Camera>();
        SceneLoadedEvent loaded;
        loaded.name = "GameScene";
        EventManager::Instance()->Trigger(loaded);
        return cam;
    }
};

// The inner scope ends the first engine before the second is built, so the second part starts with
// a manager that has not read its volumes yet.
TEST(AudioManagerVolumes, StoredVolumesAreReadOnceAtStartAndAbsentOnesAreSilent) {
    {
        engine::Engine engine;
        auto device = std::make_shared<audio::RecordingAudioDevice>();
        AudioManager::Instance()->SetDevice(device);
        AudioManager::Instance()->Play("Sounds/SFX/SFX_Click", AudioType::Effect);
        AudioManager::Instance()->Play(kVoting, AudioType::Music);
        // Silent sounds are still started, at volume 0, and not skipped.
        ASSERT_EQ(device->started.size(), 2u);
        EXPECT_EQ(device->started[0].volume, 0.0f);
        EXPECT_EQ(device->started[1].volume, 0.0f);
    }
    engine::Engine engine;
    // Storage is filled before the manager is first fetched, because the manager reads it once at
    // its start. The 3.0 comes back as 1.0, since reads are limited to the range 0 to 1.
    StorageManager::Instance()->SetFloat(AudioManager::KEY_EFFECTS_VOLUME, 3.0f);
    StorageManager::Instance()->SetFloat(AudioManager::KEY_MUSIC_VOLUME, 0.25f);
    auto* audio = AudioManager::Instance();
    EXPECT_FLOAT_EQ(audio->GetVolumeForAudioType(AudioType::Effect), 1.0f);
    EXPECT_FLOAT_EQ(audio->GetVolumeForAudioType(AudioType::Music), 0.25f);
    audio->SetVolumeForAudioType(AudioType::Music, -2.0f);
    EXPECT_FLOAT_EQ(audio->audioVolume[AudioType::Music], -2.0f);  // kept as given, clamped on read
    EXPECT_FLOAT_EQ(audio->GetVolumeForAudioType(AudioType::Music), 0.0f);
    // A type with no entry in the map reads as full volume, unlike a value absent from storage,
    // which reads as 0.
    audio->audioVolume.clear();
    EXPECT_FLOAT_EQ(audio->GetVolumeForAudioType(AudioType::Music), 1.0f);
}

TEST_F(AudioFixture, OneShotsEndAfterTheirClipWhileLoopsRunUntilStopped) {
    auto* parent = engine.CreateObject("Player");
    parent->GetTransform().SetPosition({4, 0, 2});
    // The loop hangs under the parent's transform and moves with it, while the one-shot below
    // takes the parent's position once, at the start. After the parent moves from x = 4 to x = 9
    // they are at 9 and 4.
    auto* loop = audio->PlayAndParentTo("Sounds/SFX/SFX_AlienStunLoop", &parent->GetTransform(), AudioType::Effect, 1,
                                        {}, {}, true);
    auto* once = audio->PlayAtPosition("Sounds/SFX/SFX_AlienHealDone", parent->GetTransform(), AudioType::Effect);
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(&loop->GetTransform().Parent()->GetGameObject(), parent);
    EXPECT_EQ(loop->GetGameObject().Name(), "AudioInParent<Sounds/SFX/SFX_AlienStunLoop>");
    EXPECT_EQ(once->GetGameObject().Name(), "AudioInWorld<Sounds/SFX/SFX_AlienHealDone>");
    ASSERT_EQ(device->started.size(), 2u);
    EXPECT_TRUE(device->started[0].loop);
    EXPECT_TRUE(device->started[1].positional);
    EXPECT_FLOAT_EQ(device->started[1].position.x, 4);

    parent->GetTransform().SetPosition({9, 0, 2});
    EXPECT_FLOAT_EQ(loop->GetTransform().Position().x, 9);
    EXPECT_FLOAT_EQ(once->GetTransform().Position().x, 4);

    // 49 steps of 1/50 s make 0.98 s, just short of the clip's end, so the one-shot is still found
    // by name.
    for (int i = 0; i < 49; ++i) engine.Step(1.0f / 50);
    EXPECT_EQ(audio->GetSourceByName("Sounds/SFX/SFX_AlienHealDone"), once);
    engine.Step(1.0f / 50);  // the clip lasts 1 s: ends on the first frame at or after it
    EXPECT_EQ(audio->GetSourceByName("Sounds/SFX/SFX_AlienHealDone"), nullptr);
    EXPECT_EQ(audio->GetSourceByName("Sounds/SFX/SFX_AlienStunLoop"), loop);

    audio->Stop(loop);
    audio->Stop(loop);  // a second stop is nothing
    EXPECT_TRUE(audio->runningSources.empty());
    // One stop is the one-shot running out and the other is the loop; the repeated call adds none.
    EXPECT_EQ(device->stopped.size(), 2u);
}

TEST_F(AudioFixture, MusicIsExclusiveUnlessAdditive) {
    auto* first = audio->Play(kVoting, AudioType::Music, 0.5f, true);
    // Asking for music that is already playing returns the running source and does not restart it.
    EXPECT_EQ(audio->Play(kVoting, AudioType::Music, 0.5f, true), first);
    auto* effect = audio->Play("Sounds/SFX/SFX_Click", AudioType::Effect);
    // The last argument makes this track additive, so the first one keeps playing beside it.
    auto* extra = audio->Play("Sounds/Music/MX_Sting", AudioType::Music, 1, false, true);
    EXPECT_EQ(audio->GetMusicSources(), (std::vector<audio::AudioSource*>{first, extra}));

    // A non-additive track stops both music sources, the additive one included, and leaves the
    // effect running.
    auto* second = audio->Play(kLobby, AudioType::Music, 0.5f, true);
    EXPECT_EQ(audio->GetMusicSources(), std::vector<audio::AudioSource*>{second});
    EXPECT_EQ(audio->GetEffectSources(), std::vector<audio::AudioSource*>{effect});
    // The four starts are first, effect, extra and second; the repeated request for the first
    // track reached no device.
    EXPECT_EQ(device->started.size(), 4u);

    audio->StopMusicSources();
    EXPECT_TRUE(audio->GetMusicSources().empty());
    EXPECT_EQ(audio->GetEffectSources().size(), 1u);
}

TEST_F(AudioFixture, ThrottledPlaysCountOnlyRecentRunningSoundsOfTheName) {
    const char* name = "Sounds/SFX/SFX_Coin";
    // At most 2 sounds of this name may have started within the last 0.5 s; a third request is
    // refused with null. Other names have their own count.
    EXPECT_NE(audio->PlayThrottled(name, 2, 0.5f, AudioType::Effect), nullptr);
    EXPECT_NE(audio->PlayThrottled(name, 2, 0.5f, AudioType::Effect), nullptr);
    EXPECT_EQ(audio->PlayThrottled(name, 2, 0.5f, AudioType::Effect), nullptr);
    EXPECT_NE(audio->PlayThrottled("Sounds/SFX/SFX_Other", 2, 0.5f, AudioType::Effect), nullptr);
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 50);  // 0.6 s: both still run, but started too long ago
    EXPECT_NE(audio->PlayThrottled(name, 2, 0.5f, AudioType::Effect), nullptr);
    // Two early plays, one of the other name and one after the wait make four, so the refused
    // request started nothing.
    EXPECT_EQ(device->started.size(), 4u);
}

TEST_F(AudioFixture, MissingClipsAreLoggedAndPlayNothingAndClipsLoadOnce) {
    device->missingClips.insert("Sounds/SFX/SFX_Nowhere");
    engine::LogCapture cap;
    EXPECT_EQ(audio->Play("Sounds/SFX/SFX_Nowhere", AudioType::Effect), nullptr);
    EXPECT_EQ(audio->PlayAtPosition("Sounds/SFX/SFX_Nowhere", engine::Vector3{1, 0, 1}, AudioType::Effect), nullptr);
    EXPECT_EQ(audio->Play("", AudioType::Effect), nullptr);
    EXPECT_TRUE(cap.Contains("Audio clip don't found: Sounds/SFX/SFX_Nowhere"));
    EXPECT_TRUE(device->started.empty());
    EXPECT_TRUE(audio->runningSources.empty());

    // The preloaded clip is kept and reused, so two plays after it cause no further load.
    audio->Preload("Sounds/SFX/SFX_Click");
    audio->Play("Sounds/SFX/SFX_Click", AudioType::Effect);
    audio->Play("Sounds/SFX/SFX_Click", AudioType::Effect);
    EXPECT_EQ(std::count(device->loaded.begin(), device->loaded.end(), "Sounds/SFX/SFX_Click"), 1);
}

TEST_F(AudioFixture, PositionalSoundsFallOffAndPanFromTheCamera) {
    AddCamera();
    // At the camera's height, 20 units to the right.
    auto* s = audio->PlayAtPosition("Sounds/SFX/SFX_Door", engine::Vector3{20, 10, 0}, AudioType::Effect);
    ASSERT_NE(s, nullptr);
    // The starting volume falls off from distance 0: 1 - 400/625 = 0.36. From the next frame on
    // the near distance of 12 applies, giving 1 - (400 - 144) / (625 - 144), about 0.47, and a pan
    // of (20 - 12) / 13.
    EXPECT_NEAR(s->volume, 1.0f - 400.0f / 625.0f, 1e-5);
    engine.Step(0.02f);
    EXPECT_NEAR(s->volume, 1.0f - 256.0f / 481.0f, 1e-5);
    EXPECT_NEAR(s->panStereo, 8.0f / 13.0f, 1e-5);

    // The point is lifted to the camera's height, less the offset.
    audio->SetCameraPositionOffset({0, 0, 5});
    // The source ends up at (-3, 10, 0), but its starting volume uses the given point and the
    // camera position plus the offset, (0, 10, 5): 9 + 100 + 0 = 109.
    auto* low = audio->PlayAtPosition("Sounds/SFX/SFX_Vent", engine::Vector3{-3, 0, 5}, AudioType::Effect, 0.5f);
    EXPECT_FLOAT_EQ(low->GetTransform().Position().y, 10);
    EXPECT_FLOAT_EQ(low->GetTransform().Position().z, 0);
    EXPECT_FLOAT_EQ(low->volume, 0.5f * (1.0f - 109.0f / 625.0f));  // measured from the point itself

    // The new type volume reaches a sound that is already running on the next step: 0.5 of its own
    // times 0.5 gives 0.25.
    audio->SetVolumeForAudioType(AudioType::Effect, 0.5f);
    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(low->volume, 0.25f);  // inside the full-volume distance
    EXPECT_FLOAT_EQ(low->panStereo, 0);
}

TEST_F(AudioFixture, StoppingAndFadingForeignSourcesDoesNothing) {
    auto* go = engine.CreateObject("Radio");
    auto* foreign = go->AddComponent<audio::AudioSource>();
    foreign->volume = 0.7f;
    // The reference turns false once its source is destroyed, so it shows that neither call
    // removed a source the manager did not start.
    engine::Ref<audio::AudioSource> ref(foreign);
    audio->Stop(foreign);
    audio->FadeOutAndStop(foreign, 1);
    engine.Step(0.02f);
    EXPECT_TRUE(ref);
    EXPECT_FLOAT_EQ(foreign->volume, 0.7f);
    EXPECT_TRUE(audio->fadeController.fadesInProcess.empty());

    bool completed = false;
    // With a null source the manager runs the completion at once, with no update needed, so a
    // caller's follow-up is not lost.
    audio->FadeAudioSource(nullptr, 1, 0, 2, [&] { completed = true; });
    EXPECT_TRUE(completed);
}

TEST_F(AudioFixture, FadesInAndOutThenStops) {
    auto* s = audio->PlayAndFadeIn(kVoting, AudioType::Music, 0.5f, 1.0f, true);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0);
    // The fade takes 1 s and its first update still applies the starting volume, so 26 steps show
    // the value for 0.5 s: half of 0.5. The 30 further steps pass the end.
    for (int i = 0; i < 26; ++i) engine.Step(0.02f);
    EXPECT_NEAR(s->volume, 0.25f, 0.02f);
    for (int i = 0; i < 30; ++i) engine.Step(0.02f);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);

    audio->FadeOutAndStop(s, 0.5f);
    for (int i = 0; i < 13; ++i) engine.Step(0.02f);
    EXPECT_NEAR(s->volume, 0.25f, 0.03f);
    // 33 steps are 0.66 s, past the 0.5 s fade, which leaves time for the stop and for the
    // finished fade to leave the list.
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
    EXPECT_EQ(audio->GetSourceByName(kVoting), nullptr);
    EXPECT_TRUE(audio->fadeController.fadesInProcess.empty());
}

}  // namespace
