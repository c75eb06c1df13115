// The client and the match server agree on who is in reach: positions on both sides of the
// murder, report and use limits go through the client's keys and targets and through the
// referee's calls, and both say the same.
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
#include "platform/physics/PhysicsLayers.h"
#include "tools/standin/match/MatchReferee.h"
#include "app/ClientSceneTemplates.h"
#include "world/InteractableActor.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/LocalMurderedBody.h"
#include "world/MapInteractableMurder.h"
#include "world/WorldTemplates.h"

namespace {

using engine::Vector3;
using input::KeyCode;
using standin::MatchReferee;
using Obj = standin::RefereeMessage::Object;

// Selects the path in ServerTakes and ExpectClient, where Murder and Report are tested by name and
// whatever remains is handled as Use, so a further value needs a branch of its own in both.
enum class Act { Murder, Report, Use };

struct Case {
    const char* what;
    Act act;
    Vector3 from;  // the player acting
    Vector3 to;    // the victim, the body or the console
    // Worked out by hand from the two positions: (1, 0, 1) to (-1, 0, -1) is the root of 8, about
    // 2.83, within 3, while (0, 0, 0) to (0, 2, 2.5) is about 3.20 and out of reach only because
    // height counts.
    bool reaches;  // as the rules of the match say
};

// Given to both the client's settings and the server's rules. The murder rows are worked out for
// 3, so a change here means working them out again.
constexpr int32_t kMurderDistance = 3;

// Murder distance 3 and report distance 4 count their limit and measure straight, height
// included; a console is used while the action capsule (radius 0.8) touches its 2 x 2 volume.
const Case kCases[] = {
    {"murder at the distance", Act::Murder, {0, 0, 0}, {0, 0, 3}, true},
    {"murder just beyond it", Act::Murder, {0, 0, 0}, {0, 0, 3.01f}, false},
    {"murder on a slant", Act::Murder, {1, 0, 1}, {-1, 0, -1}, true},
    {"murder across the diagonal", Act::Murder, {0, 0, 0}, {2.5f, 0, 2.5f}, false},
    {"murder of one standing higher", Act::Murder, {0, 0, 0}, {0, 2, 2.5f}, false},
    {"murder of one a little higher", Act::Murder, {0, 0, 0}, {0, 1, 2.5f}, true},
    {"report at the distance", Act::Report, {0, 0, 0}, {4, 0, 0}, true},
    {"report behind", Act::Report, {0, 0, 0}, {0, 0, -4}, true},
    {"report just beyond it", Act::Report, {0, 0, 0}, {4.01f, 0, 0}, false},
    {"report of a body below", Act::Report, {0, 0, 0}, {0, -3, 3}, false},
    {"use beside the volume", Act::Use, {3.3f, 0, 0}, {5, 0, 0}, true},
    {"use just beyond the capsule", Act::Use, {3.1f, 0, 0}, {5, 0, 0}, false},
    {"use at a corner", Act::Use, {3.5f, 0, 1.5f}, {5, 0, 0}, true},
    {"use beyond a corner", Act::Use, {3.35f, 0, 1.65f}, {5, 0, 0}, false},
};

std::string Name(const Case& c) { return c.what; }

// The client: the local player (a Turncloak) at `from` in the match scene, its keys pressed
// through the input service.
struct Client {
    engine::Engine e;
    GameRunner* runner = nullptr;
    GamePlayer* local = nullptr;
    std::vector<std::string> sent;
    input::ScriptedInput script;

    // Brings the client to a running match in order: templates, runner, settings, local player,
    // scene event, then the state update. The steps at the end let the frame updates run before a
    // case adds its target.
    explicit Client(Vector3 at) {
        ClientSceneTemplates::RegisterUiTemplates(e);
        MatchTemplates::Register(e);
        DataService::Instance()->TakeIn(GameDataDocument{});
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        GameRunnerSettings settings;
        settings.murderDistance = kMurderDistance;
        runner->OnConfigUpdated(settings);
        local = Spawn(1, true, static_cast<uint8_t>(GamePlayerRole::Turncloak), false, at);
        InputService* input = InputService::Instance();  // made before the scene it listens for
        SceneLoadedEvent loaded;
        loaded.name = "GameScene";
        EventManager::Instance()->Trigger(loaded);
        input->inputMask = static_cast<int32_t>(physics::LayerMask::GetMask({"Interactuable"}));
        runner->OnStateUpdated(1, 2, 0, 0, 0);  // in play
        e.StepFrames(3);
    }

    // Builds a player the way network messages would: attach, start, identity, state, then
    // position. The local player and the victims both come from here and differ in ownership, role
    // and the dead flag.
    GamePlayer* Spawn(uint8_t id, bool owned, uint8_t role, bool dead, Vector3 at) {
        auto* p = e.Instantiate<GamePlayer>(MatchTemplates::kPlayer);
        p->networkObject.Attach(10 + id, owned, {}, {});
        // Stands in for the connection by noting the name of each call sent. It captures this, so
        // a Client must not be copied or moved once a player exists.
        p->networkObject.SetSender([this](uint8_t call, const net::Values&) {
            const auto* def = GamePlayerNetworkObject::Schema()->FindCall(call);
            sent.push_back(def ? def->name : "?");
            return true;
        });
        p->NetworkStart();
        p->OnPlayerId(id, owned);
        p->OnPlayerState(false, dead, false, role);
        // The mask 0b110 has bits 1 and 2 set, matching the two values that follow, position and
        // rotation. Mask and list must change together.
        p->networkObject.ApplyFields(0b110, {net::Value(at), net::Value(engine::Quaternion::Identity())});
        return p;
    }

    // The key sends its call.
    bool Press(KeyCode k, const char* call) {
        // Forgets earlier calls, so only what this key press sends can count.
        sent.clear();
        script.KeyDown(k);
        e.Step(1.0f / 60);
        // Releasing the key and stepping again leaves it up, so a later press starts from a
        // released key.
        script.KeyUp(k);
        e.Step(1.0f / 60);
        for (const auto& s : sent)
            if (s == call) return true;
        return false;
    }
};

// The referee: four players in a round; the one acting and its victim, body or console placed.
struct Server {
    std::vector<standin::RefereeMessage> sent;
    // The callback writes to sent, which is declared first so that it exists before the referee
    // and outlives it.
    MatchReferee referee{[this](const standin::RefereeMessage& m) { sent.push_back(m); }, 7};
    // The referee's only clock here, in milliseconds. It moves through Advance alone, so no case
    // waits in real time.
    uint64_t now = 1000;

    // Plays the opening of a round: rules and tasks first, then four joins to meet
    // requiredPlayers, then the leader's start call and the whole countdown. With a murder
    // cooldown of 0 a case can kill without advancing further.
    explicit Server(int32_t murderDistance) {
        standin::MatchRules rules;
        rules.requiredPlayers = 4;
        rules.murderCooldown = 0;
        rules.murderDistance = murderDistance;
        referee.SetRules(rules);
        referee.SetTasks({{1, {101, 102}}});
        for (uint8_t id = 1; id <= 4; ++id) referee.Join(id, now);
        Call(*referee.Leader(), "StartRound");
        Advance(MatchReferee::kStartCountdown);
    }
    void Call(uint8_t from, const std::string& call, net::Values args = {}) {
        referee.OnCall(from, Obj::Player, call, args, now);
    }
    void Advance(uint64_t ms) {
        now += ms;
        referee.Tick(now);
    }
    void Place(uint8_t id, Vector3 at) {
        referee.Movement().Teleport(id, net::Vector3{at.x, at.y, at.z});
        Advance(20);
    }
    // Looks through everything sent since construction or the last clear, so a call that setup may
    // also cause needs sent cleared first.
    bool Said(const std::string& call) const {
        for (const auto& m : sent)
            if (m.call == call) return true;
        return false;
    }
    // Finds the i-th player with or without the Turncloak bit, in the order of Players(). Roles
    // are read from the started round, not assumed by id, and at() throws if there are too few
    // such players.
    uint8_t Of(bool turncloak, size_t i) const {
        std::vector<uint8_t> ids;
        for (auto& [id, p] : referee.Players())
            if (((p.role & MatchReferee::Turncloak) != 0) == turncloak) ids.push_back(id);
        return ids.at(i);
    }
};

// Builds a new round for each case, so no death, report or finished task carries over, and judges
// the outcome by what the referee sends or the state it enters.
bool ServerTakes(const Case& c) {
    if (c.act == Act::Murder) {
        Server s(kMurderDistance);
        const uint8_t killer = s.Of(true, 0), victim = s.Of(false, 0);
        s.Place(killer, c.from);
        s.Place(victim, c.to);
        // Guards the cases with a height difference: if placing dropped y, (0, 2, 2.5) would
        // measure 2.5 and be within 3.
        EXPECT_EQ(s.referee.Players().at(victim).position.y, c.to.y) << "placed as asked";
        s.Call(killer, "MurderPlayer", {victim});
        return s.Said("OnPlayerMurdered");
    }
    if (c.act == Act::Report) {
        Server s(100);  // the killer reaches its victim wherever it stands
        const uint8_t killer = s.Of(true, 0), victim = s.Of(false, 0), reporter = s.Of(false, 1);
        s.Place(victim, c.to);
        s.Call(killer, "MurderPlayer", {victim});
        EXPECT_TRUE(s.Said("OnPlayerMurdered"));
        // The reporter is placed after the kill, and its distance to the victim's position is what
        // this case measures.
        s.Place(reporter, c.from);
        s.Call(reporter, "ReportBody", {victim});
        return s.referee.CurrentState() == MatchReferee::State::MeetingReport;
    }
    Server s(kMurderDistance);
    const uint8_t worker = s.Of(false, 0);
    // Consoles are given on the ground plane, so x and z are kept and height is dropped.
    const engine::Vector2 console{c.to.x, c.to.z};
    // Both tasks get the same console, so whichever one the worker holds is done at c.to. The ids
    // must match those passed to SetTasks.
    s.referee.SetTaskConsoles({{1, {{101, {console}}, {102, {console}}}}});
    s.Place(worker, c.from);
    // Drops what the round's start sent, so a task update found below comes from this call.
    s.sent.clear();
    s.Call(worker, "CompleteTask", {s.referee.Players().at(worker).tasks.begin()->first});
    return s.Said("OnTaskUpdated");
}

// The client lights the target and its key sends the call, or neither.
void ExpectClient(const Case& c, bool reaches) {
    Client client(c.from);
    InteractableActor* actor = client.local->interactableActor.Get();
    ASSERT_NE(actor, nullptr);
    if (c.act == Act::Murder) {
        GamePlayer* victim = client.Spawn(2, false, static_cast<uint8_t>(GamePlayerRole::Crewmate), false, c.to);
        // The local Turncloak's state puts a kill target on every other living crew member.
        client.local->OnPlayerState(false, false, false, static_cast<uint8_t>(GamePlayerRole::Turncloak));
        client.e.StepFrames(3);
        ASSERT_NE(victim->murderHighlight.Get(), nullptr);
        EXPECT_EQ(victim->murderHighlight->ContainsActor(*actor), reaches) << "the kill target";
        EXPECT_EQ(client.Press(KeyCode::Q, "MurderPlayer"), reaches) << "the kill key";
    } else if (c.act == Act::Report) {
        // The dead player stands at (9, 0, 9), away from the body at c.to, so reach has to be
        // measured to the body and not to the player.
        GamePlayer* victim = client.Spawn(2, false, static_cast<uint8_t>(GamePlayerRole::Crewmate), true, {9, 0, 9});
        auto* body = client.e.Instantiate<LocalMurderedBody>(WorldTemplates::kMurderedBody);
        ASSERT_NE(body, nullptr);
        body->GetTransform().SetPosition(c.to);
        client.runner->OnMurderedBody(victim, c.to);
        client.e.StepFrames(3);
        EXPECT_EQ(body->ContainsActor(*actor), reaches) << "the body";
        EXPECT_EQ(client.Press(KeyCode::R, "ReportBody"), reaches) << "the report key";
    } else {
        auto* go = client.e.CreateObject("Console");
        go->GetTransform().SetPosition(c.to);
        auto* volume = go->AddComponent<physics::BoxCollider>();
        // Centred on c.to, a side of 2 puts the near face at x = 4 for a console at x = 5. From
        // 3.3 the gap is 0.7, inside the 0.8 radius; from 3.1 it is 0.9. From (3.35, 1.65) the
        // corner is about 0.92 away, though each axis is only 0.65 off.
        volume->size = {WorldTemplates::kUseVolumeSide, 1, WorldTemplates::kUseVolumeSide};
        volume->SetIsTrigger(true);
        auto* console = go->AddComponent<LocalMapTaskTrigger>();
        int used = 0;
        client.e.StepFrames(2);
        console->SetOnInteract([&] { ++used; });
        console->SetIsInteractable(true);
        client.e.StepFrames(3);
        // The result is ignored because use is counted by the console's callback, not by a call
        // sent.
        client.Press(KeyCode::E, "");
        // Expects exactly one use, so a key that fires again while held or on release fails too.
        EXPECT_EQ(used, reaches ? 1 : 0) << "the use key";
    }
}

class ReachParity : public ::testing::TestWithParam<Case> {};

TEST_P(ReachParity, ClientAndServerAgreeWithTheRule) {
    const Case& c = GetParam();
    // Each side is held to the table and not to the other, so a mistake shared by both still
    // fails.
    ExpectClient(c, c.reaches);
    EXPECT_EQ(ServerTakes(c), c.reaches) << "the server";
}

// GoogleTest allows only letters, digits and underscores in these names and needs them unique, so
// "report behind" becomes "report_behind" and two rows must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Limits, ReachParity, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = Name(info.param);
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
