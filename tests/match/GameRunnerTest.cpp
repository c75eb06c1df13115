#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/GameRunnerEvents.h"
#include "match/ModeHandlers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/PopupEvents.h"

namespace {

// Records the bus events of a runner, in order, as short lines.
struct EventLog {
  std::vector<std::string> lines;
  void Listen() {
    auto* ev = EventManager::Instance();
    ev->AddListener(this, &EventLog::State);
    ev->AddListener(this, &EventLog::Config);
    ev->AddListener(this, &EventLog::Mode);
    ev->AddListener(this, &EventLog::Hide);
    ev->AddListener(this, &EventLog::Vote);
    ev->AddListener(this, &EventLog::Result);
    ev->AddListener(this, &EventLog::Starting);
    ev->AddListener(this, &EventLog::Started);
    ev->AddListener(this, &EventLog::Failed);
    ev->AddListener(this, &EventLog::Ended);
    ev->AddListener(this, &EventLog::Found);
  }
  void State(const GameStateUpdatedEvent& e) { Add("state " + N(e.previous) + ">" + N(e.current)); }
  void Config(const GameConfigUpdatedEvent& e) { Add("config " + N(e.mode)); }
  void Mode(const GameModeUpdatedEvent& e) { Add("mode " + N(e.previous) + ">" + N(e.current)); }
  void Hide(const GameHideAllPopupsEvent&) { Add("hide"); }
  void Vote(const GameVoteCastedEvent& e) { Add("vote " + N(e.playerId) + ">" + N(e.targetId)); }
  void Result(const GameVoteResultEvent& e) { Add("result " + N(e.targetId) + " tally " + std::to_string(e.votes.size())); }
  void Starting(const GameRoundStartingEvent& e) { Add("starting " + std::to_string(e.startingAt)); }
  void Started(const GameRoundStartedEvent&) { Add("started"); }
  void Failed(const GameRoundStartFailedEvent& e) { Add("failed " + e.reason); }
  void Ended(const GameRoundEndedEvent& e) { Add("ended " + std::to_string(e.playerIds.size())); }
  void Found(const GamePlayerFoundEvent& e) { Add("found " + N(e.player->id)); }
  template <class T>
  static std::string N(T v) { return std::to_string(static_cast<int>(v)); }
  void Add(std::string s) { lines.push_back(std::move(s)); }
};

GameRunnerSettings WithMode(GameMode m) {
  GameRunnerSettings s;
  s.mode = m;
  return s;
}

TEST(GameRunner, SettingsDefaultsInWireOrder) {
  GameRunnerSettings s;
  EXPECT_EQ(s.mode, GameMode::Core);
  EXPECT_EQ((std::vector<int>{s.mapId, s.turncloakCount, s.requiredPlayers, s.taskCount}), (std::vector<int>{1, 1, 6, 4}));
  EXPECT_TRUE(s.shouldConfirmVoteResult);
  EXPECT_EQ((std::vector<int>{s.murderCooldown, s.murderDistance, s.sabotageCooldown, s.blindLimit, s.blindCooldown,
                              s.meetingLimit, s.meetingCooldown, s.discussionDuration, s.voteDuration}),
            (std::vector<int>{30, 3, 30, 1, 30, 1, 30, 15, 45}));
  EXPECT_EQ((std::vector<float>{s.speedModifier, s.visionNormalModifier, s.visionTurncloakModifier}),
            (std::vector<float>{1.0f, 0.75f, 1.0f}));
  EXPECT_EQ(s.taskProgressType, TaskProgressType::RealTime);
  EXPECT_TRUE(s.shouldRevealTasks);
  EXPECT_FALSE(s.isAnonymousVote || s.jesterRoleEnabled || s.sheriffRoleEnabled);
  GameRunnerData d;
  EXPECT_EQ(d.maxPlayers, 12);
  EXPECT_EQ(d.currentState, GameState::Initializing);
}

struct ModeFlags {
  GameMode mode;
  std::vector<bool> flags;  // leaders, tasks, sabotages, murder, blinds, meetings, vents, cameras, admin map, vitals
};

class ModeHandlerFlags : public ::testing::TestWithParam<ModeFlags> {};

TEST_P(ModeHandlerFlags, MatchTheModeTable) {
  auto h = CreateModeHandler(GetParam().mode, nullptr, nullptr);
  EXPECT_EQ(h->GetModeType(), GetParam().mode);
  std::vector<bool> got = {h->DoesSupportLeaders(), h->DoesSupportTasks(),    h->DoesSupportSabotages(),
                           h->DoesSupportMurder(),  h->DoesSupportBlinds(),   h->DoesSupportMeetings(),
                           h->DoesSupportVents(),   h->DoesSupportCameras(),  h->DoesSupportAdminMap(),
                           h->DoesSupportVitalsMachine()};
  EXPECT_EQ(got, GetParam().flags);
}

const std::vector<bool> kAll(10, true), kNone(10, false);
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeHandlerFlags,
    ::testing::Values(ModeFlags{GameMode::Core, kAll},
                      ModeFlags{GameMode::HideAndSeek, {true, true, false, true, false, false, false, false, false, false}},
                      ModeFlags{GameMode::Hangout, kNone}, ModeFlags{GameMode::Fishing, kNone},
                      ModeFlags{static_cast<GameMode>(9), kNone}));

TEST(GameRunner, StateSequenceRaisesItsEventsAndKeepsTheTally) {
  engine::Engine e;
  EventLog log;
  log.Listen();
  auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
  e.Step(0.02f);
  auto* p1 = e.CreateObject("P1")->AddComponent<GamePlayer>();
  p1->id = 1;
  runner->OnPlayerFound(p1);
  runner->OnPlayerFound(p1);  // the same object twice: one event
  runner->OnConfigUpdated(WithMode(GameMode::Core));
  runner->OnConfigUpdated(WithMode(GameMode::Core));
  runner->OnConfigUpdated(WithMode(static_cast<GameMode>(7)));
  ASSERT_NE(runner->LocalModeHandler(), nullptr) << "an unknown mode still has a handler";
  EXPECT_FALSE(runner->LocalModeHandler()->DoesSupportTasks());
  runner->OnStateUpdated(0, 1, 0, 0, 0);
  runner->OnRoundStarting(500);
  runner->OnRoundStartFailed("not enough players");
  runner->OnRoundStarting(900);
  runner->OnRoundStarted(1000);
  EXPECT_EQ(runner->RoundStartingAt(), 0u);
  EXPECT_TRUE(runner->HasStarted());
  runner->OnStateUpdated(1, 2, 1000, 0, 0);
  runner->OnMurderedBody(p1, {1, 0, 1});
  runner->OnStateUpdated(2, 3, 2000, 47000, 2);
  EXPECT_TRUE(runner->Bodies().empty());
  EXPECT_TRUE(runner->MeetingsCalled().empty()) << "a report counts no meeting";
  runner->OnVoteCasted(1, 2);
  runner->OnVoteCasted(1, 0);  // changes the vote
  runner->OnVoteCasted(2, 0);
  runner->OnVoteResult(0, false, false, false);
  EXPECT_TRUE(runner->Votes().empty());
  runner->OnStateUpdated(3, 2, 3000, 0, 0);
  runner->OnStateUpdated(2, 4, 4000, 50000, 1);
  runner->OnStateUpdated(4, 4, 4000, 50000, 0);
  EXPECT_EQ(runner->MeetingsCalled().at(1), 1);
  runner->OnStateUpdated(4, 1, 5000, 0, 0);
  EXPECT_TRUE(runner->MeetingsCalled().empty()) << "back in the lobby";
  runner->OnRoundEnded(false, {1}, "task", false, false);

  const std::vector<std::string> expected = {
      "state 0>0", "found 1", "mode 1>1", "config 1", "config 1", "mode 1>7", "config 7", "state 0>1",
      "starting 500", "failed not enough players", "starting 900", "hide", "started", "state 1>2",
      "hide", "state 2>3", "vote 1>2", "vote 1>0", "vote 2>0", "result 0 tally 2", "state 3>2",
      "hide", "state 2>4", "hide", "state 4>4", "state 4>1", "hide", "ended 1"};
  EXPECT_EQ(log.lines, expected);
}

TEST(GameRunner, RegistryWarnsAboutStaleAndMissingPlayers) {
  engine::Engine e;
  auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
  auto* a = e.CreateObject("A")->AddComponent<GamePlayer>();
  auto* b = e.CreateObject("B")->AddComponent<GamePlayer>();
  a->id = b->id = 4;
  b->isOwner = true;
  engine::LogCapture cap;
  runner->OnPlayerFound(a);
  runner->OnPlayerFound(b);
  EXPECT_TRUE(cap.Contains("Found existing player with ID 4 that wasn't cleaned up..."));
  EXPECT_EQ(runner->LocalPlayer(), b);
  runner->OnPlayerGone(b);
  EXPECT_EQ(runner->LocalPlayer(), nullptr);
  runner->OnPlayerGone(b);
  EXPECT_TRUE(cap.Contains("No player exists with ID 4 to remove..."));
  runner->OnPingPong(47.9);
  EXPECT_EQ(runner->CurrentLatency(), 47.0f);
  EXPECT_EQ(runner->CurrentPing(), 23.0f);
}

TEST(GamePlayer, FishingLevelStartsAtItsThresholds) {
  const std::vector<std::pair<int, int>> cases = {{0, 1},  {11, 1},  {12, 2},  {35, 2},   {36, 3},  {80, 3},
                                                  {81, 4}, {152, 4}, {153, 5}, {1107, 9}, {1108, 10}, {-5, 1}};
  for (auto [experience, level] : cases) EXPECT_EQ(GamePlayer::FishingLevelFor(experience), level) << experience;
}

TEST(GamePlayer, StateBeforeItsIdIsStoredButRefused) {
  engine::Engine e;
  auto* p = e.CreateObject("P")->AddComponent<GamePlayer>();
  engine::LogCapture cap;
  p->OnPlayerState(true, false, false, static_cast<uint8_t>(GamePlayerRole::Turncloak) | static_cast<uint8_t>(GamePlayerRole::Jester));
  EXPECT_TRUE(cap.Contains("Error updating player state without been initialize"));
  EXPECT_TRUE(p->isLeader);
  EXPECT_TRUE(p->IsTurncloak());
  EXPECT_TRUE(p->IsJester());
  EXPECT_FALSE(p->IsSheriff());
  p->Reset();  // nothing before the id
  EXPECT_TRUE(p->IsTurncloak());
}

}  // namespace

namespace {

struct Sent {
  std::vector<std::string> calls;
};

struct ActionCase {
  const char* name;
  bool local, dead, stuck, leader;
  GamePlayerRole role;
  float ventCooldown;
  std::vector<std::string> expected;  // "call:arg"
};

TEST(GamePlayerActions, EachActionSendsItsCallOnlyWhenItsGuardHolds) {
  const std::vector<ActionCase> cases = {
      {"local crewmate", true, false, false, false, GamePlayerRole::Crewmate, 0,
       {"StartRound", "MurderPlayer:5", "ReportBody:6", "CallMeeting", "CastVote:0", "EnterVent:2", "EnterVent:3",
        "LeaveVent", "SendChatMessage:hi"}},
      {"remote player", false, false, false, true, GamePlayerRole::Turncloak, 0, {}},
      {"stuck by sticky bugs", true, false, true, false, GamePlayerRole::Crewmate, 0,
       {"StartRound", "CallMeeting", "CastVote:0", "EnterVent:2", "EnterVent:3", "LeaveVent", "SendChatMessage:hi"}},
      {"leader may kick", true, false, false, true, GamePlayerRole::Crewmate, 0,
       {"StartRound", "MurderPlayer:5", "ReportBody:6", "CallMeeting", "CastVote:0", "EnterVent:2", "EnterVent:3",
        "LeaveVent", "SendChatMessage:hi", "KickPlayer:7"}},
      {"living turncloak blinds", true, false, false, false, GamePlayerRole::Turncloak, 0,
       {"StartRound", "MurderPlayer:5", "ReportBody:6", "CallMeeting", "CastVote:0", "EnterVent:2", "EnterVent:3",
        "LeaveVent", "SendChatMessage:hi", "BlindNearbyPlayers"}},
      {"dead turncloak", true, true, false, false, GamePlayerRole::Turncloak, 0,
       {"StartRound", "MurderPlayer:5", "ReportBody:6", "CallMeeting", "CastVote:0", "EnterVent:2", "EnterVent:3",
        "LeaveVent", "SendChatMessage:hi"}},
      {"vent cooldown", true, false, false, false, GamePlayerRole::Crewmate, 0.5f,
       {"StartRound", "MurderPlayer:5", "ReportBody:6", "CallMeeting", "CastVote:0", "EnterVent:3", "SendChatMessage:hi"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine e;
    auto* p = e.CreateObject("P")->AddComponent<GamePlayer>();
    std::vector<std::string> sent;
    p->networkObject.Attach(3, c.local, {}, {});
    p->networkObject.SetSender([&](uint8_t id, const net::Values& args) {
      std::string line = GamePlayerNetworkObject::Schema()->FindCall(id)->name;
      for (const auto& v : args)
        line += ":" + std::visit([](const auto& x) -> std::string {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>) return x;
          else if constexpr (std::is_arithmetic_v<T>) return std::to_string(+x);
          else return "?";
        }, v);
      sent.push_back(line);
      return true;
    });
    p->isOwner = c.local;
    p->isDead = c.dead;
    p->isAffectedByStickyBugs = c.stuck;
    p->isLeader = c.leader;
    p->role = c.role;
    p->ventExitCooldown = c.ventCooldown;
    p->NetworkStart();
    auto* ev = EventManager::Instance();
    ev->Trigger(InputStartRoundEvent{});
    ev->Trigger(InputMurderPlayerEvent{{}, 5});
    ev->Trigger(InputReportBodyEvent{{}, 6});
    ev->Trigger(InputCallMeetingEvent{});
    ev->Trigger(InputCastVoteEvent{{}, 0});
    ev->Trigger(InputCastEnterVentEvent{{}, 2});
    ev->Trigger(InputCastTravelVentEvent{{}, 3});
    ev->Trigger(InputCastLeaveVentEvent{{}, 2});
    ev->Trigger(InputSendChatMessageEvent{{}, "hi"});
    ev->Trigger(InputKickPlayerEvent{{}, 7});
    ev->Trigger(InputBlindNearbyPlayersEvent{});
    EXPECT_EQ(sent, c.expected);
  }
}

}  // namespace
