/*
 * Builds a running fishing match for a test and records what comes out of it. SetUp loads the
 * items, installs the recorders, registers the templates and starts the runner; the player
 * follows, and the handler comes last because it is built on that player. Calls made by the player
 * end up as names in sent, while sounds and haptics end up in their recording devices. Advance
 * moves the engine and the handler together, whereas Configure steps the engine alone.
 */
#pragma once
// Test equipment: a match in mode Fishing with one local player standing at (2, 0, 3) with a
// humanoid body, its fishing handler, the fishing templates and recording audio and haptics.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "fishing/FishingWorldTemplates.h"
#include "fishing/LocalPlayerFishingHandler.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "match/LocalPlayerMovementHandler.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/haptics/HapticsDevice.h"
#include "tests/support/FishingItems.h"
#include "app/ClientSceneTemplates.h"

namespace fishingworld {

// Starts from the shared test item and sets just the rarity and body type, so the other fields
// keep what testsupport::FishingItem gives them.
inline std::shared_ptr<DataFishingItem> Item(uint8_t id, DataFishingType type, const char* name,
                                             DataRarity rarity = DataRarity::Common, const char* bodyType = "") {
    auto item = testsupport::FishingItem(id, type, name);
    item->rarity = rarity;
    item->bodyType = bodyType;
    return item;
}

// A local player of id 12 standing at (2, 0, 3) with a male humanoid body; the name of every
// call it makes goes to `sent`, with its arguments.
inline GamePlayer* PlaceLocalPlayer(engine::Engine& e,
                                    std::function<void(const std::string&, const net::Values&)> sent) {
    auto* player = e.CreateObject("Player")->AddComponent<GamePlayer>();
    player->GetTransform().SetPosition({2, 0, 3});
    player->networkObject.Attach(12, true, {}, {});
    // The callback moves into the sender, which turns the numeric id into the call's name from the
    // schema. Tests can therefore compare readable names instead of ids.
    player->networkObject.SetSender([sent = std::move(sent)](uint8_t id, const net::Values& args) {
        sent(GamePlayerNetworkObject::Schema()->FindCall(id)->name, args);
        return true;
    });
    player->isOwner = true;
    // The player stands where the server put it.
    player->networkObject.ApplyFields(1u << GamePlayerNetworkObject::Position, {net::Value(engine::Vector3{2, 0, 3})});
    // Built after the position field is applied, because the handler supplies the player's
    // position from here on and has to start from the server's point.
    player->movementHandler = std::make_unique<LocalPlayerMovementHandler>(*player);
    auto* body = engine::GameObject::Create("CharacterBody", &player->GetTransform())->AddComponent<CharacterBody>();
    body->Init();
    body->SetGendre(DataCosmeticGender::Male, false, false);
    player->bodyCharacter = body;
    return player;
}

struct FishingWorld : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GamePlayer* player = nullptr;
    CharacterBody* body = nullptr;
    // Built from *player, an object that lives in the engine, so it has to be gone before e is
    // destroyed.
    std::unique_ptr<LocalPlayerFishingHandler> handler;
    // Call names in the order they were made; the lambda in SetUp drops the arguments.
    std::vector<std::string> sent;
    std::shared_ptr<audio::RecordingAudioDevice> sounds = std::make_shared<audio::RecordingAudioDevice>();
    std::shared_ptr<haptics::RecordingHapticsDevice> haptic = std::make_shared<haptics::RecordingHapticsDevice>();

    void SetUp() override {
        GameDataDocument doc;
        doc.fishingItems = {Item(1, DataFishingType::Rod, "RodWooden"),
                            Item(21, DataFishingType::Rod, "RodCarbon"),
                            Item(3, DataFishingType::Fish, "Trout", DataRarity::Rare, "Medium"),
                            Item(4, DataFishingType::Fish, "Oddfish", DataRarity::None, "Medium"),
                            Item(6, DataFishingType::Fish, "GoldenKoi", DataRarity::Legendary, "Large"),
                            Item(31, DataFishingType::Backpack, "FishingBucketM")};
        // The data, audio and haptics services are reached through Instance() and so are not owned
        // by the fixture. Each SetUp puts its own document and recorders into them, which keeps
        // one test's sounds out of the next test's counts.
        DataService::Instance()->TakeIn(doc);
        AudioManager::Instance()->SetDevice(sounds);
        HapticsService::Instance()->Package().SetDevice(haptic);
        CharacterTemplates::Register(e);
        FishingWorldTemplates::Register(e);
        ClientSceneTemplates::RegisterUiTemplates(e);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        runner->settings.mode = GameMode::Fishing;
        player = PlaceLocalPlayer(e, [this](const std::string& call, const net::Values&) { sent.push_back(call); });
        body = player->bodyCharacter.Get();
        handler = std::make_unique<LocalPlayerFishingHandler>(*player);
    }
    // Drops the handler while the rest of the fixture is still alive. Left to member destruction,
    // sent would go first, as it is declared after handler.
    void TearDown() override { handler.reset(); }

    // Frames of 0.05 s, the handler's with them.
    void Advance(float seconds) {
        // The 1e-4 margin keeps rounding in the summed t from adding a frame: Advance(0.1) runs
        // for t = 0 and 0.05, then stops. A length between two frames rounds up, so 0.12 gives
        // three frames.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            e.Step(0.05f);
            handler->FrameStep(0.05f);
        }
    }
    // The body's properties as a player config sets them.
    void Configure() {
        handler->OnPlayerConfigUpdated();
        e.Step(0.02f);
    }
    size_t Played(const std::string& clip) const {
        // Counts each start of exactly this clip since the recorder was made, so a repeated sound
        // counts again.
        return static_cast<size_t>(
            std::count_if(sounds->started.begin(), sounds->started.end(),
                          [&](const audio::RecordingAudioDevice::Played& p) { return p.clip == clip; }));
    }
};

}  // namespace fishingworld
