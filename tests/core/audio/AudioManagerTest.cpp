#include <gtest/gtest.h>

#include <memory>

#include "core/StorageManager.h"
#include "core/audio/AudioManager.h"
#include "platform/engine/Engine.h"

namespace {

struct AudioFixture : ::testing::Test {
  engine::Engine engine;
  std::shared_ptr<audio::RecordingAudioDevice> device = std::make_shared<audio::RecordingAudioDevice>();
  AudioManager* audio = nullptr;
  void SetUp() override {
    audio = AudioManager::Instance();
    audio->SetDevice(device);
  }
};

TEST_F(AudioFixture, OneShotsEndAfterTheirClipWhileLoopsRunUntilStopped) {
  auto* parent = engine.CreateObject("Player");
  parent->GetTransform().SetPosition({4, 0, 2});
  auto* loop = audio->PlayAndParentTo("Sounds/SFX/SFX_AlienStunLoop", &parent->GetTransform(), AudioType::Effect, 1, {}, {}, true);
  auto* once = audio->PlayAtPosition("Sounds/SFX/SFX_AlienHealDone", parent->GetTransform(), AudioType::Effect);
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(&loop->GetTransform().Parent()->GetGameObject(), parent);
  ASSERT_EQ(device->started.size(), 2u);
  EXPECT_TRUE(device->started[0].loop);
  EXPECT_TRUE(device->started[1].positional);
  EXPECT_FLOAT_EQ(device->started[1].position.x, 4);

  for (int i = 0; i < 70; ++i) engine.Step(1.0f / 50);  // 1.4 s, the clip lasts 1 s
  EXPECT_EQ(audio->GetSourceByName("Sounds/SFX/SFX_AlienHealDone"), nullptr);
  EXPECT_EQ(audio->GetSourceByName("Sounds/SFX/SFX_AlienStunLoop"), loop);

  audio->Stop(loop);
  audio->Stop(loop);  // a second stop is nothing
  EXPECT_TRUE(audio->runningSources.empty());
  EXPECT_EQ(device->stopped.size(), 2u);
}

TEST_F(AudioFixture, VolumeComesFromTheStoredSettingClamped) {
  StorageManager::Instance()->SetFloat(AudioManager::KEY_EFFECTS_VOLUME, 3.0f);
  StorageManager::Instance()->SetFloat(AudioManager::KEY_MUSIC_VOLUME, 0.25f);
  EXPECT_FLOAT_EQ(audio->GetVolumeForAudioType(AudioType::Effect), 1.0f);
  audio->Play("Sounds/Music/MX_VotingPhase", AudioType::Music, 0.5f);
  EXPECT_FLOAT_EQ(device->started.back().volume, 0.125f);
  EXPECT_EQ(audio->Play("", AudioType::Effect), nullptr);
}

}  // namespace
