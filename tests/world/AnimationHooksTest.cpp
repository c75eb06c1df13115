// The character's animation hooks on real clips: footsteps from the run clip's events, idle
// breaks from the idle state's behaviour, and the face changes the clips ask for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterTemplates.h"
#include "characters/ExpressionDriver.h"
#include "characters/ExpressionStateMachine.h"
#include "characters/ScriptableExpressionSet.h"
#include "characters/IdleStateMachineBehaviour.h"
#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/audio/emitters/LocalAudioAtPositionEvent.h"
#include "match/GameRunnerEvents.h"
#include "platform/animation/AnimationLibrary.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/LocalPlayerAnimationHook.h"
#include "world/LocalPlayerFootsteps.h"
#include "world/WorldTemplates.h"

namespace {

using engine::Vector3;
using Request = LocalPlayerAnimationHook::ExpressionRequest;

// A character as the match builds it: a body object with the character controller on its
// animator child, the hook beside the animator, footsteps on the moving pose.
struct Character {
    engine::GameObject* pose;
    CharacterBody* body;
    BodyAnimator* animator;
    LocalPlayerAnimationHook* hook;
    LocalPlayerFootsteps* steps;
    std::vector<Request> faces;
};

Character Build(engine::Engine& e, Vector3 at) {
    Character c;
    WorldTemplates::Register(e);
    CharacterTemplates::Register(e);
    CharacterAnimation::RegisterBehaviours(e);
    c.pose = e.CreateObject("State(Predicted)");
    c.pose->GetTransform().SetPosition(at);
    auto* bodyGo = engine::GameObject::Create("CharacterBody", &c.pose->GetTransform());
    c.body = bodyGo->AddComponent<CharacterBody>();
    c.body->Init();
    c.body->SetGendre(DataCosmeticGender::Male, true, false);
    c.animator = c.body->GetAnimator();
    c.hook = c.animator->GetGameObject().AddComponent<LocalPlayerAnimationHook>();
    c.steps = c.pose->AddComponent<LocalPlayerFootsteps>();
    c.steps->playerTransform = &c.pose->GetTransform();
    c.steps->AddAnimationComponent(c.hook);
    c.animator->SetController(animation::AnimationLibrary::Of(e).GetController(CharacterAnimation::kController));
    return c;
}

size_t StepSounds() {
    size_t n = 0;
    for (const auto& s : AudioManager::Instance()->runningSources)
        if (s.name.rfind("Sounds/FS/", 0) == 0) ++n;
    return n;
}

TEST(AnimationHooks, RunClipStepsMakeFootprintsAndSounds) {
    engine::Engine e;
    Character c = Build(e, {0, 0, 0});
    ASSERT_NE(c.body->GetAnimator(), nullptr);
    c.steps->isLocalPlayer = true;
    // Listening after the footsteps: what they played is there when this runs.
    std::vector<std::string> sounds;
    c.hook->onFootTouchGround.Subscribe(&sounds, [&] {
        const auto& running = AudioManager::Instance()->runningSources;
        sounds.push_back(running.empty() ? "" : running.back().name);
    });
    c.animator->SetBool("isMoving", true);
    // Two steps per 0.6 s loop while walking along +x, on the spaceship's metal floor.
    for (int i = 0; i < 60; ++i) {
        c.pose->GetTransform().Translate({0.1f, 0, 0});
        e.Step(0.01f);
    }
    EXPECT_EQ(c.steps->StepsHeard(), 2);
    ASSERT_EQ(sounds.size(), 2u);
    for (const auto& name : sounds) EXPECT_EQ(name.rfind("Sounds/FS/FS_Metal", 0), 0u) << name;
    EXPECT_EQ(c.steps->terrainType, TerrainTypes::Metal);
    EXPECT_FALSE(c.steps->isEvenStep) << "two footprints toggle twice";
    // The first step after stopping still marks the way walked since the last footprint; a
    // step while standing still leaves none and keeps the alternation.
    for (int i = 0; i < 30; ++i) e.Step(0.01f);
    ASSERT_EQ(c.steps->StepsHeard(), 3);
    const bool even = c.steps->isEvenStep;
    const Vector3 last = c.steps->playerLastPosition;
    for (int i = 0; i < 30; ++i) e.Step(0.01f);
    EXPECT_EQ(c.steps->StepsHeard(), 4);
    EXPECT_EQ(c.steps->isEvenStep, even);
    EXPECT_EQ(c.steps->playerLastPosition, last);
}

struct Audibility : WorldMatch {};

// Who hears a step: the local player its own, everyone the monster's, and another crew member's
// only a hide-and-seek Turncloak in play.
TEST_F(Audibility, Table) {
    std::vector<LocalAudioAtPositionEvent> pointed;
    EventManager::Instance()->Subscribe<LocalAudioAtPositionEvent>(
        [&](const LocalAudioAtPositionEvent& ev) { pointed.push_back(ev); });
    Character c = Build(e, {3, 0, 4});
    c.steps->playerId = 7;
    struct Case {
        bool local;
        BodyTypes body;
        GameMode mode;
        GameState state;
        bool localTurncloak;
        bool heard;
        bool pointed;
    };
    const Case cases[] = {
        {true, BodyTypes::Humanoid, GameMode::Core, GameState::InGame, false, true, false},
        {false, BodyTypes::Humanoid, GameMode::Core, GameState::InGame, true, false, false},
        {false, BodyTypes::Alien, GameMode::Core, GameState::Lobby, false, true, false},
        {false, BodyTypes::Humanoid, GameMode::HideAndSeek, GameState::InGame, true, true, true},
        {false, BodyTypes::Humanoid, GameMode::HideAndSeek, GameState::InGame, false, false, false},
        {false, BodyTypes::Humanoid, GameMode::HideAndSeek, GameState::MeetingReport, true, false, false},
    };
    for (const auto& k : cases) {
        GameRunnerSettings settings;
        settings.mode = k.mode;
        runner->OnConfigUpdated(settings);
        runner->data.currentState = k.state;
        local->OnPlayerState(
            false, false, false,
            static_cast<uint8_t>(k.localTurncloak ? GamePlayerRole::Turncloak : GamePlayerRole::Crewmate));
        c.steps->isLocalPlayer = k.local;
        c.steps->currentBodyType = k.body;
        const size_t before = StepSounds();
        pointed.clear();
        c.hook->OnFootTouchGround();
        EXPECT_EQ(StepSounds() - before, k.heard ? 1u : 0u) << k.local << static_cast<int>(k.mode);
        ASSERT_EQ(pointed.size(), k.pointed ? 1u : 0u);
        if (k.pointed) {
            EXPECT_EQ(pointed[0].playerId, 7);
            EXPECT_EQ(pointed[0].type, IndicatorAudioType::Footstep);
            EXPECT_EQ(pointed[0].position, (Vector3{3, 0, 4}));
        }
    }
}

// Idle: after 8 to 15 s the idle state's behaviour fires one of the five variations; leaving
// the variation resets the face; leaving idle or disabling the hook cancels a pending break.
TEST(AnimationHooks, IdleBreaks) {
    engine::Engine e;
    Character c = Build(e, {0, 0, 0});
    c.hook->onExpression = [&](const Request& r) { c.faces.push_back(r); };
    e.Step(0.02f);
    ASSERT_TRUE(c.animator->IsInState("Idle"));
    ASSERT_TRUE(c.hook->GetIsBreakingIdle());
    const float delay = c.hook->PendingBreakDelay();
    EXPECT_GE(delay, 8.0f);
    EXPECT_LE(delay, 15.0f);
    float t = 0;
    while (t < delay - 0.1f) {
        e.Step(0.05f);
        t += 0.05f;
    }
    EXPECT_TRUE(c.animator->IsInState("Idle"));
    for (int i = 0; i < 10; ++i) e.Step(0.05f);
    const std::string state = c.animator->GetCurrentStateInfo().name;
    EXPECT_EQ(state.rfind("IdleVariation", 0), 0u) << state;
    c.faces.clear();
    for (int i = 0; i < 60; ++i) e.Step(0.05f);  // the 2 s variation ends, back to idle
    EXPECT_TRUE(c.animator->IsInState("Idle"));
    ASSERT_FALSE(c.faces.empty());
    EXPECT_EQ(c.faces.back().part, Request::Part::Reset);
    EXPECT_TRUE(c.hook->GetIsBreakingIdle()) << "the next break is pending";

    c.animator->SetBool("isMoving", true);
    e.Step(0.02f);
    EXPECT_FALSE(c.hook->GetIsBreakingIdle()) << "leaving idle cancels";
    c.animator->SetBool("isMoving", false);
    e.Step(0.02f);
    EXPECT_TRUE(c.hook->GetIsBreakingIdle());
    c.hook->SetEnabled(false);
    EXPECT_FALSE(c.hook->GetIsBreakingIdle());
    c.faces.clear();
    c.hook->SetEnabled(true);
    EXPECT_TRUE(c.faces.empty()) << "the face resets on the next frame";
    e.Step(0.02f);
    ASSERT_EQ(c.faces.size(), 1u);
    EXPECT_EQ(c.faces[0].part, Request::Part::Reset);
}

TEST(AnimationHooks, ExpressionEventsAndUnheardSteps) {
    engine::Engine e;
    Character c = Build(e, {0, 0, 0});
    c.hook->onExpression = [&](const Request& r) { c.faces.push_back(r); };
    struct Case {
        const char* function;
        int i;
        float f;
        Request::Part part;
        int returnTo;
        bool blink;
    };
    const Case cases[] = {
        {"OnTriggerEyeExpression", 3, 2.9f, Request::Part::Eyes, 2, false},
        {"OnTriggerEyeExpressionWithBlink", 4, 1.0f, Request::Part::Eyes, 1, true},
        {"OnTriggerMouthExpression", 5, 0.5f, Request::Part::Mouth, 0, true},
        {"OnResetExpression", 0, 0, Request::Part::Reset, 0, true},
    };
    for (const auto& k : cases) {
        c.faces.clear();
        animation::AnimationEvent ev;
        ev.functionName = k.function;
        ev.intParameter = k.i;
        ev.floatParameter = k.f;
        EXPECT_TRUE(c.hook->OnAnimationEvent(ev));
        ASSERT_EQ(c.faces.size(), 1u) << k.function;
        EXPECT_EQ(c.faces[0].part, k.part);
        EXPECT_EQ(c.faces[0].expression, k.i);
        EXPECT_EQ(c.faces[0].returnTo, k.returnTo) << k.function;
        EXPECT_EQ(c.faces[0].blinking, k.blink);
    }
    // A foot contact with no listener does nothing.
    auto* lone = e.CreateObject("Lone")->AddComponent<LocalPlayerAnimationHook>();
    lone->OnFootTouchGround();
    EXPECT_EQ(lone->onFootTouchGround.Count(), 0u);
    animation::AnimationEvent other;
    other.functionName = "OnSomethingElse";
    EXPECT_FALSE(c.hook->OnAnimationEvent(other));
}

// The clips' face events reach the body's face: the eye and mouth drivers show the state asked
// for, blinking as the event says, and a reset brings back the neutral face.
TEST(AnimationHooks, FaceEventsChangeTheBodysFace) {
    engine::Engine e;
    Character c = Build(e, {0, 0, 0});
    e.Step(0.02f);
    auto* equipment = c.body->CurrentBody();
    ASSERT_NE(equipment, nullptr);
    ExpressionStateMachine* face = equipment->GetExpressionStateMachine();
    ASSERT_TRUE(face && face->EyesExpressionDriver() && face->MouthExpressionDriver());
    using S = ExpressionState;
    auto set = std::make_shared<ScriptableExpressionSet>();
    for (S state : {S::Blink, S::Neutral, S::Happy, S::Angry, S::Sad, S::Laughing, S::Scared}) {
        ExpressionData d;
        d.expressionState = state;
        d.animationTime = 5;  // long enough to stay on while checked
        set->expressionData.push_back(d);
    }
    face->SetEyesExpressionSet(set);
    face->SetMouthExpressionSet(set);
    auto showing = [](ExpressionDriver* d) {
        return d->HasExpressionData() ? d->GetCurrentExpression()->expressionState : S::None;
    };
    struct Case {
        const char* function;
        int i;
        float f;
        S eyes;
        S mouth;
        bool blinking;
    };
    const Case cases[] = {
        {"OnTriggerEyeExpression", 3, 2.9f, S::Angry, S::None, false},
        {"OnTriggerEyeExpressionWithBlink", 4, 1.0f, S::Sad, S::None, true},
        {"OnTriggerMouthExpression", 5, 0.5f, S::None, S::Laughing, true},
        {"OnResetExpression", 0, 0, S::Neutral, S::Neutral, true},
    };
    for (const auto& k : cases) {
        face->SetBlinkingState(!k.blinking);
        animation::AnimationEvent ev;
        ev.functionName = k.function;
        ev.intParameter = k.i;
        ev.floatParameter = k.f;
        ASSERT_TRUE(c.hook->OnAnimationEvent(ev));
        if (k.eyes != S::None) EXPECT_EQ(showing(face->EyesExpressionDriver()), k.eyes) << k.function;
        if (k.mouth != S::None) EXPECT_EQ(showing(face->MouthExpressionDriver()), k.mouth) << k.function;
        if (k.eyes != S::None) EXPECT_EQ(face->canBlink, k.blinking) << k.function;
    }
}

}  // namespace
