// The scene light between the match and the cosmetics room, the retired ghost component, and the
// developer tools for emotes and face cosmetics.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/GhostMatHandler.h"
#include "world/LightController.h"
#include "match/LocalPlayerCosmeticEvents.h"
#include "characters/developer/EmoteAnimationTest.h"
#include "characters/developer/TestCosmeticEquip.h"
#include "core/EventManager.h"
#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "ui/CosmeticRoomOpenedEvent.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"

namespace {

// Compares rotations by the angle between them, in degrees, because different Euler triples can
// describe the same rotation and a comparison by component would then fail.
float AngleTo(const engine::Transform& t, engine::Vector3 euler) {
    return engine::Quaternion::Angle(t.Rotation(), engine::Quaternion::Euler(euler));
}

TEST(AppearanceHelpers, LightTurnsForTheCosmeticsRoomAndBack) {
    engine::Engine e;
    const engine::Vector3 room{30, 150, 0}, game{50, -30, 0};
    auto* light = e.CreateObject("Directional Light")->AddComponent<LightController>(room, game);
    EXPECT_EQ(light->lightTransform.Get(), &light->GetTransform());
    EXPECT_LT(AngleTo(light->GetTransform(), game), 0.01f) << "the match orientation from creation";
    struct Step {
        bool open;
        engine::Vector3 expected;
    };
    // The room is opened twice in a row so that a repeated event must leave the light as it is. A
    // light that toggled on each event would be back at the match orientation after the second
    // step.
    for (const Step& s : {Step{true, room}, Step{true, room}, Step{false, game}, Step{true, room}, Step{false, game}}) {
        if (s.open)
            EventManager::Instance()->Trigger(CosmeticRoomOpenedEvent{});
        else
            EventManager::Instance()->Trigger(CosmeticRoomClosedEvent{});
        EXPECT_LT(AngleTo(light->GetTransform(), s.expected), 0.01f) << s.open;
    }
    // The step lets the destruction finish, so the event that follows would reach a dead component
    // if its listener were still registered.
    engine::Destroy(&light->GetGameObject());
    e.Step(0.02f);
    EventManager::Instance()->Trigger(CosmeticRoomOpenedEvent{});  // no listener left behind
}

TEST(AppearanceHelpers, RetiredGhostComponentReportsItself) {
    engine::Engine e;
    engine::LogCapture logs;
    e.CreateObject("Body_Ghost")->AddComponent<GhostMatHandler>();
    EXPECT_TRUE(logs.Contains("Useless code. Pls delete GhostMatHandler from Body_Ghost"));
}

// Builds a named clip of length 1. The tests compare the shared pointers, so each call stands for
// a different clip whatever its name.
std::shared_ptr<const animation::AnimationClip> Clip(const char* name) {
    auto clip = std::make_shared<animation::AnimationClip>();
    clip->name = name;
    clip->length = 1;
    return clip;
}

TEST(AppearanceHelpers, EmoteToolFillsSlotsCyclesClipsAndFiresTriggers) {
    engine::Engine e;
    input::InputSystem::Install(e);
    auto* go = e.CreateObject("Tester");
    auto* animator = go->AddComponent<animation::Animator>();
    auto controller = std::make_shared<animation::AnimatorController>();
    for (const char* t : {"Emote0", "Emote1", "Emote2", "Emote3"})
        controller->parameters.push_back({t, animation::ParameterType::Trigger});
    // The controller is in place before the tool is added, because the tool has its override
    // controller ready as soon as AddComponent returns: the checks below run without a step.
    animator->SetController(controller);
    const std::vector<std::shared_ptr<const animation::AnimationClip>> clips = {Clip("a"), Clip("b"), Clip("c"),
                                                                                Clip("d"), Clip("e")};
    auto* tool = go->AddComponent<EmoteAnimationTest>(animator, clips);
    ASSERT_TRUE(tool->animOverride);
    EXPECT_EQ(tool->animOverride->name, "OverrideConrtoller");
    EXPECT_EQ(animator->OverrideController(), tool->animOverride);
    // Five clips meet four slots. The first four fill "emote0" to "emote3" in order, and the fifth
    // can be reached only by cycling.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tool->animOverride->Get("emote" + std::to_string(i)), clips[i]) << i;
    // No clip has been picked by key yet. Starting at -1 makes the first press land on index 0.
    EXPECT_EQ(tool->currentClip, -1);

    input::ScriptedInput keys;
    // T walks the clips into "emote1", wrapping after the last.
    const int expected[] = {0, 1, 2, 3, 4, 0};
    // Press and release get a frame each, so the next press counts as a new one. With five clips
    // the sixth press goes from index 4 back to 0.
    for (int want : expected) {
        keys.KeyDown(input::KeyCode::T);
        e.Step(0.02f);
        keys.KeyUp(input::KeyCode::T);
        e.Step(0.02f);
        EXPECT_EQ(tool->currentClip, want);
        EXPECT_EQ(tool->animOverride->Get("emote1"), clips[want]);
    }
    // The number keys fire their trigger only while Left Shift is held.
    keys.KeyDown(input::KeyCode::Alpha3);
    e.Step(0.02f);
    // The key is let go again before shift goes down, so this press cannot fire the trigger later
    // and spoil the cases below.
    keys.KeyUp(input::KeyCode::Alpha3);
    e.Step(0.02f);
    EXPECT_FALSE(animator->IsTriggerSet("Emote2")) << "without shift";
    struct Case {
        input::KeyCode key;
        const char* trigger;
    };
    // Key numbers start at one and triggers at zero, so key 3 fires "Emote2".
    const Case cases[] = {{input::KeyCode::Alpha1, "Emote0"},
                          {input::KeyCode::Alpha2, "Emote1"},
                          {input::KeyCode::Alpha3, "Emote2"},
                          {input::KeyCode::Alpha4, "Emote3"}};
    // Shift stays down for the whole loop while the number keys are pressed one after another.
    keys.KeyDown(input::KeyCode::LeftShift);
    for (const Case& k : cases) {
        keys.KeyDown(k.key);
        e.Step(0.02f);
        keys.KeyUp(k.key);
        e.Step(0.02f);
        EXPECT_TRUE(animator->IsTriggerSet(k.trigger)) << k.trigger;
    }
}

TEST(AppearanceHelpers, CosmeticToolStepsThroughFacePartsOfTheData) {
    engine::Engine e;
    GameDataDocument doc;
    // Makes a catalogue record with just an id and a type, the two values this test looks at.
    auto record = [](int32_t id, DataCosmeticType type) {
        auto c = std::make_shared<DataCosmetic>();
        c->id = id;
        c->type = type;
        return std::shared_ptr<const DataCosmetic>(c);
    };
    using T = DataCosmeticType;
    // The types are interleaved to show that each list picks out its own type and keeps the
    // catalogue's order. The hat, id 7, belongs in none of the four lists.
    doc.cosmetics = {record(1, T::Head),     record(2, T::Eyes), record(3, T::Head), record(4, T::Lips),
                     record(5, T::Eyebrows), record(6, T::Eyes), record(7, T::Hat),  record(8, T::Eyes)};
    // The data has to be loaded before the tool is created, since the lists are read right after
    // AddComponent.
    DataService::Instance()->TakeIn(doc);
    std::vector<int32_t> equipped;
    const auto subscription = EventManager::Instance()->Subscribe<LocalPlayerCosmeticEquippedEvent>(
        [&](const LocalPlayerCosmeticEquippedEvent& ev) { equipped.push_back(ev.id); });
    auto* tool = e.CreateObject("Tester")->AddComponent<TestCosmeticEquip>();
    auto ids = [](const TestCosmeticEquip::List& list) {
        std::vector<int32_t> out;
        for (const auto& c : list) out.push_back(c->id);
        return out;
    };
    EXPECT_EQ(ids(tool->heads), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(ids(tool->eyes), (std::vector<int32_t>{2, 6, 8}));
    EXPECT_EQ(ids(tool->lips), (std::vector<int32_t>{4}));
    EXPECT_EQ(ids(tool->eyebrow), (std::vector<int32_t>{5}));
    // A call first moves on and then equips. The eyes are 2, 6, 8 starting at 2, so three calls
    // give 6, 8 and, after the wrap, 2. The heads 1, 3 give 3, and a list with a single entry
    // gives that entry again.
    tool->SetNewEyes();
    tool->SetNewEyes();
    tool->SetNewEyes();
    tool->SetNewHead();
    tool->SetNewLips();
    tool->SetNewEyebrow();
    EXPECT_EQ(equipped, (std::vector<int32_t>{6, 8, 2, 3, 4, 5})) << "each list wraps on its own";
    // The handler writes to a vector of this test, so it must not outlive the test in the event
    // manager.
    EventManager::Instance()->Unsubscribe<LocalPlayerCosmeticEquippedEvent>(subscription);
}

}  // namespace
