// A scripted match session: keys pressed through the input service reach the map and the
// server through the match scene's input context, the interaction actor and the physics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/SceneLoadedEvent.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerNetworkObject.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "app/ClientSceneTemplates.h"
#include "world/InteractableActor.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

using engine::Vector3;
using input::KeyCode;
constexpr uint8_t kCrew = static_cast<uint8_t>(GamePlayerRole::Crewmate);
constexpr uint8_t kTurncloak = static_cast<uint8_t>(GamePlayerRole::Turncloak);

// Fixture for a match without a server. The player objects' outgoing calls end in a sender that
// writes them to sent, while keys and clicks come from script and pass through the real input
// path. The tests call the runner's and players' handlers directly in place of incoming messages.
struct Session : ::testing::Test {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GamePlayer* local = nullptr;
    std::vector<std::string> sent;  // "MurderPlayer 2"
    input::ScriptedInput script;

    // Templates are registered first because Spawn instantiates the player from one. The settings
    // arrive before any key is pressed, so the kill test measures against a murder distance of 3.
    // The local player is a Turncloak standing at the origin, so a distance in the tests can be
    // read straight off a coordinate.
    void SetUp() override {
        ClientSceneTemplates::RegisterUiTemplates(e);
        MatchTemplates::Register(e);
        DataService::Instance()->TakeIn(GameDataDocument{});
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        GameRunnerSettings settings;
        settings.murderDistance = 3;
        runner->OnConfigUpdated(settings);
        local = Spawn(1, true, kTurncloak, false, {0, 0, 0});
        InputService* input = InputService::Instance();
        SceneLoadedEvent loaded;
        loaded.name = "GameScene";
        EventManager::Instance()->Trigger(loaded);
        input->inputMask = static_cast<int32_t>(physics::LayerMask::GetMask({"Interactuable"}));
        runner->OnStateUpdated(1, 2, 0, 0, 0);  // in play
        e.StepFrames(3);
    }

    GamePlayer* Spawn(uint8_t id, bool owned, uint8_t role, bool dead, Vector3 at) {
        // The network id is 10 plus the player id, so player 2 is object 12. The sender is in
        // place before NetworkStart and the player's first handlers run.
        auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        p->networkObject.Attach(10 + id, owned, {}, {});
        p->networkObject.SetSender([this](uint8_t call, const net::Values& args) {
            const auto* def = GamePlayerNetworkObject::Schema()->FindCall(call);
            std::string line = def ? def->name : "?";
            // Only a first argument of type uint8_t is added to the line, giving "MurderPlayer 2".
            // A call with no arguments or another first type is recorded by name alone, and an
            // unknown call as "?".
            if (!args.empty())
                if (const auto* v = std::get_if<uint8_t>(&args[0])) line += " " + std::to_string(*v);
            sent.push_back(line);
            return true;
        });
        p->NetworkStart();
        p->OnPlayerId(id, owned);
        p->OnPlayerState(false, dead, false, role);
        // Mask 0b110 selects fields 1 and 2, position and rotation, and the values follow in that
        // order. Field 0 stays untouched.
        p->networkObject.ApplyFields(0b110, {net::Value(at), net::Value(engine::Quaternion::Identity())});
        return p;
    }

    // The key is down for one whole frame and up for the next, so each press is a fresh one.
    // Clearing sent first means Calls sees only what this press caused.
    void Press(KeyCode k) {
        sent.clear();
        script.KeyDown(k);
        e.Step(1.0f / 60);
        script.KeyUp(k);
        e.Step(1.0f / 60);
    }

    // Matches the start of the line, so "MurderPlayer" finds "MurderPlayer 2" whatever its
    // argument. Other calls sent during the same frames are left out.
    std::vector<std::string> Calls(const char* name) const {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.rfind(name, 0) == 0) out.push_back(s);
        return out;
    }
};

TEST_F(Session, UseKeyAtAConsoleRunsItsArmedAction) {
    int opened = 0;
    // The volume reaches one unit from its centre along x and z: the near console spans x 0 to 2
    // and touches the player at the origin, while the far one begins at x 5.
    auto console = [&](const char* id, Vector3 at) {
        auto* go = e.CreateObject(id);
        go->GetTransform().SetPosition(at);
        auto* v = go->AddComponent<physics::BoxCollider>();
        v->size = {2, 1, 2};
        v->SetIsTrigger(true);
        auto* t = go->AddComponent<LocalMapTaskTrigger>();
        t->id = id;
        return t;
    };
    auto* near = console("near", {1, 0, 0});
    auto* far = console("far", {6, 0, 0});
    e.StepFrames(2);
    // As the task system arms them: the action opens the task's step.
    near->SetOnInteract([&] { ++opened; });
    near->SetIsInteractable(true);
    // Adding 100 rather than 1 tells the two actions apart: a total of 1 proves that the near one
    // ran once and the far one did not run.
    far->SetOnInteract([&] { opened += 100; });
    far->SetIsInteractable(true);
    e.StepFrames(3);
    ASSERT_TRUE(local->interactableActor);
    EXPECT_TRUE(near->IsActionHighlighted());
    // Two reaches are checked here: the far console is close enough for the range highlight but
    // not for the action highlight, which marks what the key can use.
    EXPECT_TRUE(far->IsRangeHighlighted());
    EXPECT_FALSE(far->IsActionHighlighted());
    Press(KeyCode::E);
    EXPECT_EQ(opened, 1);

    // Out of reach of both: the nearest becomes current but nothing runs.
    near->GetTransform().SetPosition({-5, 0, 0});
    e.StepFrames(3);
    Press(KeyCode::E);
    EXPECT_EQ(opened, 1);

    // A click through the camera picks the far console; it is out of the action range too.
    auto* camGo = e.CreateObject("Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform().SetPosition({0, 20, 0});
    camGo->GetTransform().SetEulerAngles({90, 0, 0});
    auto* cam = camGo->AddComponent<render::Camera>();
    near->GetTransform().SetPosition({1, 0, 0});
    e.StepFrames(3);
    // The camera looks straight down from a height of 20. The click lands on the projected centre
    // of the near console, which is back at x 1 and in reach, so the total goes from 1 to 2; the
    // far action would have made it 101.
    Vector3 p = cam->WorldToScreenPoint({1, 0, 0});
    script.MouseDown(0, {p.x, p.y});
    e.Step(1.0f / 60);
    script.MouseUp(0, {p.x, p.y});
    e.Step(1.0f / 60);
    EXPECT_EQ(opened, 2) << "clicked on the near console";
}

// Players 4 and 5 stand closest, at 1 and 0.5, but a fellow Turncloak and a dead player are passed
// over. Of the two left, 2.5 beats 3.
TEST_F(Session, KillKeyMurdersTheNearestLivingCrewInRange) {
    Spawn(2, false, kCrew, false, {2.5f, 0, 0});
    Spawn(3, false, kCrew, false, {0, 0, 3});  // exactly at the murder distance
    Spawn(4, false, kTurncloak, false, {1, 0, 0});
    Spawn(5, false, kCrew, true, {0.5f, 0, 0});  // dead
    e.StepFrames(2);
    Press(KeyCode::Q);
    EXPECT_EQ(Calls("MurderPlayer"), std::vector<std::string>{"MurderPlayer 2"});

    // Only the one at exactly 3 remains when the nearer one walks away; then nobody.
    runner->Players().at(2)->networkObject.ApplyFields(
        0b110, {net::Value(Vector3{9, 0, 0}), net::Value(engine::Quaternion::Identity())});
    // Nothing answers the recorded call, so the test itself moves player 2 out to 9. Player 3 at
    // exactly 3 is then chosen, which makes the limit inclusive; at 3.01 no call goes out.
    e.StepFrames(2);
    Press(KeyCode::Q);
    EXPECT_EQ(Calls("MurderPlayer"), std::vector<std::string>{"MurderPlayer 3"});
    runner->Players().at(3)->networkObject.ApplyFields(
        0b110, {net::Value(Vector3{0, 0, 3.01f}), net::Value(engine::Quaternion::Identity())});
    e.StepFrames(2);
    Press(KeyCode::Q);
    EXPECT_TRUE(Calls("MurderPlayer").empty());
}

// Both dead players stand at 9, out of reach, so only the places given to their bodies can decide
// the result. A distance of exactly 4 still counts, and 4.01 does not.
TEST_F(Session, ReportKeyReportsTheNearestBodyWithinFour) {
    auto* a = Spawn(2, false, kCrew, true, {9, 0, 0});
    auto* b = Spawn(3, false, kCrew, true, {9, 0, 0});
    struct Case {
        Vector3 bodyA, bodyB;
        const char* expected;
    };
    const Case cases[] = {
        {{4, 0, 0}, {3, 0, 0}, "ReportBody 3"},
        {{0, 0, 4}, {0, 0, 5}, "ReportBody 2"},
        {{4.01f, 0, 0}, {0, 0, -4.5f}, nullptr},
    };
    for (const auto& c : cases) {
        // Each case gives the same two players a new body place, which has to replace the last
        // one: if the body at 3 from the first case remained, the second would report player 3
        // instead of 2.
        runner->OnMurderedBody(a, c.bodyA);
        runner->OnMurderedBody(b, c.bodyB);
        Press(KeyCode::R);
        if (c.expected)
            EXPECT_EQ(Calls("ReportBody"), std::vector<std::string>{c.expected});
        else
            EXPECT_TRUE(Calls("ReportBody").empty());
    }
}

// What the player's solid body does to a volume (its interaction capsules meet it too).
struct Recorder : engine::Component, physics::ContactReceiver {
    std::vector<std::string> log;
    void OnTriggerEnter(physics::Collider& o) override { Note("enter ", o); }
    void OnTriggerExit(physics::Collider& o) override { Note("exit ", o); }
    void Note(const char* what, physics::Collider& o) {
        if (!o.IsTrigger()) log.push_back(what + o.GetGameObject().Name());
    }
};

// The local player held into a wall at an angle stops at it and slides along it; a door that
// closes in its way blocks it; a volume on the way reports enter and exit once each.
TEST_F(Session, PredictedPlayerSlidesAlongWallsAndDoorsBlock) {
    // The trigger flag also picks the layer, Obstacles for solid boxes and Interactuable for
    // volumes. Sizes are full extents, so a box of size 1 at x 8 has its face at 7.5.
    auto box = [&](const char* name, Vector3 at, Vector3 size, bool trigger) {
        auto* go = e.CreateObject(name);
        go->SetLayer(trigger ? physics::layer::Interactuable : physics::layer::Obstacles);
        go->GetTransform().SetPosition(at);
        auto* c = go->AddComponent<physics::BoxCollider>();
        c->size = size;
        c->SetIsTrigger(trigger);
        return c;
    };
    box("Wall", {0, 0, 3}, {60, 1, 1}, false);  // face at z 2.5
    auto* door = box("Door", {8, 0, 0}, {1, 1, 20}, false);
    // The door starts open, and its length of 20 along z covers the lane beside the wall, so the
    // player cannot pass around it once it closes.
    door->SetEnabled(false);
    auto* zone = box("Zone", {4, 0, 0}, {1, 1, 20}, true);
    auto* log = zone->GetGameObject().AddComponent<Recorder>();
    auto held = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) e.Step(1.0f / 60);
    };
    script.KeyDown(KeyCode::W).KeyDown(KeyCode::D);
    held(1.0f);
    Vector3 p = local->Position();
    EXPECT_NEAR(p.z, 2.5f - MatchTemplates::kPlayerBodyRadius, 0.02f) << "against the wall's face";
    EXPECT_GT(p.x, 3.0f) << "sliding along it";
    script.KeyUp(KeyCode::W);
    held(0.5f);
    // Past 6.5 the player has left the zone, which ends at 4.5, so both contacts are in the log,
    // yet it has not reached the door's face at 7.5.
    EXPECT_GT(local->Position().x, 6.5f);
    EXPECT_EQ(log->log, (std::vector<std::string>{"enter State(Local)", "exit State(Local)"}));

    door->SetEnabled(true);  // the door closes ahead
    held(1.0f);
    EXPECT_NEAR(local->Position().x, 7.5f - MatchTemplates::kPlayerBodyRadius, 0.02f);
    // D stays held throughout, so opening the door is enough to let the player move on past its
    // centre at 8.
    door->SetEnabled(false);
    held(0.5f);
    EXPECT_GT(local->Position().x, 8.0f);
    script.KeyUp(KeyCode::D);
}

}  // namespace
