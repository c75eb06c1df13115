/*
 * Drives a MatchReferee in memory, with no client or network, and checks the match rules by the
 * messages it sends and the player state it keeps. Match wraps one referee: the referee's callback
 * appends each outgoing message to `sent`, Call and Walk feed it client calls, and Advance moves a
 * hand-kept clock and ticks it. Nothing is timed by the real clock, so a test decides exactly what
 * happens before and after a deadline. Roles are handed out by the referee when a round starts, so
 * tests look ids up through With after StartRound instead of assuming them. `sent` is not cleared
 * between steps: Named covers the whole life of a Match, and a test interested only in later
 * messages notes the size of `sent` first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/GameMapNetworkObject.h"
#include "match/GamePlayerNetworkObject.h"
#include "match/GameRunnerNetworkObject.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "world/MapLayout.h"

namespace {

using standin::MatchReferee;
using standin::RefereeMessage;
using Obj = RefereeMessage::Object;

// Wire values of the match: GameState, GameEventType and GamePlayerRole flags.
constexpr uint8_t kLobby = 1, kInGame = 2, kMeetingReport = 3, kMeetingEmergency = 4;
constexpr uint8_t kBodyReported = 3, kMeetingCalled = 4, kMeetingPlayCinematic = 5, kMonsterUnleash = 6;
// One bit per role, so the helpers mask a player's role with &. Where a test compares with == it
// also demands that no other role bit is set.
constexpr uint8_t kCrewmate = 2, kTurncloak = 4, kJester = 8, kSheriff = 16;

// The rules' defaults as the referee takes them: the waits below derive from them.
const standin::MatchRules kDefaults;
// The cast comes before the multiplication, so the product is made in 64 bits: 30 gives 30000. A
// negative number of seconds would wrap to a huge wait.
uint64_t Ms(int32_t seconds) { return uint64_t(seconds) * 1000; }

// One fixed step: 20 ms, 6.5 units a second at speed factor 1.
constexpr uint64_t kStepMs = 20;
// 0.13 units a step, so 50 steps are 6.5 units and 100 steps are 13. The distances expected in the
// walking tests are multiples of this.
constexpr float kStepLength = 6.5f * 0.02f;

// One referee with its clock and the record of what it sent. The callback holds `this`, so a Match
// has to stay at the address where it was built; helpers and case functions take it by reference.
struct Match {
    // Declared before `referee`, whose callback writes into it: members are initialised in order
    // of declaration.
    std::vector<RefereeMessage> sent;
    MatchReferee referee{[this](const RefereeMessage& m) { sent.push_back(m); }, 7};
    // Milliseconds. It moves in Advance, and once by hand in the test of a late input, where the
    // missing tick is the point.
    uint64_t now = 1000;

    // Rules, tasks and sabotages go in before the players, because a join already sends the
    // configuration to be used. Ids run from 1 to `players`, so 1 leads; with 0 nobody joins and
    // the test makes the joins itself.
    explicit Match(int players, standin::MatchRules rules = Rules()) {
        referee.SetRules(rules);
        // Six tasks on map 1 against four per crew member, so a player gets only some of them and
        // tests must read which ones from Players().
        referee.SetTasks({{1, {101, 102, 103, 104, 105, 106}}});
        referee.SetSabotages(
            {{1, {{1, MatchReferee::SabotageKind::Lights}, {4, MatchReferee::SabotageKind::StickyBugs}}}});
        for (int i = 1; i <= players; ++i) referee.Join(uint8_t(i), now);
    }
    // Four required players instead of the default six keep the matches small. With no discussion
    // time a vote counts at the very moment a meeting opens, so tests can vote without advancing
    // the clock.
    static standin::MatchRules Rules() {
        standin::MatchRules r;
        r.requiredPlayers = 4;
        r.discussionDuration = 0;
        return r;
    }
    // Hands the call over at the current time without ticking. What the call itself causes shows
    // at once in `sent`, while anything that waits for a deadline needs an Advance afterwards.
    void Call(uint8_t from, const std::string& call, net::Values args = {}, Obj object = Obj::Player) {
        referee.OnCall(from, object, call, args, now);
    }
    // However long the interval, the referee gets a single Tick at its end. Long waits therefore
    // also check that one late tick does the work of the many small ones it replaces.
    void Advance(uint64_t ms) {
        now += ms;
        referee.Tick(now);
    }
    // A client holding (h, v) for a number of fixed steps: one frame when the input changes, one
    // when it is released, numbered by the fixed steps of a client clock in step with this one.
    void Walk(uint8_t id, float h, float v, int steps) {
        // Ticks at the present time first, so that the walk begins from a referee that is up to
        // date with the clock.
        Advance(0);
        LocalPlayerInputFrame f;
        // With the clock at 1000 this is frame 1000 / 20 + 1 = 51, the first step that has not
        // been played yet.
        f.frameNumber = uint32_t(now / kStepMs) + 1;
        f.isMoving = true;
        f.horizontal = h;
        f.vertical = v;
        Call(id, "UpdateInputs", {MatchPayloadCodec::EncodeInputFrame(f)});
        for (int i = 0; i < steps; ++i) Advance(kStepMs);
        // The release is numbered `steps` frames after the press, so the input is held on exactly
        // that many frames. Pressed on 51 with 13 steps, it is held on 51 to 63 and released on
        // 64, which makes 13 x 0.13 = 1.69 units.
        f.frameNumber += uint32_t(steps);
        f.isMoving = false;
        f.horizontal = f.vertical = 0;
        Call(id, "UpdateInputs", {MatchPayloadCodec::EncodeInputFrame(f)});
        // Plays the frame of the release, on which the player stands. A walk therefore takes steps
        // + 1 steps of the clock, which matters where a test is close to a deadline.
        Advance(kStepMs);
    }
    // Goes through the leader's call, because a start asked by anyone else is ignored. It needs a
    // leader, so at least one player, and as many players as the mode requires. The ASSERT leaves
    // only this helper: the calling test goes on with the failure recorded.
    void StartRound() {
        Call(*referee.Leader(), "StartRound");
        Advance(MatchReferee::kStartCountdown);
        ASSERT_EQ(uint8_t(referee.CurrentState()), kInGame);
    }
    // Returns copies in sending order, so a result stays valid while later calls make `sent` grow,
    // but it does not follow them; ask again after each step. Messages from the joins are
    // included.
    std::vector<RefereeMessage> Named(const std::string& call) const {
        std::vector<RefereeMessage> out;
        for (const auto& m : sent)
            if (m.call == call) out.push_back(m);
        return out;
    }
    // Splits the players by the Turncloak bit alone: a jester or a sheriff counts as crew. The
    // dead are not filtered out, so after a murder of With(false)[0], With(false)[1] is still a
    // different player.
    std::vector<uint8_t> With(bool turncloak) const {
        std::vector<uint8_t> out;
        for (auto& [id, p] : referee.Players())
            if (((p.role & kTurncloak) != 0) == turncloak) out.push_back(id);
        return out;
    }
};

// std::get throws when the value holds another type, so a number sent with the wrong wire type
// fails the test even if its value is right.
uint8_t U8(const net::Value& v) { return std::get<uint8_t>(v); }

// Every call the referee answers is one the client sends on that object, and each has one handler.
TEST(MatchReferee, EveryHandledCallIsAClientCallOfItsObject) {
    // Keyed by object and name together, because one name can be a call of two objects:
    // UpdateConfig exists on the player and on the runner.
    std::set<std::pair<Obj, std::string>> seen;
    for (const auto& h : MatchReferee::Handlers()) {
        SCOPED_TRACE(h.call);
        const auto schema = h.object == Obj::Runner ? GameRunnerNetworkObject::Schema()
                            : h.object == Obj::Map  ? GameMapNetworkObject::Schema()
                                                    : GamePlayerNetworkObject::Schema();
        const net::CallDef* def = schema->FindCall(h.call);
        // An ASSERT, since the pointer is read on the next line; a name missing from the schema
        // stops the test here.
        ASSERT_NE(def, nullptr) << "no such call";
        EXPECT_EQ(def->direction, net::CallDirection::ClientToServer);
        EXPECT_NE(h.handle, nullptr);
        EXPECT_TRUE(seen.emplace(h.object, h.call).second) << "handled twice";
    }
    // Keeps the test from passing on an empty or shortened table, over which the loop would check
    // little or nothing.
    EXPECT_GE(seen.size(), 20u);
}

// The rules start at the match settings' defaults, in the configuration's wire order.
TEST(MatchReferee, RulesStartAtTheMatchSettingsDefaults) {
    // Values compare by type as well as by number, so int32_t(1) in the place of uint8_t(1) would
    // fail. The fourth of the 23 values, 6, is requiredPlayers, the one that a leader's
    // UpdateConfig leaves out.
    const net::Values expected{uint8_t(1),  int32_t(1),  int32_t(1),  int32_t(6), int32_t(4),  true,
                               int32_t(30), int32_t(3),  int32_t(30), int32_t(1), int32_t(30), int32_t(1),
                               int32_t(30), int32_t(15), int32_t(45), 1.0f,       0.75f,       1.0f,
                               uint8_t(2),  true,        false,       false,      false};
    EXPECT_EQ(standin::MatchRules{}.AsConfigArgs(), expected);
}

TEST(MatchReferee, LobbyLeaderAndRoundStart) {
    Match m(3);
    EXPECT_EQ(m.referee.Leader(), 1) << "the first to join leads";
    m.Call(2, "StartRound");
    EXPECT_TRUE(m.Named("OnRoundStarting").empty()) << "only the leader starts";
    m.Call(1, "StartRound");
    ASSERT_EQ(m.Named("OnRoundStartFailed").size(), 1u) << "three players are fewer than required";
    m.referee.Leave(1, m.now);
    EXPECT_EQ(m.referee.Leader(), 2) << "the next to have joined leads";
    // Players 2 and 3 are left, so 4 and 5 bring the lobby to the four required.
    m.referee.Join(4, m.now);
    m.referee.Join(5, m.now);
    m.Call(2, "StartRound");
    auto starting = m.Named("OnRoundStarting");
    ASSERT_EQ(starting.size(), 1u);
    // The argument is the moment at which the round starts, not the length of the countdown, so it
    // depends on the clock when the leader asked.
    EXPECT_EQ(std::get<uint64_t>(starting[0].args[0]), m.now + MatchReferee::kStartCountdown);
    m.Advance(MatchReferee::kStartCountdown);
    // The state message carries the old state and then the new one.
    auto state = m.Named("OnStateUpdated").back().args;
    EXPECT_EQ(U8(state[0]), kLobby);
    EXPECT_EQ(U8(state[1]), kInGame);
    EXPECT_EQ(m.Named("OnRoundStarted").size(), 1u);
}

TEST(MatchReferee, APersonOpeningTheLobbyLeadsAndAStandinLeaderStartsAfterAWait) {
    Match m(0);
    for (uint8_t id : {1, 2, 3}) m.referee.Join(id, m.now, true);
    EXPECT_EQ(m.referee.Leader(), 1) << "stand-ins alone: the first leads";
    m.Advance(MatchReferee::kStandinLeaderWait + 1000);
    EXPECT_TRUE(m.Named("OnRoundStarting").empty()) << "no round for stand-ins alone";
    m.referee.Join(4, m.now);
    EXPECT_EQ(m.referee.Leader(), 4) << "the person who opens the lobby leads it";
    m.referee.Join(5, m.now);
    EXPECT_EQ(m.referee.Leader(), 4) << "a second person does not";
    m.Advance(MatchReferee::kStandinLeaderWait + 1000);
    EXPECT_TRUE(m.Named("OnRoundStarting").empty()) << "a person leading starts when it likes";
    m.referee.Leave(4, m.now);
    EXPECT_EQ(m.referee.Leader(), 1) << "the next to have joined leads";
    // The wait counts from the moment player 1 took over the lead, not from the last join: one
    // second short of it the lobby is still open, and the 2000 ms that follow go one second past
    // it. Players 1, 2, 3 and 5 are the four required, and 5 is the person that makes a round
    // worth starting.
    m.Advance(MatchReferee::kStandinLeaderWait - 1000);
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kLobby);
    m.Advance(2000);
    EXPECT_EQ(m.Named("OnRoundStarting").size(), 1u) << "the stand-in leader starts after its wait";
    m.Advance(MatchReferee::kStartCountdown);
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kInGame);
    m.referee.Leave(5, m.now);
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kLobby) << "without people the round ends";
}

TEST(MatchReferee, APrivateLobbyAndItsShareCodeReachTheNewcomer) {
    Match m(0);
    // Set before the join, since the newcomer is told both values as it joins.
    m.referee.SetLobby(true, "PRIV01");
    m.referee.Join(1, m.now);
    auto isPrivate = m.Named("OnIsPrivateLobbyUpdated");
    auto code = m.Named("OnShareCodeUpdated");
    ASSERT_EQ(isPrivate.size(), 1u);
    EXPECT_TRUE(std::get<bool>(isPrivate[0].args[0]));
    ASSERT_EQ(code.size(), 1u);
    EXPECT_EQ(std::get<std::string>(code[0].args[0]), "PRIV01");
    // `onlyTo` names the single receiver; a message without it goes to everyone.
    EXPECT_EQ(code[0].onlyTo, 1);
}

TEST(MatchReferee, RolesFollowTheSettings) {
    struct Case {
        int turncloaks;
        bool jester, sheriff;
    };
    for (Case c : {Case{1, false, false}, Case{2, true, false}, Case{1, true, true}}) {
        SCOPED_TRACE(c.turncloaks);
        auto rules = Match::Rules();
        rules.turncloakCount = c.turncloaks;
        rules.jesterRoleEnabled = c.jester;
        rules.sheriffRoleEnabled = c.sheriff;
        // Six players leave room for the largest mix of roles in the cases: two Turncloaks, a
        // jester and still three plain crew members.
        Match m(6, rules);
        m.StartRound();
        int turncloaks = 0, jesters = 0, sheriffs = 0;
        for (auto& [id, p] : m.referee.Players()) {
            turncloaks += (p.role & kTurncloak) != 0;
            jesters += (p.role & kJester) != 0;
            sheriffs += (p.role & kSheriff) != 0;
        }
        EXPECT_EQ(turncloaks, c.turncloaks);
        EXPECT_EQ(jesters, c.jester ? 1 : 0);
        EXPECT_EQ(sheriffs, c.sheriff ? 1 : 0);
        // A crew member sees a Turncloak as a crew member; Turncloaks see each other.
        const uint8_t turncloak = m.With(true)[0];
        // The state of one player goes out separately to each viewer, and args[3] is the role as
        // that viewer may see it. Only messages about the chosen Turncloak with a named receiver
        // count here; role 0 is what was sent before roles existed.
        for (const auto& s : m.Named("OnPlayerState")) {
            if (s.player != turncloak || !s.onlyTo || U8(s.args[3]) == 0) continue;  // lobby states
            const bool viewerIsTurncloak = (m.referee.Players().at(*s.onlyTo).role & kTurncloak) != 0;
            // Both directions in one check: a Turncloak viewer must be shown the value 4, and any
            // other viewer must be shown something else. With two Turncloaks this covers the
            // partner as well as the player itself.
            EXPECT_EQ(U8(s.args[3]) == kTurncloak, viewerIsTurncloak || *s.onlyTo == turncloak);
        }
    }
}

TEST(MatchReferee, TheRoundDataEventFollowsEveryRoleAndTask) {
    Match m(4);
    m.StartRound();
    // sent.size() stands for "not found" in `event`, since no index reaches it. The loop keeps the
    // first event but the last role and the last task, so the comparison holds only if the event
    // comes after the whole of both groups.
    size_t event = m.sent.size(), lastRole = 0, lastTask = 0;
    for (size_t i = 0; i < m.sent.size(); ++i) {
        const auto& s = m.sent[i];
        // Messages from here on belong to the running round and must not move the indices.
        if (s.call == "OnRoundStarted") break;
        if (s.call == "OnEventTriggered" && U8(s.args[0]) == 1 && event == m.sent.size()) event = i;
        if (s.call == "OnPlayerState" && U8(s.args[3]) != 0) lastRole = i;
        if (s.call == "OnTaskUpdated") lastTask = i;
    }
    // Fails when the event did not come before OnRoundStarted, in which case `event` still has its
    // starting value.
    ASSERT_LT(event, m.sent.size());
    EXPECT_GT(event, lastRole) << "the intro reads the roles when the event arrives";
    EXPECT_GT(event, lastTask);
}

TEST(MatchReferee, TasksAssignedAndCompletedEndTheRound) {
    Match m(4);
    m.StartRound();
    const auto crew = m.With(false);
    for (uint8_t id : crew) EXPECT_EQ(m.referee.Players().at(id).tasks.size(), 4u) << "taskCount tasks each";
    EXPECT_TRUE(m.referee.Players().at(m.With(true)[0]).tasks.empty());
    // 999 is not among the tasks of map 1, so the call must not count towards the win.
    m.Call(crew[0], "CompleteTask", {int32_t(999)});
    EXPECT_TRUE(m.Named("OnRoundEnded").empty());
    for (uint8_t id : crew)
        for (auto& [task, done] : m.referee.Players().at(id).tasks) m.Call(id, "CompleteTask", {task});
    const auto done = m.Named("OnTaskUpdated");
    // Handing a task out also sends OnTaskUpdated, with false, so only those with true are
    // completions: three crew members with four tasks each make 12.
    EXPECT_EQ(std::count_if(done.begin(), done.end(), [](auto& t) { return std::get<bool>(t.args[1]); }), 12);
    // The arguments are whether the Turncloaks won, the ids of the winners, the reason in words,
    // and whether a jester won.
    auto ended = m.Named("OnRoundEnded");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(std::get<bool>(ended[0].args[0])) << "the crew won";
    EXPECT_NE(std::get<std::string>(ended[0].args[2]).find("task"), std::string::npos);
    EXPECT_EQ(std::get<std::vector<uint8_t>>(ended[0].args[1]), crew);
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kLobby);
}

TEST(MatchReferee, ALeaversTasksNoLongerHoldBackTheTaskWin) {
    Match m(5);
    m.StartRound();
    const auto crew = m.With(false);
    ASSERT_EQ(crew.size(), 4u);
    // The leaver did one of its tasks, then left with the rest undone.
    const uint8_t leaver = crew[0];
    m.Call(leaver, "CompleteTask", {m.referee.Players().at(leaver).tasks.begin()->first});
    // Of the 16 tasks handed out, 12 belong to the three crew members who stay. The three the
    // leaver had not done would keep the total from being reached if they still counted. Three
    // crew against one Turncloak is also enough for the round to go on after the leave.
    m.referee.Leave(leaver, m.now);
    EXPECT_TRUE(m.Named("OnRoundEnded").empty());
    for (size_t i = 1; i < crew.size(); ++i)
        for (auto& [task, done] : m.referee.Players().at(crew[i]).tasks) m.Call(crew[i], "CompleteTask", {task});
    auto ended = m.Named("OnRoundEnded");
    ASSERT_EQ(ended.size(), 1u) << "the others' tasks are all the tasks now";
    EXPECT_FALSE(std::get<bool>(ended[0].args[0])) << "the crew won";
    EXPECT_NE(std::get<std::string>(ended[0].args[2]).find("task"), std::string::npos);
}

TEST(MatchReferee, ATaskCompletesOnlyInUseRangeOfItsConsole) {
    // A console is used through a 2 x 2 volume that the player's action capsule (radius 0.8) must
    // touch. The player starts at the origin and walks along +x for a number of fixed steps.
    struct Case {
        engine::Vector2 console;
        int steps;
        bool taken;
    } cases[] = {
        {{0, 0}, 0, true},          // on the console
        {{0, 0}, 13, true},         // 1.69 along x: 0.69 outside the volume
        {{0, 0}, 14, false},        // 1.82 along x: 0.82 outside
        {{-1.5f, 1.5f}, 0, true},   // 0.71 off the volume's corner
        {{-1.6f, 1.6f}, 0, false},  // 0.85 off the corner
        {{9, 9}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Match m(4);
        std::map<int32_t, std::vector<engine::Vector2>> consoles;
        // Which four of the six tasks the worker gets is not known here, so all six get the same
        // two consoles. The one at (30, 30) is out of reach in all the cases, which leaves the
        // outcome to the second and shows that one console in range is enough.
        for (int32_t task = 101; task <= 106; ++task) consoles[task] = {{30, 30}, c.console};  // any step's console
        m.referee.SetTaskConsoles({{1, consoles}});
        std::vector<std::string> refused;
        m.referee.SetLog([&](const std::string& line) { refused.push_back(line); });
        m.StartRound();
        const uint8_t worker = m.With(false)[0];
        if (c.steps) m.Walk(worker, 1, 0, c.steps);
        // Checks the walk itself first, so that a failure below is about the range and not about
        // the distance walked.
        ASSERT_NEAR(m.referee.Players().at(worker).position.x, c.steps * kStepLength, 1e-3);
        const int32_t task = m.referee.Players().at(worker).tasks.begin()->first;
        // Only what the next call logs is to be counted.
        refused.clear();
        m.Call(worker, "CompleteTask", {task});
        EXPECT_EQ(m.referee.Players().at(worker).tasks.at(task), c.taken);
        // The last OnTaskUpdated from the round start carries false, so after a refusal the last
        // one must still say false. The size is tested first because back() of an empty vector is
        // undefined.
        EXPECT_EQ(m.Named("OnTaskUpdated").size() > 0 && std::get<bool>(m.Named("OnTaskUpdated").back().args[1]),
                  c.taken);
        EXPECT_EQ(refused.size(), c.taken ? 0u : 1u) << "a refusal is logged";
    }
}

TEST(MatchReferee, MurderNeedsCooldownAndTheMurderDistance) {
    // The killer walks away from the crew for a number of fixed steps of 6.5 x 0.02 units; the
    // murder distance counts its limit.
    const int last = int(float(kDefaults.murderDistance) / kStepLength);  // the last step within it
    struct Case {
        int steps;
        bool murdered;
    } cases[] = {{1, true}, {last, true}, {last + 1, false}, {2 * last, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Match m(4);
        std::vector<std::string> refused;
        m.referee.SetLog([&](const std::string& line) { refused.push_back(line); });
        m.StartRound();
        const uint8_t killer = m.With(true)[0], victim = m.With(false)[0];
        // Both stand at the origin, so the distance cannot be what refuses this attempt; the
        // cooldown already runs when the round starts.
        m.Call(killer, "MurderPlayer", {victim});
        EXPECT_TRUE(m.Named("OnPlayerMurdered").empty()) << "cooldown of murderCooldown seconds";
        m.Advance(Ms(kDefaults.murderCooldown));
        m.Walk(killer, 1, 0, c.steps);
        EXPECT_NEAR(m.referee.Players().at(killer).position.x, c.steps * kStepLength, 1e-3);
        // Drops what the first attempt may have logged, so the count below is about the second
        // alone.
        refused.clear();
        m.Call(killer, "MurderPlayer", {victim});
        ASSERT_EQ(m.Named("OnPlayerMurdered").size(), c.murdered ? 1u : 0u);
        EXPECT_EQ(refused.size(), c.murdered ? 0u : 1u) << "a refusal is logged";
        if (!c.murdered) continue;
        auto murdered = m.Named("OnPlayerMurdered");
        EXPECT_EQ(murdered[0].player, victim);
        EXPECT_EQ(U8(murdered[0].args[2]), killer);
        EXPECT_TRUE(m.referee.Players().at(victim).dead);
        // This victim also stands at the origin, as near as the first one was, so only the renewed
        // cooldown can be what refuses the call.
        m.Call(killer, "MurderPlayer", {m.With(false)[1]});
        EXPECT_EQ(m.Named("OnPlayerMurdered").size(), 1u) << "the cooldown starts again";
    }
}

TEST(MatchReferee, HeldInputWalksOnEveryFixedStepAndStays) {
    // One Match serves all the cases, so the walks follow on from each other and each is measured
    // from the position before it.
    Match m(2);
    struct Case {
        float h, v;
        int steps;
        // The third case has an input of length 0.28 and still covers the full 50 x 0.13 = 6.5
        // units, 4.6 along each axis. The last one, at factor 2, covers 60 x 0.13 x 2 = 15.6 units
        // towards -x.
        float factor;
    } cases[] = {{1, 0, 100, 1}, {0, -1, 37, 1}, {0.2f, 0.2f, 50, 1}, {-1, 0, 60, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        auto rules = Match::Rules();
        rules.speedModifier = c.factor;
        m.referee.SetRules(rules);
        const net::Vector3 from = m.referee.Players().at(1).position;
        m.Walk(1, c.h, c.v, c.steps);
        // Input magnitude does not scale the speed.
        const float length = std::sqrt(c.h * c.h + c.v * c.v);
        const float d = c.steps * kStepLength * c.factor;
        const net::Vector3 at = m.referee.Players().at(1).position;
        EXPECT_NEAR(at.x - from.x, d * c.h / length, 1e-3);
        // Vertical input moves the player along z; y is the height and has no part in it.
        EXPECT_NEAR(at.z - from.z, d * c.v / length, 1e-3);
        // A whole second without input: a release that was lost would show here as 50 more steps.
        m.Advance(1000);
        EXPECT_NEAR(m.referee.Players().at(1).position.x, at.x, 1e-4) << "released, it stays";
        EXPECT_NEAR(m.referee.Players().at(1).position.z, at.z, 1e-4);
        EXPECT_NEAR(m.referee.Players().at(2).position.x, 0, 1e-4) << "the other stood still";
    }
    // The pose goes out through the player object's synced fields.
    bool published = false;
    for (const auto& msg : m.sent)
        for (const auto& [index, value] : msg.fields)
            published = published || (msg.object == Obj::Player && msg.player == 1 && index == 1);
    EXPECT_TRUE(published);
}

TEST(MatchReferee, AnInputHandledLateStillLandsOnTheFrameTheClientPlayedItOn) {
    // The referee's thread is starved for a while and then handles the next input of a walk: the
    // held input walks every step the client walked it before the change, with no jump back.
    Match m(2);
    // Here the clock stands at 1000, so the first input is on frame 51.
    m.Advance(0);
    const net::Vector3 from = m.referee.Players().at(1).position;
    LocalPlayerInputFrame f;
    f.frameNumber = uint32_t(m.now / kStepMs) + 1;
    f.isMoving = true;
    f.horizontal = 1;
    m.Call(1, "UpdateInputs", {MatchPayloadCodec::EncodeInputFrame(f)});
    constexpr int kHeld = 40;
    // Moves the clock without a tick, which is what a starved thread looks like to the referee:
    // 800 ms pass and the next thing it hears is a call.
    m.now += kHeld * kStepMs;
    // Frame 91, so the first input covers frames 51 to 90. The referee has to walk those 40 steps,
    // 5.2 units along x, while handling this call and before it takes the new direction.
    f.frameNumber += kHeld;
    f.horizontal = 0;
    f.vertical = 1;
    m.Call(1, "UpdateInputs", {MatchPayloadCodec::EncodeInputFrame(f)});
    constexpr int kTurned = 20;
    m.Advance(kTurned * kStepMs);
    const net::Vector3 at = m.referee.Players().at(1).position;
    EXPECT_NEAR(at.x - from.x, kHeld * kStepLength, 1e-3) << "every held step was walked";
    // One step of tolerance, because the turn and the single tick at the end may fall on either
    // side of a step; 20 steps are 2.6 units. The distance along x has no such allowance.
    EXPECT_NEAR(at.z - from.z, kTurned * kStepLength, kStepLength + 1e-3) << "then the new input";
}

TEST(MatchReferee, SpeedFactorsGhostsSabotagesSeekersAndVentsAsOnTheClient) {
    // Distance walked in 50 fixed steps as a share of a living crew member's.
    struct Case {
        const char* who;
        uint8_t mode;
        std::function<uint8_t(Match&)> setUp;  // returns the walker
        float factor;
    } cases[] = {
        {"a ghost", 1,
         [](Match& m) {
             // The murder cooldown must have run out first, otherwise the victim would stay alive
             // and walk at factor 1.
             m.Advance(Ms(kDefaults.murderCooldown));
             const uint8_t victim = m.With(false)[0];
             m.Call(m.With(true)[0], "MurderPlayer", {victim});
             return victim;
         },
         1.2f},
        {"under the particle accelerator", 1,
         [](Match& m) {
             // Sabotages have a cooldown that runs from the start of the round, so a call before
             // this would be refused and the walk would come out at full speed.
             m.Advance(Ms(kDefaults.sabotageCooldown));
             m.Call(m.With(true)[0], "TriggerSabotage", {uint8_t(2)}, Obj::Map);
             return m.With(false)[0];
         },
         0.6f},
        {"a Turncloak under the particle accelerator", 1,
         [](Match& m) {
             m.Advance(Ms(kDefaults.sabotageCooldown));
             m.Call(m.With(true)[0], "TriggerSabotage", {uint8_t(2)}, Obj::Map);
             return m.With(true)[0];
         },
         1.0f},
        {"held by sticky bugs", 1,
         [](Match& m) {
             m.Advance(Ms(kDefaults.sabotageCooldown));
             m.Call(m.With(true)[0], "TriggerSabotage", {uint8_t(4)}, Obj::Map);
             return m.With(false)[0];
         },
         0.0f},
        {"in a vent", 1,
         [](Match& m) {
             const uint8_t t = m.With(true)[0];
             m.Call(t, "EnterVent", {uint8_t(1)});
             m.Advance(1000);
             return t;
         },
         0.0f},
        {"the seeker frozen before the unleash", 2, [](Match& m) { return m.With(true)[0]; }, 0.0f},
        {"the seeker in its unleash pause", 2,
         [](Match& m) {
             m.Advance(MatchReferee::kHideAndSeekGrace);
             return m.With(true)[0];
         },
         0.0f},
        {"the seeker unleashed", 2,
         [](Match& m) {
             // The grace and the pause pass in one tick, so the referee has to get through both
             // changes within it.
             m.Advance(MatchReferee::kHideAndSeekGrace + MatchReferee::kUnleashPause);
             return m.With(true)[0];
         },
         1.5f},
        {"a hider before the unleash", 2, [](Match& m) { return m.With(false)[0]; }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        auto rules = Match::Rules();
        rules.mode = c.mode;
        Match m(4, rules);
        // Replaces the constructor's table, where id 2 does not exist, so that the cases can
        // trigger a particle accelerator and sticky bugs.
        m.referee.SetSabotages(
            {{1, {{2, MatchReferee::SabotageKind::ParticleAccelerator}, {4, MatchReferee::SabotageKind::StickyBugs}}}});
        m.StartRound();
        const uint8_t walker = c.setUp(m);
        // Read after the set-up, so movement or teleports during it do not count as walked
        // distance.
        const float from = m.referee.Players().at(walker).position.x;
        m.Walk(walker, 1, 0, 50);
        // Full speed is 6.5 units in 50 steps: a ghost covers 7.8, a slowed crew member 3.9 and
        // the unleashed seeker 9.75.
        EXPECT_NEAR(m.referee.Players().at(walker).position.x - from, 50 * kStepLength * c.factor, 1e-3);
    }
}

TEST(MatchReferee, AWallStopsTheWalkAndThePlayerSlidesAlongIt) {
    // A wall across x = 5 from z = -10 to z = 10; the player walks diagonally into it.
    auto layout = MapLayout::Parse(R"({"sku": "map-test", "objects": [
      {"kind": "wall", "id": "W", "from": [5, -10], "to": [5, 10]}]})",
                                   "map-test.json");
    ASSERT_TRUE(layout) << layout.Error();
    // One player in the lobby is enough, since walking and collision do not need a round.
    Match m(1);
    m.referee.SetLayouts({{1, std::make_shared<const MapLayout>(std::move(layout).Value())}});
    m.Walk(1, 1, 1, 100);
    const net::Vector3 at = m.referee.Players().at(1).position;
    // The distance along one axis if nothing were in the way: 13 / 1.414 = 9.19. Along z that is
    // still short of the wall's end at 10, so the player cannot get round it, and along x it would
    // be well past 5.
    const float free = 100 * kStepLength / std::sqrt(2.0f);
    // The wall is centred on x = 5, so its near face lies half a thickness before that.
    EXPECT_LT(at.x, 5 - MapLayout::kWallThickness / 2) << "stopped at the wall";
    EXPECT_GT(at.x, 4) << "it reached the wall";
    EXPECT_GT(at.z, free - 0.5f) << "and slid along it";
    // Walking back into the wall moves nothing.
    m.Walk(1, 1, 0, 20);
    EXPECT_NEAR(m.referee.Players().at(1).position.x, at.x, 0.05f);
}

TEST(MatchReferee, ClosedAndJammedDoorsStopTheWalkOpenOnesLetItThrough) {
    // A door at x = 3 across the way along +x; a door sabotage point jams it.
    auto layout = MapLayout::Parse(R"({"sku": "map-test", "objects": [
      {"kind": "door", "id": "D", "at": [3, 0], "size": [0.4, 4], "door": "slide", "direction": "up"},
      {"kind": "sabotage", "id": "S", "sabotage": "door", "doors": ["D"]}]})",
                                   "map-test.json");
    ASSERT_TRUE(layout) << layout.Error();
    struct Case {
        const char* how;
        std::function<void(Match&)> act;
        bool blocked;
    } cases[] = {
        {"open", [](Match&) {}, false},
        {"closed", [](Match& m) { m.Call(1, "CloseDoor", {uint8_t(1)}, Obj::Map); }, true},
        {"closed then opened",
         [](Match& m) {
             m.Call(1, "CloseDoor", {uint8_t(1)}, Obj::Map);
             m.Call(1, "OpenDoor", {uint8_t(1)}, Obj::Map);
         },
         false},
        {"jammed by the sabotage",
         [](Match& m) {
             // The call comes from a Turncloak, as the crew cannot trigger a sabotage, and only
             // after the cooldown.
             m.Advance(Ms(kDefaults.sabotageCooldown));
             m.Call(m.With(true)[0], "TriggerSabotage", {uint8_t(1)}, Obj::Map);
             auto doors = m.Named("OnDoorUpdated");
             // The ASSERT leaves this function only; the walk of the case is still made
             // afterwards. Exactly one door update is expected, because open doors are not
             // announced here.
             ASSERT_EQ(doors.size(), 1u);
             EXPECT_EQ(U8(doors[0].args[0]), 1) << "the point's door";
             EXPECT_EQ(U8(doors[0].args[1]), 2) << "jammed";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Match m(4);
        // Copied and not moved, because the next case needs `layout` again.
        m.referee.SetLayouts({{1, std::make_shared<const MapLayout>(layout.Value())}});
        // The kind of point 1 comes from this table, while the door it jams comes from the "doors"
        // list in the layout. Both sides count from 1, so id 1 is S in one and D in the other.
        m.referee.SetSabotages({{1, {{1, MatchReferee::SabotageKind::Door}}}});
        m.StartRound();
        c.act(m);
        m.Walk(1, 1, 0, 50);  // 6.5 units if nothing is in the way
        const float x = m.referee.Players().at(1).position.x;
        if (c.blocked)
            EXPECT_LT(x, 3 - 0.2f) << "stopped at the door";
        else
            EXPECT_NEAR(x, 50 * kStepLength, 1e-3) << "through the door";
    }
}

TEST(MatchReferee, ReportNeedsTheBodyWithinReach) {
    struct Case {
        int steps;
        bool reported;
    } cases[] = {{30, true}, {31, false}};  // 3.9 and 4.03 units from the body
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // After the murder three crew members are left against one Turncloak, so the round is
        // still on and the distance alone decides the report.
        Match m(5);
        m.StartRound();
        m.Advance(Ms(kDefaults.murderCooldown));
        const uint8_t killer = m.With(true)[0], victim = m.With(false)[0], reporter = m.With(false)[1];
        m.Call(killer, "MurderPlayer", {victim});
        ASSERT_EQ(m.Named("OnPlayerMurdered").size(), 1u);
        // The body lies at the origin, where the victim stood, and the reporter walks away from it
        // along z. The reach thus lies between 3.9 and 4.03 units.
        m.Walk(reporter, 0, 1, c.steps);
        m.Call(reporter, "ReportBody", {victim});
        EXPECT_EQ(uint8_t(m.referee.CurrentState()), c.reported ? kMeetingReport : kInGame);
    }
}

TEST(MatchReferee, ReportMeetingVotesAndEjection) {
    Match m(5);
    m.StartRound();
    const uint8_t killer = m.With(true)[0];
    const auto crew = m.With(false);
    m.Advance(Ms(kDefaults.murderCooldown));
    m.Call(killer, "MurderPlayer", {crew[0]});
    // crew[2] is alive, so naming that player reports nothing even though a body lies at the same
    // spot.
    m.Call(crew[1], "ReportBody", {uint8_t(crew[2])});
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kInGame) << "no body there";
    m.Call(crew[1], "ReportBody", {crew[0]});
    ASSERT_EQ(uint8_t(m.referee.CurrentState()), kMeetingReport);
    auto event = m.Named("OnEventTriggered").back().args;
    EXPECT_EQ(U8(event[0]), kBodyReported);
    EXPECT_EQ(std::get<std::string>(event[1]), "{\"reporterId\":" + std::to_string(crew[1]) + "}");
    m.Call(crew[0], "CastVote", {killer});
    EXPECT_TRUE(m.Named("OnVoteCasted").empty()) << "the dead do not vote";
    for (uint8_t v : {crew[1], crew[2], crew[3]}) m.Call(v, "CastVote", {killer});
    // A vote for 0 names nobody. It is the fourth vote of the four living players, so the result
    // comes at once, without the clock moving.
    m.Call(killer, "CastVote", {uint8_t(0)});
    EXPECT_EQ(m.Named("OnVoteCasted").size(), 4u);
    auto result = m.Named("OnVoteResult");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(U8(result[0].args[0]), killer);
    EXPECT_TRUE(std::get<bool>(result[0].args[1]));
    EXPECT_EQ(U8(m.Named("OnEventTriggered").back().args[0]), kMeetingPlayCinematic);
    // The meeting lasts while the ejection plays; no vote counts then.
    m.Advance(MatchReferee::kEjectionDuration - 1);
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kMeetingReport);
    EXPECT_FALSE(m.referee.Players().at(killer).dead);
    EXPECT_TRUE(m.Named("OnRoundEnded").empty());
    m.Call(crew[1], "CastVote", {crew[2]});
    EXPECT_EQ(m.Named("OnVoteCasted").size(), 4u);
    m.Advance(1);
    auto ended = m.Named("OnRoundEnded");
    ASSERT_EQ(ended.size(), 1u) << "the last Turncloak is out";
    EXPECT_FALSE(std::get<bool>(ended[0].args[0]));
}

TEST(MatchReferee, EmergencyMeetingLimitsCooldownAndTies) {
    Match m(5);
    m.StartRound();
    const auto crew = m.With(false);
    m.Call(crew[0], "CallMeeting");
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kInGame) << "meetingCooldown 30 s";
    // The same call as before, now that the cooldown counted from the round start has passed.
    m.Advance(Ms(kDefaults.meetingCooldown));
    m.Call(crew[0], "CallMeeting");
    ASSERT_EQ(uint8_t(m.referee.CurrentState()), kMeetingEmergency);
    EXPECT_EQ(U8(m.Named("OnEventTriggered").back().args[0]), kMeetingCalled);
    // Two against two: nobody leaves; the vote ends at its time with one voter silent.
    m.Call(crew[0], "CastVote", {crew[1]});
    m.Call(crew[1], "CastVote", {crew[0]});
    // Three of the five players have not voted, so the result has to wait for the voting time to
    // run out.
    m.Advance(45000);
    auto result = m.Named("OnVoteResult");
    ASSERT_EQ(result.size(), 1u);
    // 0 in the result means that nobody is ejected.
    EXPECT_EQ(U8(result[0].args[0]), 0);
    m.Advance(MatchReferee::kEjectionDuration);
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kInGame);
    // Serves the cooldown in full once more, so the refusal that follows can only come from the
    // limit.
    m.Advance(Ms(kDefaults.meetingCooldown));
    m.Call(crew[0], "CallMeeting");
    EXPECT_EQ(uint8_t(m.referee.CurrentState()), kInGame) << "meetingLimit 1";
}

TEST(MatchReferee, JesterEjectedWins) {
    auto rules = Match::Rules();
    rules.jesterRoleEnabled = true;
    Match m(5, rules);
    m.StartRound();
    // Ids start at 1, so 0 means that no jester was found and the test stops below.
    uint8_t jester = 0;
    for (auto& [id, p] : m.referee.Players())
        if (p.role & kJester) jester = id;
    ASSERT_NE(jester, 0);
    m.Advance(Ms(kDefaults.meetingCooldown));
    m.Call(jester, "CallMeeting");
    // The jester votes for nobody and the other four for the jester. With all five votes in, the
    // result is there without waiting, and only the ejection has to pass.
    for (auto& [id, p] : m.referee.Players()) m.Call(id, "CastVote", {id == jester ? uint8_t(0) : jester});
    m.Advance(MatchReferee::kEjectionDuration);
    auto ended = m.Named("OnRoundEnded");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(std::get<bool>(ended[0].args[3]));
    // The jester wins alone: the rest of the crew is not on the list.
    EXPECT_EQ(std::get<std::vector<uint8_t>>(ended[0].args[1]), std::vector<uint8_t>{jester});
}

TEST(MatchReferee, SabotagesDoorsVentsBlindsAndStickyBugs) {
    Match m(4);
    m.StartRound();
    const uint8_t t = m.With(true)[0];
    const auto crew = m.With(false);
    m.Call(crew[0], "TriggerSabotage", {uint8_t(1)}, Obj::Map);
    m.Call(t, "TriggerSabotage", {uint8_t(1)}, Obj::Map);
    EXPECT_TRUE(m.Named("OnSabotageTriggered").empty()) << "crew cannot, and sabotageCooldown holds";
    // Now the same call by the Turncloak succeeds, which shows that the earlier one failed on time
    // and not on the id.
    m.Advance(Ms(kDefaults.sabotageCooldown));
    m.Call(t, "TriggerSabotage", {uint8_t(1)}, Obj::Map);
    ASSERT_EQ(m.Named("OnSabotageTriggered").size(), 1u);
    m.Call(crew[0], "DeactivateSabotageHeld", {uint8_t(1), uint8_t(0)}, Obj::Map);
    EXPECT_EQ(U8(m.Named("OnSabotageDeactivated").at(0).args[0]), 1);

    m.Advance(Ms(kDefaults.sabotageCooldown));
    m.Call(t, "TriggerSabotage", {uint8_t(4)}, Obj::Map);
    // One message for each of the three crew members; the Turncloak is not stuck and can free
    // them.
    EXPECT_EQ(m.Named("OnPlayerStickyBugsUpdated").size(), crew.size());
    for (uint8_t c : crew) m.Call(t == c ? crew[0] : t, "UnstickPlayer", {c});
    // The first of the two was the lights sabotage above. The second comes without a separate call
    // to end the sabotage.
    EXPECT_EQ(m.Named("OnSabotageDeactivated").size(), 2u) << "freeing the last ends the sabotage";

    // No layout is set in this Match, and the door is still kept and announced by its id.
    m.Call(crew[0], "OpenDoor", {uint8_t(3)}, Obj::Map);
    EXPECT_EQ(U8(m.Named("OnDoorUpdated").back().args[1]), 1) << "Open";

    m.Call(crew[0], "EnterVent", {uint8_t(2)});
    m.Call(t, "EnterVent", {uint8_t(2)});
    m.Call(t, "LeaveVent");
    auto vents = m.Named("OnPlayerVentIdUpdated");
    // The crew member's attempt leaves no message, so both are the Turncloak's: vent 2 on entering
    // and 0 for none on leaving.
    ASSERT_EQ(vents.size(), 2u) << "only a Turncloak vents";
    EXPECT_EQ(U8(vents[0].args[0]), 2);
    EXPECT_EQ(U8(vents[1].args[0]), 0);

    m.Call(t, "BlindNearbyPlayers");
    EXPECT_EQ(m.Named("OnPlayerBlinded").size(), crew.size()) << "all stand at the spawn";
    // The cooldown is served, so the second attempt can fail only on the limit, and the count
    // stays at the three of the first.
    m.Advance(Ms(kDefaults.blindCooldown));
    m.Call(t, "BlindNearbyPlayers");
    EXPECT_EQ(m.Named("OnPlayerBlinded").size(), crew.size()) << "blindLimit 1";
}

TEST(MatchReferee, OtherModesStartAndEnd) {
    struct Case {
        uint8_t mode;
        int players;
    };
    // Mode 2 needs the four required players to start; modes 3 and 4 start with a single one.
    for (Case c : {Case{2, 4}, Case{3, 1}, Case{4, 1}}) {
        SCOPED_TRACE(int(c.mode));
        auto rules = Match::Rules();
        rules.mode = c.mode;
        Match m(c.players, rules);
        m.StartRound();
        if (c.mode == 2) {
            EXPECT_EQ(m.With(true).size(), 1u) << "one seeker";
            m.Call(m.With(true)[0], "MurderPlayer", {m.With(false)[0]});
            EXPECT_TRUE(m.Named("OnPlayerMurdered").empty()) << "not before the unleash";
            m.Advance(MatchReferee::kHideAndSeekGrace);
            EXPECT_EQ(U8(m.Named("OnEventTriggered").back().args[0]), kMonsterUnleash);
            // Counted on top of the grace, so the clock is well past the end of the round when the
            // tick comes.
            m.Advance(MatchReferee::kHideAndSeekDuration);
        } else {
            // An exact comparison: these modes hand out no role besides crew member.
            for (auto& [id, p] : m.referee.Players()) EXPECT_EQ(p.role, kCrewmate);
            m.Call(1, "RunCommand", {std::string("restart")}, Obj::Runner);
        }
        EXPECT_EQ(m.Named("OnRoundEnded").size(), 1u);
        EXPECT_EQ(uint8_t(m.referee.CurrentState()), kLobby);
    }
}

// A restart in the lobby: the modes without rounds bring everybody back to the start; the
// modes with rounds have nothing to restart until one runs.
TEST(MatchReferee, LobbyRestartTeleportsOnlyInTheModesWithoutRounds) {
    using Room = MatchReferee::Room;
    const std::vector<net::Vector3> lobby{{0, 0, -5}, {0, 0, -6}};
    struct Case {
        uint8_t mode;
        bool teleports;
    };
    for (Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
        SCOPED_TRACE(int(c.mode));
        auto rules = Match::Rules();
        rules.mode = c.mode;
        Match m(2, rules);
        m.referee.SetSpawns({{1, {{Room::Lobby, lobby}}}});
        // Joining may teleport as well, so only what is sent after this index belongs to the
        // restart.
        const size_t from = m.sent.size();
        // Player 2 does not lead, so a restart is open to others than the leader.
        m.Call(2, "RunCommand", {std::string("restart")}, Obj::Runner);
        std::map<uint8_t, net::Vector3> at;
        for (size_t i = from; i < m.sent.size(); ++i)
            if (m.sent[i].call == "OnPlayerTeleported")
                at[m.sent[i].player] = std::get<net::Vector3>(m.sent[i].args[1]);
        EXPECT_TRUE(m.Named("OnRoundEnded").empty()) << "no round ended";
        EXPECT_EQ(uint8_t(m.referee.CurrentState()), kLobby);
        if (!c.teleports) {
            EXPECT_TRUE(at.empty());
            continue;
        }
        ASSERT_EQ(at.size(), 2u);
        // Player 1 gets the first lobby point and player 2 the second.
        EXPECT_EQ(at[1].z, -5);
        EXPECT_EQ(at[2].z, -6);
    }
}

// A player's look (UpdateConfig on its own object) with the given colour id.
net::Values Look(uint8_t colour) {
    // The colour is the second of the 16 values a client sends. In the referee's kept config and
    // in OnPlayerConfig it is at index 3, which is where the test reads it.
    net::Values look{std::string("Ann"), colour, uint8_t(0), uint8_t(53)};
    for (int i = 0; i < 12; ++i) look.emplace_back(int32_t(0));
    return look;
}

TEST(MatchReferee, EveryPlayerWearsAColourOfItsOwn) {
    Match m(3);
    struct Case {
        uint8_t player, sent, worn;
    };
    // The order matters, as each case builds on the colours worn so far. After the first three,
    // players 1, 2 and 3 wear 1, 2 and 7; in the last case player 3 gives up 7 by asking for none,
    // and the lowest colour not worn by the others is 3.
    const Case cases[] = {
        {1, 0, 1},  // none: the lowest free one
        {2, 1, 2},  // another player's: the lowest free one
        {3, 7, 7},  // a free one is kept
        {1, 1, 1},  // its own again is kept
        {3, 0, 3},  // none again: 1 and 2 are worn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.player));
        m.Call(c.player, "UpdateConfig", Look(c.sent));
        auto configs = m.Named("OnPlayerConfig");
        // Guards the back() that follows, which is undefined on an empty vector.
        ASSERT_FALSE(configs.empty());
        EXPECT_EQ(configs.back().player, c.player);
        EXPECT_EQ(U8(configs.back().args[3]), c.worn) << "what everyone is told";
        EXPECT_EQ(U8(m.referee.Players().at(c.player).config[3]), c.worn) << "what the referee keeps";
    }
}

TEST(MatchReferee, SettingsFromTheLeaderOnly) {
    Match m(2);
    standin::MatchRules wanted = Match::Rules();
    wanted.taskCount = 2;
    net::Values args = wanted.AsConfigArgs();
    args.erase(args.begin() + 3);  // the update carries no requiredPlayers
    m.Call(2, "UpdateConfig", args, Obj::Runner);
    EXPECT_TRUE(m.Named("OnConfigUpdated").size() == 2u) << "one per join, none for the non-leader";
    // 22 values are right, the 23 of the full set less requiredPlayers; one fewer is refused as a
    // whole and nothing is announced.
    m.Call(1, "UpdateConfig", net::Values(args.begin(), args.end() - 1), Obj::Runner);
    EXPECT_EQ(m.Named("OnConfigUpdated").size(), 2u) << "21 values are refused";
    m.Call(1, "UpdateConfig", args, Obj::Runner);
    ASSERT_EQ(m.Named("OnConfigUpdated").size(), 3u);
    // The answer has 23 values again: the referee puts back its own requiredPlayers, which the
    // leader cannot change this way.
    EXPECT_EQ(m.Named("OnConfigUpdated").back().args.size(), 23u);
    EXPECT_EQ(m.referee.Rules().taskCount, 2);
}

}  // namespace

namespace {

// Each player goes to point (id - 1) modulo the room's count: the spawn room at the start, the
// meeting room at a meeting, the lobby at the end.
TEST(MatchReferee, SpawnTeleportsAtStartMeetingAndEnd) {
    Match m(4);
    using Room = MatchReferee::Room;
    // Three spawn points for four players make the count wrap: player 4 takes point (4 - 1) % 3 =
    // 0, the same as player 1. The single meeting point takes everybody.
    const std::vector<net::Vector3> spawn{{1, 0, 1}, {2, 0, 2}, {3, 0, 3}}, meeting{{10, 0, 0}},
        lobby{{0, 0, -5}, {0, 0, -6}};
    m.referee.SetSpawns({{1, {{Room::Spawn, spawn}, {Room::Meeting, meeting}, {Room::Lobby, lobby}}}});
    std::map<uint8_t, uint32_t> teleportIds;
    // Collects the teleports from an index onwards, one position per player. As a side effect it
    // stores their ids in `teleportIds`, so it has to run before those are compared.
    auto teleportsSince = [&](size_t from) {
        std::map<uint8_t, net::Vector3> at;
        for (size_t i = from; i < m.sent.size(); ++i)
            if (m.sent[i].call == "OnPlayerTeleported") {
                EXPECT_TRUE(std::get<bool>(m.sent[i].args[3])) << "snapped";
                at[m.sent[i].player] = std::get<net::Vector3>(m.sent[i].args[1]);
                teleportIds[m.sent[i].player] = std::get<uint32_t>(m.sent[i].args[0]);
            }
        return at;
    };
    struct Case {
        const char* when;
        std::function<void()> act;
        const std::vector<net::Vector3>& points;
    };
    // The cases run in this order on one Match: the meeting needs the round started by the first,
    // and the restart ends that same round while the meeting is on.
    const Case cases[] = {
        {"round start", [&] { m.StartRound(); }, spawn},
        {"meeting", [&] { m.Advance(Ms(kDefaults.meetingCooldown)), m.Call(m.With(false)[0], "CallMeeting"); },
         meeting},
        {"round end", [&] { m.Call(1, "RunCommand", {std::string("restart")}, Obj::Runner); }, lobby},
    };
    uint32_t expectedId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        const size_t from = m.sent.size();
        c.act();
        auto at = teleportsSince(from);
        ASSERT_EQ(at.size(), 4u);
        // The ids expected are 1, 2 and 3, the same for all four players within one case.
        ++expectedId;
        for (auto& [id, p] : at) {
            const auto& want = c.points[size_t(id - 1) % c.points.size()];
            EXPECT_EQ(p.x, want.x) << int(id);
            EXPECT_EQ(p.z, want.z) << int(id);
            // Besides telling the clients, the referee has to move its own copy, from which it
            // works out distances and walks.
            EXPECT_EQ(m.referee.Players().at(id).position.x, want.x) << "the server moves it too";
            EXPECT_EQ(teleportIds[id], expectedId) << "a new teleport id each time";
        }
    }
}

// The packaged maps, read by the client's layout reader: sabotage ids by the document's order.
TEST(MatchReferee, SabotageKindsAndSpawnsFromThePackagedMaps) {
    std::string error;
    const std::string data = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
    auto maps = standin::ReadMaps(data, std::string(CLIENT_SOURCE_DIR) + "/resources/Maps", error);
    ASSERT_EQ(error, "");
    using K = MatchReferee::SabotageKind;
    const auto& ship = maps.sabotages.at(1);
    // Ids count the sabotage points of the map in document order from 1, so moving a point in the
    // map file changes what these two lines find.
    EXPECT_EQ(ship.at(1), K::Door);
    EXPECT_EQ(ship.at(4), K::ParticleAccelerator);
    for (int32_t map : {1, 2}) {
        SCOPED_TRACE(map);
        for (auto room : {MatchReferee::Room::Lobby, MatchReferee::Room::Spawn, MatchReferee::Room::Meeting})
            EXPECT_FALSE(maps.spawns.at(map).at(room).empty());
    }
    // A particle accelerator slows the crew; a door sabotage closes its door.
    Match m(4);
    // Takes the place of the constructor's table, in which id 4 means sticky bugs. That is why the
    // test also checks that nobody got stuck.
    m.referee.SetSabotages(maps.sabotages);
    m.StartRound();
    m.Advance(Ms(kDefaults.sabotageCooldown));
    const uint8_t t = m.With(true)[0];
    m.Call(t, "TriggerSabotage", {uint8_t(4)}, Obj::Map);
    // Three of the four players: the Turncloak is not slowed.
    EXPECT_EQ(m.Named("OnPlayerParticleAcceleratorUpdated").size(), 3u);
    EXPECT_TRUE(m.Named("OnPlayerStickyBugsUpdated").empty());
    // With the cooldown served, the unknown id 200 is the only reason left for a refusal.
    m.Advance(Ms(kDefaults.sabotageCooldown));
    m.Call(t, "TriggerSabotage", {uint8_t(200)}, Obj::Map);
    EXPECT_EQ(m.Named("OnSabotageTriggered").size(), 1u) << "an id the map does not have";
    std::string bad;
    // A file that cannot be read is reported through the string; the result is not looked at.
    standin::ReadMaps("/nonexistent/game.json", "/nonexistent", bad);
    EXPECT_FALSE(bad.empty());
}

}  // namespace

namespace {

// The leader picks another map in the lobby: every client is told the map and everybody is put
// in the new map's lobby; an update that keeps the map tells nobody.
TEST(MatchReferee, TheLeadersMapChangeReachesEveryClientAndMovesTheLobby) {
    std::string error;
    const std::string data = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
    auto maps = standin::ReadMaps(data, std::string(CLIENT_SOURCE_DIR) + "/resources/Maps", error);
    ASSERT_EQ(error, "");
    Match m(4);
    m.referee.SetSpawns(maps.spawns);
    m.referee.SetLayouts(maps.layouts);
    // Sends the rules as they stand with only the map changed. The fourth value, requiredPlayers,
    // is taken out because the call does not carry it.
    auto update = [&](int32_t map) {
        standin::MatchRules wanted = m.referee.Rules();
        wanted.mapId = map;
        net::Values args = wanted.AsConfigArgs();
        args.erase(args.begin() + 3);
        m.Call(1, "UpdateConfig", args, Obj::Runner);
    };
    // Joining already sends the map id, so these are counted first and must not grow when the map
    // stays the same.
    const size_t joined = m.Named("OnMapId").size();
    update(1);
    EXPECT_EQ(m.Named("OnMapId").size(), joined) << "the same map";
    const size_t from = m.sent.size();
    update(2);
    std::vector<RefereeMessage> told;
    for (size_t i = from; i < m.sent.size(); ++i)
        if (m.sent[i].call == "OnMapId") told.push_back(m.sent[i]);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].object, Obj::Map);
    EXPECT_FALSE(told[0].onlyTo.has_value()) << "to everyone";
    EXPECT_EQ(std::get<int32_t>(told[0].args[0]), 2);
    // The lobby points of map 2, not of map 1: the move has to use the new map.
    const auto& lobby = maps.spawns.at(2).at(MatchReferee::Room::Lobby);
    for (auto& [id, p] : m.referee.Players()) {
        const auto& want = lobby[size_t(id - 1) % lobby.size()];
        EXPECT_EQ(p.position.x, want.x) << int(id);
        EXPECT_EQ(p.position.z, want.z) << int(id);
    }
    // The round is on the new map: its tasks.
    m.referee.SetTasks({{1, {101}}, {2, {201}}});
    m.StartRound();
    for (const auto& t : m.Named("OnTaskUpdated")) EXPECT_EQ(std::get<int32_t>(t.args[0]), 201);
}

// Stairs: a pad stepped onto carries the player to its target pad, facing the target's exit
// direction; standing on the target does not carry it back, stepping off and on again does.
TEST(MatchReferee, AStairsPadCarriesThePlayerToItsTargetAndBack) {
    auto layout = MapLayout::Parse(R"({"sku": "map-test", "objects": [
      {"kind": "teleporter", "id": "Up", "at": [4, 0], "size": [2, 2], "target": "Down", "direction": "south"},
      {"kind": "teleporter", "id": "Down", "at": [0, 40], "size": [2, 2], "target": "Up", "direction": "west"}]})",
                                   "map-test.json");
    ASSERT_TRUE(layout) << layout.Error();
    Match m(1);
    m.referee.SetLayouts({{1, std::make_shared<const MapLayout>(std::move(layout).Value())}});
    // A function and not a stored list, because the list has to be read afresh after each walk.
    auto pads = [&] { return m.Named("OnPlayerTeleported"); };
    const size_t before = pads().size();
    // The pad covers x = 3 to 5. At 0.13 a step the player's centre passes its edge on step 24
    // (3.12), and the remaining steps of the 30 are still held after the carry.
    m.Walk(1, 1, 0, 30);  // from x = 0 east onto the pad at x = 4
    auto carried = pads();
    ASSERT_EQ(carried.size(), before + 1) << "carried once";
    const auto& up = carried.back();
    EXPECT_EQ(up.player, 1);
    EXPECT_TRUE(std::get<bool>(up.args[3])) << "snapped";
    const net::Vector3 at = std::get<net::Vector3>(up.args[1]);
    EXPECT_NEAR(at.x, 0, 1e-4);
    EXPECT_NEAR(at.z, 40, 1e-4);
    // West: a quarter turn about the vertical axis.
    const engine::Quaternion facing = std::get<net::Quaternion>(up.args[2]);
    const engine::Quaternion west = engine::Quaternion::Euler(0, 90, 0);
    // The absolute value is taken because a quaternion and its negative are the same rotation; a
    // dot product of 1 or -1 both mean equal facing.
    EXPECT_NEAR(std::abs(facing.x * west.x + facing.y * west.y + facing.z * west.z + facing.w * west.w), 1, 1e-3);
    // Walking on from the target pad (the rest of the held input) does not carry it back.
    const net::Vector3 after = m.referee.Players().at(1).position;
    EXPECT_NEAR(after.z, 40, 1e-3);
    EXPECT_EQ(pads().size(), before + 1);
    // Answers with the id from the teleport message, as a client does before it walks on.
    m.Call(1, "AcknowledgeTeleport", {std::get<uint32_t>(up.args[0])});
    // Off the pad northwards and back onto it: down again.
    m.Walk(1, 0, 1, 20);
    EXPECT_EQ(pads().size(), before + 1);
    // From 2.6 units north, the thirteenth step (1.69) brings the player back over the edge at 1
    // unit, so the carry comes within the 30 steps. The target is the first pad at (4, 0).
    m.Walk(1, 0, -1, 30);
    ASSERT_EQ(pads().size(), before + 2);
    const net::Vector3 down = std::get<net::Vector3>(pads().back().args[1]);
    EXPECT_NEAR(down.x, 4, 1e-4);
    EXPECT_NEAR(down.z, 0, 1e-4);
}

}  // namespace

namespace {

// Two tasks a hider, fewer than the six on the map, so a test can tell a drawn share from the full
// list.
standin::MatchRules HideAndSeekRules() {
    auto rules = Match::Rules();
    rules.mode = 2;
    rules.taskCount = 2;
    return rules;
}

// A hide-and-seek round: the hiders get the crew's tasks and the monster none; the monster waits
// frozen at the spawn point farthest from the hiders, then is unleashed, free to move first.
TEST(MatchReferee, HideAndSeekHidersWorkTheMonsterWaitsApartThenIsUnleashed) {
    Match m(4, HideAndSeekRules());
    using Room = MatchReferee::Room;
    // Ten points in a line, one unit apart. The hiders stand on points 0 to 3 at most, which makes
    // point 9 the farthest whichever player is the monster.
    std::vector<net::Vector3> ring;
    for (int i = 0; i < 10; ++i) ring.push_back({float(i), 0, 0});
    m.referee.SetSpawns({{1, {{Room::Spawn, ring}}}});
    m.StartRound();
    const uint8_t monster = m.With(true).at(0);
    const auto hiders = m.With(false);
    ASSERT_EQ(hiders.size(), 3u);
    std::map<uint8_t, std::set<int32_t>> tasks;
    for (const auto& t : m.Named("OnTaskUpdated")) tasks[t.player].insert(std::get<int32_t>(t.args[0]));
    EXPECT_FALSE(tasks.count(monster)) << "the monster has no tasks";
    for (uint8_t h : hiders) EXPECT_EQ(tasks[h].size(), 2u) << int(h);
    // Hiders at points id - 1 (0..3): the monster at point 9, the farthest from them all.
    EXPECT_EQ(m.referee.Players().at(monster).position.x, 9.0f);
    // The latest state sent about a player, whoever received it; args[2] says whether the player
    // is frozen.
    auto lastState = [&](uint8_t id) {
        RefereeMessage last;
        for (const auto& s : m.sent)
            if (s.call == "OnPlayerState" && s.player == id) last = s;
        return last;
    };
    EXPECT_TRUE(std::get<bool>(lastState(monster).args[2])) << "the monster waits frozen";
    // Every hider is told who the monster is (its body and the round's intro show it).
    for (uint8_t h : hiders) {
        uint8_t shown = 0;
        for (const auto& st : m.sent)
            if (st.call == "OnPlayerState" && st.player == monster && st.onlyTo == h) shown = U8(st.args[3]);
        // Differs from the standard mode, where a crew member is shown a Turncloak as crew.
        EXPECT_EQ(shown, kTurncloak) << int(h);
    }
    for (uint8_t h : hiders) EXPECT_FALSE(std::get<bool>(lastState(h).args[2]));
    // One step short of the grace the monster is still frozen; the next step completes it, so both
    // messages below must come from that one tick.
    m.Advance(MatchReferee::kHideAndSeekGrace - kStepMs);
    EXPECT_TRUE(std::get<bool>(lastState(monster).args[2]));
    const size_t before = m.sent.size();
    m.Advance(kStepMs);
    // 0 can stand for "not seen", since the search starts at `before`, which is already past the
    // messages of the joins.
    size_t freed = 0, unleash = 0;
    for (size_t i = before; i < m.sent.size(); ++i) {
        if (m.sent[i].call == "OnPlayerState" && m.sent[i].player == monster && !std::get<bool>(m.sent[i].args[2]))
            freed = i;
        if (m.sent[i].call == "OnEventTriggered" && U8(m.sent[i].args[0]) == kMonsterUnleash) unleash = i;
    }
    ASSERT_GT(freed, 0u);
    ASSERT_GT(unleash, 0u);
    EXPECT_LT(freed, unleash) << "free to move, then the unleash event (whose pause the client keeps)";
}

// The round ends by its rule: every hider caught (the monster wins), every task done, or the
// round's time up (the hiders win), and not before.
TEST(MatchReferee, HideAndSeekEndsWhenAllAreCaughtAllTasksAreDoneOrTimeIsUp) {
    struct Case {
        const char* how;
        std::function<void(Match&)> play;
        bool monsterWins;
        std::string why;
    };
    const Case cases[] = {
        {"every hider caught",
         [](Match& m) {
             m.Advance(MatchReferee::kHideAndSeekGrace);
             for (uint8_t h : m.With(false)) m.Call(m.With(true)[0], "MurderPlayer", {h});
         },
         true, "Turncloaks outnumber the crew"},
        {"every task done",
         [](Match& m) {
             // Named hands back a copy taken at the start, so the OnTaskUpdated messages that the
             // completions cause do not lengthen the loop. It has 3 x 2 = 6 tasks.
             for (const auto& t : m.Named("OnTaskUpdated"))
                 m.Call(t.player, "CompleteTask", {std::get<int32_t>(t.args[0])});
         },
         false, "All tasks completed"},
        {"the time up",
         [](Match& m) {
             // The time runs from the start of the round and so includes the grace; together the
             // two advances make exactly the duration.
             m.Advance(MatchReferee::kHideAndSeekDuration - 1000);
             EXPECT_TRUE(m.Named("OnRoundEnded").empty()) << "still on a second before the end";
             m.Advance(1000);
         },
         false, "The crew hid until the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto rules = HideAndSeekRules();
        // Without a cooldown the monster can catch all three hiders at the same moment of the
        // clock. No spawns are set, so they all stand at the origin within its reach.
        rules.murderCooldown = 0;
        Match m(4, rules);
        m.StartRound();
        c.play(m);
        const auto ended = m.Named("OnRoundEnded");
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(std::get<bool>(ended[0].args[0]), c.monsterWins);
        EXPECT_EQ(std::get<std::string>(ended[0].args[2]), c.why);
        EXPECT_EQ(uint8_t(m.referee.CurrentState()), kLobby);
    }
    // Six minutes, written as a number so that a change of the constant is noticed here.
    EXPECT_EQ(MatchReferee::kHideAndSeekDuration, 360000u) << "the round the client's gauge runs";
}

}  // namespace
