/*
 * Sets up one small scene per test, with audio going to a recording device. SetUp creates the
 * manager and three plain objects, MakeZone adds a zone that recognises two of them as players,
 * and Seconds runs the engine forward. The object pointers are non-owning and depend on the engine
 * member.
 */
#pragma once
// A running engine with a recording audio manager and players to walk into sound zones.
#include <gtest/gtest.h>

#include <memory>

#include "core/StorageManager.h"
#include "core/audio/AudioManager.h"
#include "core/audio/emitters/SFXAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

struct SoundZoneFixture : ::testing::Test {
    engine::Engine engine;
    std::shared_ptr<audio::RecordingAudioDevice> device = std::make_shared<audio::RecordingAudioDevice>();
    AudioManager* manager = nullptr;
    engine::GameObject* localPlayer = nullptr;
    engine::GameObject* otherPlayer = nullptr;
    engine::GameObject* crate = nullptr;

    void SetUp() override {
        // Stored before the manager is first asked for here, so the full volume is already in
        // place by then.
        StorageManager::Instance()->SetFloat(AudioManager::KEY_EFFECTS_VOLUME, 1.0f);
        manager = AudioManager::Instance();
        manager->SetDevice(device);
        localPlayer = engine.CreateObject("LocalPlayer");
        otherPlayer = engine.CreateObject("OtherPlayer");
        crate = engine.CreateObject("Crate");
    }

    template <class Zone>
    Zone* MakeZone(std::vector<SFXToPlayData> entries, std::vector<int32_t> onEntered = {0},
                   std::vector<int32_t> onExited = {}) {
        auto* go = engine.CreateObject("Zone");
        go->GetTransform().SetPosition({3, 0, 7});
        auto* zone = go->AddComponent<Zone>();
        zone->sfxDatas = std::move(entries);
        zone->sfxIndexToPlayOnEntered = std::move(onEntered);
        zone->sfxIndexToPlayOnExited = std::move(onExited);
        // Objects are matched by address, so the crate answers None.
        zone->playerOfCollider = [this](const engine::GameObject& o) {
            if (&o == localPlayer) return SFXColliderOwner::LocalPlayer;
            if (&o == otherPlayer) return SFXColliderOwner::OtherPlayer;
            return SFXColliderOwner::None;
        };
        zone->Init();
        return zone;
    }

    static SFXToPlayData Entry(const std::string& name, bool loop = false) {
        SFXToPlayData d;
        d.sfxName = name;
        d.sfxVolumeScale = 1;
        d.sfxMinDistance = 2;
        d.sfxMaxDistance = 9;
        d.loopSfx = loop;
        return d;
    }

    void Seconds(float s) {
        // Half a step is added before truncating, so rounding cannot lose one: 0.1 s gives 5.5,
        // hence 5 steps.
        for (int i = 0, n = static_cast<int>(s * 50 + 0.5f); i < n; ++i) engine.Step(1.0f / 50);
    }
};
