// Contact reports as the ground world and a UI canvas's world both give them: once on entering,
// nothing while staying, once on leaving; layers that ignore each other never meet; a collider
// or object destroyed in a report is never reported again; a disabled collider or receiver is
// left out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"

namespace {

using Log = std::vector<std::string>;

// Hears the reports of either world, as "enter X", "exit X" (triggers), "touch X", "untouch X".
// The log outlives the component.
struct Recorder : engine::Component, physics::ContactReceiver, physics::ContactReceiver2D {
    std::shared_ptr<Log> log = std::make_shared<Log>();
    // Runs on every report, after it is logged.
    std::function<void()> then;
    void Note(const std::string& what) {
        log->push_back(what);
        if (then) then();
    }
    void OnTriggerEnter(physics::Collider& o) override { Note("enter " + o.GetGameObject().Name()); }
    void OnTriggerExit(physics::Collider& o) override { Note("exit " + o.GetGameObject().Name()); }
    void OnCollisionEnter(physics::Collider& o) override { Note("touch " + o.GetGameObject().Name()); }
    void OnCollisionExit(physics::Collider& o) override { Note("untouch " + o.GetGameObject().Name()); }
    void OnTriggerEnter2D(physics::Collider2D& o) override { Note("enter " + o.GetGameObject().Name()); }
    void OnTriggerExit2D(physics::Collider2D& o) override { Note("exit " + o.GetGameObject().Name()); }
    void OnCollisionEnter2D(const physics::Collision2D& c) override { Note("touch " + c.otherName); }
    void OnCollisionExit2D(const physics::Collision2D& c) override { Note("untouch " + c.otherName); }
};

// Builds the same small scene in one kind of world. Places are in world units of the ground
// (a UI world takes them times unit, in canvas pixels).
class Rig {
public:
    virtual ~Rig() = default;
    engine::Engine engine;
    // A square standing still at (x, y), of half side half.
    virtual engine::GameObject* Square(const char* name, float x, float y, float half, bool trigger, int layer) = 0;
    // A moving body with a circle of radius r.
    virtual engine::GameObject* Ball(const char* name, float x, float y, float r, int layer) = 0;
    virtual void Teleport(engine::GameObject& body, float x, float y) = 0;
    virtual engine::Component& ColliderOf(engine::GameObject& g) = 0;

    void Step() { engine.Step(1.0f / 60.0f); }
    // Steps until the recorder has n entries, at most two seconds.
    void StepUntil(const Log& log, size_t n) {
        for (int i = 0; i < 120 && log.size() < n; ++i) Step();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
};

class GroundRig : public Rig {
public:
    engine::GameObject* Square(const char* name, float x, float y, float half, bool trigger, int layer) override {
        auto* g = engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->GetTransform().SetPosition({x, 0, y});
        auto* box = g->AddComponent<physics::BoxCollider>();
        box->size = {2 * half, 1, 2 * half};
        box->SetIsTrigger(trigger);
        return g;
    }
    engine::GameObject* Ball(const char* name, float x, float y, float r, int layer) override {
        auto* g = engine::GameObject::Create(name);
        g->SetLayer(layer);
        g->GetTransform().SetPosition({x, 0, y});
        g->AddComponent<physics::Rigidbody>();
        g->AddComponent<physics::CircleCollider>()->radius = r;
        return g;
    }
    void Teleport(engine::GameObject& body, float x, float y) override {
        body.GetComponent<physics::Rigidbody>()->SetPosition({x, 0, y});
    }
    engine::Component& ColliderOf(engine::GameObject& g) override { return *g.GetComponent<physics::Collider>(); }
};

class UiRig : public Rig {
public:
    static constexpr float kUnit = 100;
    UiRig() {
        canvas_ = engine::GameObject::Create("Canvas");
        canvas_->AddComponent<ui::Canvas>();
    }
    engine::GameObject* Square(const char* name, float x, float y, float half, bool trigger, int layer) override {
        auto* g = engine::GameObject::Create(name, &canvas_->GetTransform());
        g->SetLayer(layer);
        g->GetTransform().SetPosition({x * kUnit, y * kUnit, 0});
        auto* box = g->AddComponent<physics::BoxCollider2D>();
        box->size = {2 * half * kUnit, 2 * half * kUnit};
        box->isTrigger = trigger;
        return g;
    }
    engine::GameObject* Ball(const char* name, float x, float y, float r, int layer) override {
        auto* g = engine::GameObject::Create(name, &canvas_->GetTransform());
        g->SetLayer(layer);
        g->GetTransform().SetPosition({x * kUnit, y * kUnit, 0});
        g->AddComponent<physics::Rigidbody2D>()->SetGravityScale(0);
        g->AddComponent<physics::CircleCollider2D>()->radius = r * kUnit;
        return g;
    }
    void Teleport(engine::GameObject& body, float x, float y) override {
        body.GetComponent<physics::Rigidbody2D>()->SetPosition({x * kUnit, y * kUnit});
    }
    engine::Component& ColliderOf(engine::GameObject& g) override { return *g.GetComponent<physics::Collider2D>(); }

private:
    engine::GameObject* canvas_ = nullptr;
};

struct WorldKind {
    const char* name;
    std::function<std::unique_ptr<Rig>()> make;
};

void PrintTo(const WorldKind& kind, std::ostream* os) { *os << kind.name; }

class ContactsInBothWorlds : public ::testing::TestWithParam<WorldKind> {
protected:
    void SetUp() override {
        rig.reset();
        rig = GetParam().make();
    }
    std::unique_ptr<Rig> rig;
};

constexpr int kZoneLayer = physics::layer::Interactuable;
constexpr int kBallLayer = physics::layer::Player;

// Into a trigger or against a solid square, left there a while, then taken away: each side
// hears one start and one end, named by the other, and nothing while they stay together.
TEST_P(ContactsInBothWorlds, OnceOnEnteringNothingWhileStayingOnceOnLeaving) {
    struct Case {
        bool trigger;
        const char* start;
        const char* end;
    };
    for (const Case& c : {Case{true, "enter", "exit"}, Case{false, "touch", "untouch"}}) {
        SCOPED_TRACE(c.start);
        rig.reset();
        rig = GetParam().make();
        auto* zone = rig->Square("Zone", 5, 0, 1, c.trigger, kZoneLayer);
        const auto zoneLog = zone->AddComponent<Recorder>()->log;
        auto* ball = rig->Ball("Ball", 0, 0, 0.5f, kBallLayer);
        const auto ballLog = ball->AddComponent<Recorder>()->log;
        rig->Steps(3);
        EXPECT_TRUE(zoneLog->empty());
        rig->Teleport(*ball, 4.2f, 0);
        rig->StepUntil(*zoneLog, 1);
        rig->Steps(90);  // staying: long past the solver's time to rest
        EXPECT_EQ(*zoneLog, Log{std::string(c.start) + " Ball"});
        EXPECT_EQ(*ballLog, Log{std::string(c.start) + " Zone"});
        rig->Teleport(*ball, 0, 0);
        rig->StepUntil(*zoneLog, 2);
        rig->Steps(10);
        EXPECT_EQ(*zoneLog, (Log{std::string(c.start) + " Ball", std::string(c.end) + " Ball"}));
        EXPECT_EQ(*ballLog, (Log{std::string(c.start) + " Zone", std::string(c.end) + " Zone"}));
    }
}

// Layers told to ignore each other never meet; a collider moved off such a layer while it
// overlaps starts the contact, and moved back onto it ends the contact.
TEST_P(ContactsInBothWorlds, LayersThatIgnoreEachOtherNeverMeet) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        rig.reset();
        rig = GetParam().make();
        auto& system = physics::PhysicsSystem::Of(rig->engine);
        system.IgnoreLayerCollision(kBallLayer, physics::layer::Obstacles, true);
        auto* zone = rig->Square("Zone", 5, 0, 1, trigger, physics::layer::Obstacles);
        const auto zoneLog = zone->AddComponent<Recorder>()->log;
        auto* ball = rig->Ball("Ball", 4.2f, 0, 0.5f, kBallLayer);
        rig->Steps(30);
        EXPECT_TRUE(zoneLog->empty());

        zone->SetLayer(kZoneLayer);
        rig->StepUntil(*zoneLog, 1);
        ASSERT_EQ(zoneLog->size(), 1u);
        zone->SetLayer(physics::layer::Obstacles);
        rig->StepUntil(*zoneLog, 2);
        ASSERT_EQ(zoneLog->size(), 2u);
        EXPECT_EQ((*zoneLog)[1], std::string(trigger ? "exit" : "untouch") + " Ball");
        rig->Teleport(*ball, 0, 0);
        rig->Steps(5);
        rig->Teleport(*ball, 4.2f, 0);
        rig->Steps(30);
        EXPECT_EQ(zoneLog->size(), 2u) << "still ignored";
    }
}

// A report that destroys an object: what is destroyed is not reported to, nor reported again
// (no end for it later), the receivers after it hear nothing of it, and the world goes on.
TEST_P(ContactsInBothWorlds, AnObjectDestroyedInsideAReportIsNeverReportedAgain) {
    struct Case {
        const char* what;
        bool destroyBall;  // else the zone destroys itself
    };
    for (const Case& c : {Case{"the other", true}, Case{"itself", false}}) {
        SCOPED_TRACE(c.what);
        rig.reset();
        rig = GetParam().make();
        auto* zone = rig->Square("Zone", 5, 0, 1, true, kZoneLayer);
        auto* first = zone->AddComponent<Recorder>();
        const std::shared_ptr<Log> firstLog = first->log;
        const std::shared_ptr<Log> secondLog = zone->AddComponent<Recorder>()->log;
        auto* ball = rig->Ball("Ball", 4.2f, 0, 0.5f, kBallLayer);
        const std::shared_ptr<Log> ballLog = ball->AddComponent<Recorder>()->log;
        engine::GameObject* doomed = c.destroyBall ? ball : zone;
        first->then = [first, doomed] {
            first->then = nullptr;
            engine::Destroy(doomed);
        };
        rig->StepUntil(*firstLog, 1);
        rig->Steps(10);
        EXPECT_EQ(*firstLog, Log{"enter Ball"});
        EXPECT_TRUE(secondLog->empty()) << "a receiver after the destroying one";
        // The ball's side may have come first; it never hears an end.
        EXPECT_LE(ballLog->size(), 1u);
        for (const std::string& line : *ballLog) EXPECT_EQ(line, "enter Zone");

        // What is left still meets what comes.
        engine::GameObject* survivor = c.destroyBall ? zone : ball;
        const auto later = survivor->AddComponent<Recorder>()->log;
        if (c.destroyBall) {
            rig->Ball("Other", 4.2f, 0, 0.5f, kBallLayer);
        } else {
            rig->Square("Zone2", 4.2f, 0, 1, true, kZoneLayer);
        }
        rig->StepUntil(*later, 1);
        EXPECT_EQ(*later, Log{c.destroyBall ? "enter Other" : "enter Zone2"});
    }
}

// A disabled collider meets nothing; disabled while touching it ends its contact on both sides
// and enabled again starts it; a disabled receiver hears nothing while one beside it does.
TEST_P(ContactsInBothWorlds, DisabledCollidersAndReceiversAreLeftOut) {
    auto* zone = rig->Square("Zone", 5, 0, 1, true, kZoneLayer);
    const auto zoneLog = zone->AddComponent<Recorder>()->log;
    auto* deaf = zone->AddComponent<Recorder>();
    deaf->SetEnabled(false);
    engine::Component& volume = rig->ColliderOf(*zone);
    volume.SetEnabled(false);
    auto* ball = rig->Ball("Ball", 4.2f, 0, 0.5f, kBallLayer);
    const auto ballLog = ball->AddComponent<Recorder>()->log;
    rig->Steps(30);
    EXPECT_TRUE(zoneLog->empty());
    EXPECT_TRUE(ballLog->empty());

    volume.SetEnabled(true);
    rig->StepUntil(*zoneLog, 1);
    EXPECT_EQ(*zoneLog, Log{"enter Ball"});
    volume.SetEnabled(false);
    rig->StepUntil(*zoneLog, 2);
    rig->Steps(10);
    EXPECT_EQ(*zoneLog, (Log{"enter Ball", "exit Ball"}));
    EXPECT_EQ(*ballLog, (Log{"enter Zone", "exit Zone"}));

    rig->ColliderOf(*ball).SetEnabled(false);
    volume.SetEnabled(true);
    rig->Steps(30);
    EXPECT_EQ(zoneLog->size(), 2u) << "the ball's own collider is off";
    EXPECT_TRUE(deaf->log->empty());
}

INSTANTIATE_TEST_SUITE_P(Worlds, ContactsInBothWorlds,
                         ::testing::Values(WorldKind{"Ground", [] { return std::unique_ptr<Rig>(new GroundRig); }},
                                           WorldKind{"Ui", [] { return std::unique_ptr<Rig>(new UiRig); }}),
                         [](const ::testing::TestParamInfo<WorldKind>& info) { return std::string(info.param.name); });

}  // namespace
