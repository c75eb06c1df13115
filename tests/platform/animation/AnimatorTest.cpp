/*
 * Exercises the animator on a small controller with idle, run and emote states, stepping the
 * engine by hand so that playback times are exact. The fixture registers clips, a behaviour
 * factory and the controller in the engine's library, then builds an object with a receiver and an
 * animator on it. Parameters set by a test take effect at the next step, and what follows is read
 * from two logs, one for clip events and one for state changes, or from the transform of the child
 * object. The last test feeds the JSON parsers bad data without any animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace {

using namespace animation;

// Returns false for functions it does not know, and logs the others as name, "@", game time in
// hundredths of a second, then the two arguments. An event at 0.25 s with 3 and 2.9 gives
// "OnStep@25 3 2.9": adding 0.5 before the cast rounds the time, and the float text "2.900000" is
// cut to three characters.
struct Receiver : engine::Component, AnimationEventReceiver {
    std::vector<std::string> log;
    bool OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName != "OnStep" && e.functionName != "OnExpression") return false;
        log.push_back(e.functionName + "@" +
                      std::to_string(static_cast<int>(engine::Time::Current().GameTime() * 100 + 0.5f)) + " " +
                      std::to_string(e.intParameter) + " " + std::to_string(e.floatParameter).substr(0, 3));
        return true;
    }
};

// Writes to a vector it does not own; the factory in the fixture passes in the shared log.
struct Tracker : StateMachineBehaviour {
    std::vector<std::string>* log;
    explicit Tracker(std::vector<std::string>* l) : log(l) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
        log->push_back(std::string("enter ") + s.name);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { log->push_back(std::string("exit ") + s.name); }
};

// Only Idle and Run carry the Tracker, so visits to Emote leave no entry of their own in the log.
// Emote is reachable from any state by its trigger and leaves when its clip has played once, as
// exitTime 1 is the end of the clip.
const char* kController = R"({
  "name": "Body",
  "parameters": [{"name": "isMoving", "type": "bool"}, {"name": "Emote0", "type": "trigger"},
                 {"name": "Variation", "type": "int", "default": 2}],
  "layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle", "motion": "character_idle", "behaviours": ["Tracker"],
     "transitions": [{"to": "Run", "conditions": [{"parameter": "isMoving", "mode": "if"}]}]},
    {"name": "Run", "motion": "character_run", "behaviours": ["Tracker"],
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "isMoving", "mode": "ifNot"}]}]},
    {"name": "Emote", "motion": "emote0", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}
  ], "anyStateTransitions": [{"to": "Emote", "conditions": [{"parameter": "Emote0"}]}]}]
})";

// The curve lifts the body from 0 to 1 in the first half second and lowers it again in the second,
// so start and end of the loop meet at 0.
const char* kIdle = R"({"name": "character_idle", "length": 1.0, "loop": true,
  "events": [{"time": 0.25, "function": "OnStep", "int": 3, "float": 2.9}],
  "curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1], [1, 0]]}]})";

struct Fixture {
    engine::Engine e;
    std::vector<std::string> behaviourLog;
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
    engine::GameObject* body = nullptr;
    Fixture() {
        auto& lib = AnimationLibrary::Of(e);
        std::string error;
        lib.RegisterClip("character_idle", ParseClipJson(kIdle, error));
        auto run = std::make_shared<AnimationClip>();
        run->name = "character_run";
        run->length = 0.5f;
        run->loop = true;
        run->events = {{0.1f, "OnStep", 1, 0, ""}, {0.35f, "OnStep", 2, 0, ""}};
        lib.RegisterClip("character_run", run);
        auto emote = std::make_shared<AnimationClip>();
        emote->name = "emote0";
        emote->length = 0.4f;
        lib.RegisterClip("emote0", emote);
        // The factory captures the fixture's address, so a Fixture must not be copied or moved
        // while its engine may still create behaviours.
        lib.RegisterBehaviour("Tracker", [this] { return std::make_unique<Tracker>(&behaviourLog); });
        lib.RegisterController("Controllers/Body", ParseControllerJson(kController, error));
        auto* g = engine::GameObject::Create("Animated");
        // The child's name must match the path "Body" in the idle clip, or the curve would have
        // nothing to move.
        body = engine::GameObject::Create("Body", &g->GetTransform());
        receiver = g->AddComponent<Receiver>();
        animator = g->AddComponent<Animator>();
        // Setting the controller enters the default state at once: "enter Idle" is in the log
        // before the first step.
        animator->SetController(lib.GetController("Controllers/Body"));
    }
};

TEST(AnimatorTest, ParametersAndTransitions) {
    Fixture f;
    Animator& a = *f.animator;
    EXPECT_TRUE(a.HasParameter("isMoving"));
    EXPECT_TRUE(a.HasParameter("Emote0", ParameterType::Trigger));
    EXPECT_FALSE(a.HasParameter("Emote0", ParameterType::Bool));
    EXPECT_FALSE(a.HasParameter("isKilled"));
    EXPECT_EQ(a.GetInteger("Variation"), 2);
    a.SetBool("nothing", true);  // unknown: ignored
    EXPECT_TRUE(a.IsInState("Idle"));
    EXPECT_EQ(f.behaviourLog, std::vector<std::string>{"enter Idle"});

    a.SetBool("isMoving", true);
    f.e.Step(0.02f);
    EXPECT_TRUE(a.IsInState("Run"));
    a.SetTrigger("Emote0");
    f.e.Step(0.02f);
    EXPECT_TRUE(a.IsInState("Emote"));
    EXPECT_FALSE(a.IsTriggerSet("Emote0"));  // used up by the transition
    a.SetBool("isMoving", false);
    // Thirty steps make 0.6 s, enough for the 0.4 s emote. Since isMoving was cleared first, the
    // animator then rests in Idle instead of going on to Run.
    f.e.StepFrames(30, 0.02f);  // the emote runs to its end, then back to idle
    EXPECT_TRUE(a.IsInState("Idle"));
    // "exit Run" is followed directly by "enter Idle" because the emote between them is not
    // tracked.
    EXPECT_EQ(f.behaviourLog,
              (std::vector<std::string>{"enter Idle", "exit Idle", "enter Run", "exit Run", "enter Idle"}));
}

// Events fire on the hand-driven clock when playback passes their time, with their arguments,
// once per loop.
TEST(AnimatorTest, ClipEventsReachReceiversAtTheirTime) {
    Fixture f;
    for (int i = 0; i < 125; ++i) f.e.Step(0.01f);
    // The idle clip's step at 0.25 s into each 1 s loop.
    EXPECT_EQ(f.receiver->log, (std::vector<std::string>{"OnStep@25 3 2.9"}));
    f.receiver->log.clear();
    f.animator->SetBool("isMoving", true);
    for (int i = 0; i < 100; ++i) f.e.Step(0.01f);
    ASSERT_EQ(f.receiver->log.size(), 4u);  // two steps per 0.5 s loop, for 1 s
    EXPECT_EQ(f.receiver->log[0].substr(0, 7), "OnStep@");
    // Only the part from the space on is compared, as the time before it depends on when Run was
    // entered.
    EXPECT_EQ(f.receiver->log[0].substr(f.receiver->log[0].find(' ')), " 1 0.0");
    EXPECT_EQ(f.receiver->log[1].substr(f.receiver->log[1].find(' ')), " 2 0.0");
}

TEST(AnimatorTest, OverrideSlotPlaysItsClip) {
    Fixture f;
    // Wraps the controller already in use; a slot is addressed by the name of the clip it
    // replaces, here "emote0".
    auto over = std::make_shared<AnimatorOverrideController>(f.animator->Controller());
    auto dance = std::make_shared<AnimationClip>();
    dance->name = "dance";
    dance->length = 2;
    dance->events = {{1.0f, "OnExpression", 7, 1.5f, ""}};
    over->Set("emote0", dance);
    f.animator->SetOverrideController(over);
    f.animator->SetTrigger("Emote0");
    f.e.Step(0.02f);
    ASSERT_TRUE(f.animator->IsInState("Emote"));
    EXPECT_EQ(f.animator->CurrentClip()->name, "dance");
    // After 60 steps, 1.2 s, the event at 1.0 s has fired. The original 0.4 s clip would have
    // ended long before, so staying in Emote shows that the replacement's length counts.
    for (int i = 0; i < 60; ++i) f.e.Step(0.02f);
    ASSERT_EQ(f.receiver->log.size(), 1u);
    EXPECT_EQ(f.receiver->log[0].substr(f.receiver->log[0].find(' ')), " 7 1.5");
    EXPECT_TRUE(f.animator->IsInState("Emote"));  // 2 s long: still playing at 1.2 s
    // Setting a null clip removes the entry rather than storing an empty one.
    over->Set("emote0", nullptr);
    EXPECT_EQ(over->OverridesCount(), 0u);
}

TEST(AnimatorTest, TransformCurvesMoveTheBody) {
    Fixture f;
    struct Case {
        int frames;
        float y;
    };
    // The frames add up on one fixture, so the checks fall at 0.25, 0.5 and 0.75 s: halfway up, at
    // the top and halfway down. One 0.01 s frame moves the body by about 0.02, so the tolerance of
    // 0.03 allows for a single frame of offset.
    const Case cases[] = {{25, 0.5f}, {25, 1.0f}, {25, 0.5f}};
    for (const auto& c : cases) {
        f.e.StepFrames(c.frames, 0.01f);
        EXPECT_NEAR(f.body->GetTransform().LocalPosition().y, c.y, 0.03f);
    }
}

TEST(AnimatorTest, BadDataIsRefused) {
    std::string error;
    EXPECT_EQ(ParseClipJson("not json", error), nullptr);
    EXPECT_FALSE(error.empty());
    // Well-formed JSON is refused too when its content makes no sense: here an unsupported
    // property, then an unknown parameter type, then a transition without a target.
    EXPECT_EQ(ParseClipJson(R"({"curves": [{"property": "colour.r"}]})", error), nullptr);
    EXPECT_EQ(ParseControllerJson(R"({"parameters": [{"name": "a", "type": "vector"}]})", error), nullptr);
    EXPECT_EQ(ParseControllerJson(R"({"layers": [{"states": [{"name": "A", "transitions": [{}]}]}]})", error), nullptr);
    // Out-of-range times are clamped into the clip.
    auto clip = ParseClipJson(R"({"length": 1, "events": [{"time": 5, "function": "F", "int": 1e30}]})", error);
    ASSERT_NE(clip, nullptr);
    // The time 5 is pulled back to the clip's length of 1. The integer 1e30 fits no int, and
    // converting it directly would be undefined in C++, so 0 is expected.
    EXPECT_EQ(clip->events[0].time, 1.0f);
    EXPECT_EQ(clip->events[0].intParameter, 0);
    engine::Engine e;
    // An unknown name in a fresh library yields null, not an empty clip.
    EXPECT_EQ(AnimationLibrary::Of(e).GetClip("Animations/None"), nullptr);
}

}  // namespace
