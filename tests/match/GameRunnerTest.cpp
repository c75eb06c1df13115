/*
 * Drives the match runner and its players with the calls a server makes and the input events a
 * user causes, then checks the stored state, the events on the bus and the calls sent out. Two
 * recorders turn bus events into short lines, so whole sequences are compared: a missing, extra or
 * misplaced event fails the test. Outgoing calls are caught by a sender set on the player's
 * network object. The event manager and the data service are shared instances, so tests that need
 * catalogue entries load their own document before using them.
 */
#include <gtest/gtest.h>

#include "characters/CharacterBody.h"

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataService.h"
#include "core/input/InputService.h"
#include "core/data/GameDataDocument.h"
#include "online/UserUpdatedEvent.h"
#include "match/payloads/MatchPayloadCodec.h"
#include "match/GamePlayer.h"
#include "match/GamePlayerEvents.h"
#include "match/GameRunner.h"
#include "match/MatchTemplates.h"
#include "match/GameRunnerEvents.h"
#include "match/ModeHandlers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/PopupEvents.h"

namespace {

// Records the bus events of a runner, in order, as short lines.
struct EventLog {
    std::vector<std::string> lines;
    // Has to run before the runner is created, because the runner's first event, "state 0>0", is
    // part of the expected sequence.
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
    void Result(const GameVoteResultEvent& e) {
        Add("result " + N(e.targetId) + " tally " + std::to_string(e.votes.size()));
    }
    void Starting(const GameRoundStartingEvent& e) { Add("starting " + std::to_string(e.startingAt)); }
    void Started(const GameRoundStartedEvent&) { Add("started"); }
    void Failed(const GameRoundStartFailedEvent& e) { Add("failed " + e.reason); }
    void Ended(const GameRoundEndedEvent& e) { Add("ended " + std::to_string(e.playerIds.size())); }
    void Found(const GamePlayerFoundEvent& e) { Add("found " + N(e.player->id)); }
    template <class T>
    static std::string N(T v) {
        // The cast lets enum classes and small integers share one helper; an enum class does not
        // convert to a number by itself.
        return std::to_string(static_cast<int>(v));
    }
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
    EXPECT_EQ((std::vector<int>{s.mapId, s.turncloakCount, s.requiredPlayers, s.taskCount}),
              (std::vector<int>{1, 1, 6, 4}));
    EXPECT_TRUE(s.shouldConfirmVoteResult);
    EXPECT_EQ((std::vector<int>{s.murderCooldown, s.murderDistance, s.sabotageCooldown, s.blindLimit, s.blindCooldown,
                                s.meetingLimit, s.meetingCooldown, s.discussionDuration, s.voteDuration}),
              (std::vector<int>{30, 3, 30, 1, 30, 1, 30, 15, 45}));
    EXPECT_EQ((std::vector<float>{s.speedModifier, s.visionNormalModifier, s.visionTurncloakModifier}),
              (std::vector<float>{1.0f, 0.75f, 1.0f}));
    EXPECT_EQ(s.taskProgressType, TaskProgressType::RealTime);
    EXPECT_TRUE(s.shouldRevealTasks);
    // One check for three flags: it fails as soon as one of them is on by default.
    EXPECT_FALSE(s.isAnonymousVote || s.jesterRoleEnabled || s.sheriffRoleEnabled);
    GameRunnerData d;
    EXPECT_EQ(d.maxPlayers, 12);
    EXPECT_EQ(d.currentState, GameState::Initializing);
}

// The flags are compared by position, so their order must match the order in which the test
// queries the handler.
struct ModeFlags {
    GameMode mode;
    std::vector<bool> flags;  // leaders, tasks, sabotages, murder, blinds, meetings, vents, cameras, admin map, vitals
};

class ModeHandlerFlags : public ::testing::TestWithParam<ModeFlags> {};

TEST_P(ModeHandlerFlags, MatchTheModeTable) {
    // The other two arguments are null, so the type and the support flags must be answered without
    // touching them.
    auto h = CreateModeHandler(GetParam().mode, nullptr, nullptr);
    EXPECT_EQ(h->GetModeType(), GetParam().mode);
    std::vector<bool> got = {h->DoesSupportLeaders(),      h->DoesSupportTasks(),   h->DoesSupportSabotages(),
                             h->DoesSupportMurder(),       h->DoesSupportBlinds(),  h->DoesSupportMeetings(),
                             h->DoesSupportVents(),        h->DoesSupportCameras(), h->DoesSupportAdminMap(),
                             h->DoesSupportVitalsMachine()};
    EXPECT_EQ(got, GetParam().flags);
}

const std::vector<bool> kAll(10, true), kNone(10, false);
// Hide and seek keeps leaders, tasks and murder and drops the other seven. Mode 9 is unknown: it
// supports nothing, yet its handler must still report 9 as its type.
INSTANTIATE_TEST_SUITE_P(Modes, ModeHandlerFlags,
                         ::testing::Values(ModeFlags{GameMode::Core, kAll},
                                           ModeFlags{
                                               GameMode::HideAndSeek,
                                               {true, true, false, true, false, false, false, false, false, false}},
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
    // The first configuration raises a mode event even though the mode was already 1, giving "mode
    // 1>1" and then "config 1". The second, with the same mode, gives just "config 1". Mode 7 then
    // gives "mode 1>7" before "config 7".
    runner->OnConfigUpdated(WithMode(GameMode::Core));
    runner->OnConfigUpdated(WithMode(GameMode::Core));
    runner->OnConfigUpdated(WithMode(static_cast<GameMode>(7)));
    ASSERT_NE(runner->LocalModeHandler(), nullptr) << "an unknown mode still has a handler";
    EXPECT_FALSE(runner->LocalModeHandler()->DoesSupportTasks());
    runner->OnStateUpdated(0, 1, 0, 0, 0);
    // A start announced for 500 fails, and a second one for 900 succeeds. Once the round has
    // started the announced time reads 0 again, and popups are hidden before the started event
    // goes out.
    runner->OnRoundStarting(500);
    runner->OnRoundStartFailed("not enough players");
    runner->OnRoundStarting(900);
    runner->OnRoundStarted(1000);
    EXPECT_EQ(runner->RoundStartingAt(), 0u);
    EXPECT_TRUE(runner->HasStarted());
    runner->OnStateUpdated(1, 2, 1000, 0, 0);
    runner->OnMurderedBody(p1, {1, 0, 1});
    // State 3 is the meeting after a reported body. Entering it clears the bodies, and although
    // player 2 triggered it, it does not count as a meeting that player called.
    runner->OnStateUpdated(2, 3, 2000, 47000, 2);
    EXPECT_TRUE(runner->Bodies().empty());
    EXPECT_TRUE(runner->MeetingsCalled().empty()) << "a report counts no meeting";
    runner->OnVoteCasted(1, 2);
    // Votes are kept by voter, so player 1's second vote replaces the first. Three votes were cast
    // but the result carries a tally of two. The result event gets the votes before the runner
    // clears them.
    runner->OnVoteCasted(1, 0);  // changes the vote
    runner->OnVoteCasted(2, 0);
    runner->OnVoteResult(0, false, false, false);
    EXPECT_TRUE(runner->Votes().empty());
    runner->OnStateUpdated(3, 2, 3000, 0, 0);
    // Player 1 calls an emergency meeting, state 4, and the count becomes 1. The repeated 4 to 4
    // update names no caller and must not count again.
    runner->OnStateUpdated(2, 4, 4000, 50000, 1);
    runner->OnStateUpdated(4, 4, 4000, 50000, 0);
    EXPECT_EQ(runner->MeetingsCalled().at(1), 1);
    runner->OnStateUpdated(4, 1, 5000, 0, 0);
    EXPECT_TRUE(runner->MeetingsCalled().empty()) << "back in the lobby";
    runner->OnRoundEnded(false, {1}, "task", false, false);

    // The popup events follow from the target state: entering play or the emergency meeting hides
    // them, as does the return to the lobby, while the first step into the lobby, the report and
    // the repeated 4 to 4 do not. In each case the state event comes first.
    const std::vector<std::string> expected = {
        "state 0>0",    "found 1",  "mode 1>1",  "config 1",     "config 1",
        "mode 1>7",     "config 7", "state 0>1", "starting 500", "failed not enough players",
        "starting 900", "hide",     "started",   "state 1>2",    "hide",
        "state 2>3",    "vote 1>2", "vote 1>0",  "vote 2>0",     "result 0 tally 2",
        "state 3>2",    "hide",     "state 2>4", "hide",         "state 4>4",
        "state 4>1",    "hide",     "ended 1"};
    EXPECT_EQ(log.lines, expected);
}

TEST(GameRunner, RegistryWarnsAboutStaleAndMissingPlayers) {
    engine::Engine e;
    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    auto* a = e.CreateObject("A")->AddComponent<GamePlayer>();
    auto* b = e.CreateObject("B")->AddComponent<GamePlayer>();
    // Two objects claim the same id. The later one takes the place with a warning and, being the
    // owner, becomes the local player. Removing it once clears the local player; removing it again
    // finds nothing under 4 and warns.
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
    // Fractions are dropped twice: 47.9 becomes a latency of 47, and half of that, 23.5, becomes a
    // ping of 23.
    runner->OnPingPong(47.9);
    EXPECT_EQ(runner->CurrentLatency(), 47.0f);
    EXPECT_EQ(runner->CurrentPing(), 23.0f);
}

TEST(GamePlayer, FishingLevelStartsAtItsThresholds) {
    // Most pairs sit on both sides of a threshold: 11 is still level 1 and 12 is level 2, 1107 is
    // level 9 and 1108 level 10. Negative experience must not fall below level 1.
    const std::vector<std::pair<int, int>> cases = {{0, 1},  {11, 1},  {12, 2},  {35, 2},   {36, 3},    {80, 3},
                                                    {81, 4}, {152, 4}, {153, 5}, {1107, 9}, {1108, 10}, {-5, 1}};
    for (auto [experience, level] : cases)
        EXPECT_EQ(GamePlayerFishing::FishingLevelFor(experience), level) << experience;
}

TEST(GamePlayer, StateBeforeItsIdIsStoredButRefused) {
    engine::Engine e;
    auto* p = e.CreateObject("P")->AddComponent<GamePlayer>();
    engine::LogCapture cap;
    // Roles are bit flags, so one player can be turncloak and jester at once while the sheriff
    // check stays false. The values are stored even though the missing id is logged as an error.
    p->OnPlayerState(true, false, false,
                     static_cast<uint8_t>(GamePlayerRole::Turncloak) | static_cast<uint8_t>(GamePlayerRole::Jester));
    EXPECT_TRUE(cap.Contains("Error updating player state without been initialize"));
    EXPECT_TRUE(p->isLeader);
    EXPECT_TRUE(p->IsTurncloak());
    EXPECT_TRUE(p->IsJester());
    EXPECT_FALSE(p->IsSheriff());
    // A reset would make the player a crewmate; without an id it has to leave the role alone.
    p->Reset();  // nothing before the id
    EXPECT_TRUE(p->IsTurncloak());
}

}  // namespace

namespace {

struct Sent {
    std::vector<std::string> calls;
};

// One row describes a player by the fields the guards read and lists the calls it must send, in
// order. The last field defaults to true, so only a row without a body has to name it.
struct ActionCase {
    const char* name;
    bool local, dead, stuck, leader;
    GamePlayerRole role;
    float ventCooldown;
    bool fishing;
    std::vector<std::string> expected;  // "call:arg"
    bool hasBody = true;
};

// Keeps the order of its parts, which matters because the sent calls are compared as a sequence.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Calls are written as name and arguments joined by colons, in the order the test triggers their
// events. Entering vent 2 and travelling to vent 3 both send `EnterVent`.
const std::vector<std::string> kCore = {"StartRound",  "MurderPlayer:5", "ReportBody:6",
                                        "CallMeeting", "CastVote:0",     "EnterVent:2",
                                        "EnterVent:3", "LeaveVent",      "SendChatMessage:hi"};
// The core list without murder and report, the two calls in it that a stuck player may not make.
const std::vector<std::string> kUnstuck = {"StartRound",  "CallMeeting", "CastVote:0",        "EnterVent:2",
                                           "EnterVent:3", "LeaveVent",   "SendChatMessage:hi"};
const std::vector<std::string> kUnstick = {"UnstickPlayer:9"};
// Slot 0, then slot 7 read as the last slot; the empty slot 1 sends nothing.
const std::vector<std::string> kEmote = {"PerformEmote:42", "PerformEmote:4"};
// The purchase is triggered with item 8 before item 3 but goes out sorted by id. A sale sends id,
// size value and quantity, so the entry {5, 2, 1.5f} becomes 5, 1.500000 and 2; `std::to_string`
// always prints six decimals.
const std::vector<std::string> kTrades = {
    "BuyFishingItem:3:2", "BuyFishingItem:8:1",     "SellFishingItem:5:1.500000:2", "SellFishingItem:6:0.000000:1",
    "EquipFishingItem:4", "ReleaseFish:5:1.500000", "ClaimQuestRewards:11"};

TEST(GamePlayerActions, EachActionSendsItsCallOnlyWhenItsGuardHolds) {
    // The rows show where guards differ. A dead turncloak keeps the core calls but loses blinding
    // and emotes. A running vent cooldown stops entering and leaving but not travelling. A remote
    // player sends nothing, even as leader and turncloak, because input belongs to the local
    // player.
    const std::vector<ActionCase> cases = {
        {"local crewmate", true, false, false, false, GamePlayerRole::Crewmate, 0, false,
         Join({kCore, kUnstick, kEmote, kTrades})},
        {"remote player", false, false, false, true, GamePlayerRole::Turncloak, 0, false, {}},
        {"stuck by sticky bugs", true, false, true, false, GamePlayerRole::Crewmate, 0, false,
         Join({kUnstuck, kUnstick, kTrades})},
        {"leader may kick", true, false, false, true, GamePlayerRole::Crewmate, 0, false,
         Join({kCore, {"KickPlayer:7"}, kUnstick, kEmote, kTrades})},
        {"living turncloak blinds", true, false, false, false, GamePlayerRole::Turncloak, 0, false,
         Join({kCore, {"BlindNearbyPlayers"}, kUnstick, kEmote, kTrades})},
        {"dead turncloak", true, true, false, false, GamePlayerRole::Turncloak, 0, false,
         Join({kCore, kUnstick, kTrades})},
        {"vent cooldown", true, false, false, false, GamePlayerRole::Crewmate, 0.5f, false,
         Join({{"StartRound", "MurderPlayer:5", "ReportBody:6", "CallMeeting", "CastVote:0", "EnterVent:3",
                "SendChatMessage:hi"},
               kUnstick,
               kEmote,
               kTrades})},
        {"fishing blocks emotes", true, false, false, false, GamePlayerRole::Crewmate, 0, true,
         Join({kCore, kUnstick, kTrades})},
        {"no body, no emote", true, false, false, false, GamePlayerRole::Crewmate, 0, false,
         Join({kCore, kUnstick, kTrades}), false},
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
                line += ":" + std::visit(
                                  [](const auto& x) -> std::string {
                                      using T = std::decay_t<decltype(x)>;
                                      // Strings pass unchanged. The unary plus turns a `uint8_t`
                                      // into an int before it is printed, and types that are
                                      // neither text nor number show as a question mark.
                                      if constexpr (std::is_same_v<T, std::string>)
                                          return x;
                                      else if constexpr (std::is_arithmetic_v<T>)
                                          return std::to_string(+x);
                                      else
                                          return "?";
                                  },
                                  v);
            sent.push_back(line);
            return true;
        });
        // The fields are written directly instead of through server calls, so a row can combine
        // them freely without the side effects of those calls.
        p->isOwner = c.local;
        p->isDead = c.dead;
        p->effects.isAffectedByStickyBugs = c.stuck;
        p->isLeader = c.leader;
        p->role = c.role;
        p->ventExitCooldown = c.ventCooldown;
        p->fishing.isFishing = c.fishing;
        if (c.hasBody) {
            p->bodyCharacter = e.CreateObject("Body")->AddComponent<CharacterBody>();
            // Slot 0 holds emote 42 and slot 1 is empty. The wheel later asks for slot 7, past the
            // end, which is read as the last slot and sends 4.
            p->bodyCharacter->emotesEquipped = {42, -1, 3, 4};
        }
        // Must come before the events are triggered: from here on the player listens to the input
        // events.
        p->NetworkStart();
        auto* ev = EventManager::Instance();
        // Every row gets the same events in the same order, so the expected lists differ only by
        // what a guard holds back.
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
        ev->Trigger(OnUnstickPlayerEvent{{}, 9});
        ev->Trigger(InputEmoteDanceTrigger{{}, 0});
        ev->Trigger(InputEmoteDanceTrigger{{}, 1});  // an empty slot
        ev->Trigger(InputEmoteDanceTrigger{{}, 7});  // no such slot
        ev->Trigger(GamePlayerFishBuyItem{{}, {{8, 1}, {3, 2}}});
        // The event carries a pointer to this list, so the list has to live until the trigger
        // returns. The null list that follows must send nothing.
        std::vector<LocalPlayerFishingInventoryItem> toSell = {{5, 2, 1.5f}, {6, 1, 0.0f}};
        ev->Trigger(GamePlayerSellFishingItems{{}, &toSell});
        ev->Trigger(GamePlayerSellFishingItems{{}, nullptr});
        ev->Trigger(GamePlayerFishingItemEquipEvent{{}, 4});
        ev->Trigger(GamePlayerReleaseFishEvent{{}, 5, 1.5f});
        ev->Trigger(GamePlayerClaimQuestRewardsEvent{{}, 11});
        EXPECT_EQ(sent, c.expected);
    }
}

}  // namespace

namespace {

// Runs a server call on a player through its call table, as the package does.
void Call(GamePlayer* p, const std::string& name, net::Values args) {
    // The arguments are variants whose type must match the declared one. That is why the callers
    // spell out `uint8_t{1}` or `int32_t{7}` instead of plain numbers.
    p->networkObject.Invoke(GamePlayerNetworkObject::Schema()->FindCall(name)->id, args);
}

// The player events of a session, in order, as short lines.
struct PlayerLog {
    std::vector<std::string> lines;
    void Listen() {
        auto* ev = EventManager::Instance();
        ev->AddListener(this, &PlayerLog::Assigned);
        ev->AddListener(this, &PlayerLog::Config);
        ev->AddListener(this, &PlayerLog::State);
        ev->AddListener(this, &PlayerLog::Murdered);
        ev->AddListener(this, &PlayerLog::Task);
        ev->AddListener(this, &PlayerLog::Cooldowns);
        ev->AddListener(this, &PlayerLog::Chat);
        ev->AddListener(this, &PlayerLog::Vent);
        ev->AddListener(this, &PlayerLog::FishState);
        ev->AddListener(this, &PlayerLog::Baited);
        ev->AddListener(this, &PlayerLog::Hooked);
        ev->AddListener(this, &PlayerLog::Caught);
        ev->AddListener(this, &PlayerLog::Fishing);
        ev->AddListener(this, &PlayerLog::Quest);
        ev->AddListener(this, &PlayerLog::Status);
    }
    void Assigned(const GamePlayerAssignedEvent& e) { Add("assigned " + N(e.player->id)); }
    void Config(const GamePlayerConfigEvent& e) { Add("config " + N(e.id)); }
    void State(const GameLocalPlayerStateUpdatedEvent& e) {
        Add(std::string("local state") + (e.isLeader ? " leader" : "") + (e.isTurncloak ? " turncloak" : "") +
            (e.isDead ? " dead" : ""));
    }
    void Murdered(const GamePlayerMurderedEvent& e) {
        Add("murdered " + N(e.targetId) + " by " + N(e.playerId) + (e.murderedBody ? " body" : " no body"));
    }
    void Task(const GamePlayerTaskUpdatedEvent& e) {
        Add("task " + N(e.task->Id()) + (e.task->IsCompleted() ? " done" : ""));
    }
    void Cooldowns(const GamePlayerCooldownsUpdatedEvent& e) {
        Add("cooldowns " + std::to_string(e.turncloakMurderAvailableAt));
    }
    void Chat(const GamePlayerChatMessageReceivedEvent& e) { Add("chat " + N(e.playerId) + " " + e.message); }
    void Vent(const OnVentIdUpdatedEvent& e) {
        Add("vent " + N(e.playerId) + " " + N(e.oldVentId) + ">" + N(e.newVentId));
    }
    void FishState(const GamePlayerFishStateUpdatedEvent& e) {
        Add(std::string("fishing ") + (e.isFishing ? "on" : "off"));
    }
    void Baited(const GamePlayerFishBaitedEvent& e) { Add("baited " + N(e.fishId)); }
    void Hooked(const GamePlayerFishHookedEvent& e) {
        Add("hooked " + N(e.fishId) + " until " + std::to_string(e.expiresAt));
    }
    void Caught(const GamePlayerFishCaughtEvent& e) { Add("caught " + N(e.fishId)); }
    void Fishing(const LocalPlayerFishingUpdatedEvent& e) {
        Add("fishing data level " + N(e.fishingLevel) + " items " + std::to_string(e.fishingInventory->items.size()));
    }
    void Quest(const LocalPlayerQuestUpdatedEvent& e) {
        Add("quest " + N(e.questId) + " " + N(e.value) + "/" + N(e.required));
    }
    void Status(const GameStatusMessageEvent& e) { Add("status " + e.message); }
    template <class T>
    static std::string N(T v) {
        return std::to_string(static_cast<int>(v));
    }
    void Add(std::string s) { lines.push_back(std::move(s)); }
};

TEST(GamePlayer, ServerCallsStoreTheirValuesAndRaiseThePlayerEvents) {
    engine::Engine e;
    GameDataDocument doc;
    // The only task in the catalogue; the later update for task 99 therefore adds nothing to the
    // player.
    auto task = std::make_shared<DataTask>();
    task->id = 7;
    doc.tasks.push_back(task);
    DataService::Instance()->TakeIn(doc);
    MatchTemplates::Register(e);
    PlayerLog log;
    log.Listen();
    auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
    e.Step(0.02f);
    runner->NetworkStart();
    auto* local = e.CreateObject("Local")->AddComponent<GamePlayer>();
    auto* remote = e.CreateObject("Remote")->AddComponent<GamePlayer>();
    std::vector<std::string> sent;
    local->networkObject.Attach(3, true, {}, {});
    local->networkObject.SetSender([&](uint8_t id, const net::Values&) {
        sent.push_back(GamePlayerNetworkObject::Schema()->FindCall(id)->name);
        return true;
    });
    remote->networkObject.Attach(4, false, {}, {});

    Call(local, "OnPlayerId", {uint8_t{1}, true});
    Call(remote, "OnPlayerId", {uint8_t{2}, false});
    EXPECT_EQ(runner->LocalPlayer(), local);
    // The wire form is flat: a flag, the code, the name, colour, body type, then the outfit ids
    // and the pet id last. Colour 3 is not in this test's document, so the player falls back to
    // white.
    Call(local, "OnPlayerConfig",
         {true, std::string("Ann#0001"), std::string("Ann"), uint8_t{3}, uint8_t{0}, uint8_t{53}, int32_t{461},
          int32_t{1000}, int32_t{2000}, int32_t{4000}, int32_t{5000}, int32_t{6000}, int32_t{7000}, int32_t{8000},
          int32_t{9000}, int32_t{9500}, int32_t{10000}, int32_t{1}});
    EXPECT_EQ(local->name, "Ann");
    EXPECT_EQ(local->looks.color, engine::Color::White()) << "an unknown colour is white";
    Call(local, "OnPlayerState", {true, false, false, uint8_t{static_cast<uint8_t>(GamePlayerRole::Turncloak)}});
    Call(remote, "OnPlayerState", {false, false, false, uint8_t{static_cast<uint8_t>(GamePlayerRole::Crewmate)}});
    // Four times and the number of blinds left. The murder time is the second value, 200, which is
    // also what the logged event shows.
    Call(local, "OnCooldownsUpdated", {uint64_t{100}, uint64_t{200}, uint64_t{300}, uint64_t{400}, int32_t{1}});
    EXPECT_EQ(local->cooldowns.turncloakBlindsRemaining, 1);
    EXPECT_EQ(local->cooldowns.turncloakMurderAvailableAt, 200u);
    Call(remote, "OnTaskUpdated", {int32_t{7}, false});
    Call(remote, "OnTaskUpdated", {int32_t{7}, true});
    Call(remote, "OnTaskUpdated", {int32_t{99}, false});  // no such task
    EXPECT_EQ(remote->tasks.size(), 1u);
    // The id arrives before play and no vent event is raised for it. After the change from 1 to 2
    // the next frame applies it and logs "vent 1 0>4"; the 0 that follows takes the player out
    // again with "vent 1 4>0".
    Call(local, "OnPlayerVentIdUpdated", {uint8_t{4}});
    e.Step(0.02f);
    EXPECT_FALSE(local->IsInVent()) << "outside play the vent waits";
    runner->OnStateUpdated(1, 2, 0, 0, 0);
    e.Step(0.02f);
    EXPECT_TRUE(local->IsInVent());
    Call(local, "OnPlayerVentIdUpdated", {uint8_t{0}});
    e.Step(0.02f);
    Call(remote, "OnChatMessage", {std::string("where?")});
    // Kind 0, killed by player 1: the runner keeps a body under id 2 and the event carries it. The
    // later call of kind 1 raises the same event without one.
    Call(remote, "OnPlayerMurdered", {engine::Vector3{1, 0, 2}, uint8_t{0}, uint8_t{1}});
    EXPECT_EQ(runner->Bodies().count(2), 1u);
    Call(remote, "OnPlayerState", {false, true, false, uint8_t{static_cast<uint8_t>(GamePlayerRole::Crewmate)}});
    Call(remote, "OnPlayerEmoted", {int32_t{5}});
    EXPECT_EQ(remote->bodyCharacter->LastPlayedSlot(), -1) << "the dead do not dance";
    Call(remote, "OnPlayerMurdered", {engine::Vector3{}, uint8_t{1}, uint8_t{1}});  // abduction: no body

    LocalPlayerFishingInventory inventory({{1, 1, 0.0f}, {37, 1, 0.0f}, {12, 2, 3.5f}});
    // An experience of 36 is the first value of level 3, which is the level in the logged line.
    // The three byte arrays are decoded into inventory, equipment and collection.
    Call(local, "OnFishingDataUpdated",
         {false, int32_t{36}, int32_t{50}, MatchPayloadCodec::EncodeFishingInventory(inventory),
          MatchPayloadCodec::EncodeFishingEquipped({{DataFishingType::Rod, 2}}),
          MatchPayloadCodec::EncodeFishingCollection({{12, {12, 2, 3.5f}}})});
    EXPECT_EQ(local->fishing.fishingEquipped.at(DataFishingType::Rod), 2);
    EXPECT_EQ(local->fishing.fishingCollection.at(12).quantity, 2);
    // The arrays are handled one by one: the bad inventory keeps its three items while the empty
    // equipment array clears the rod. The update event is still raised, hence the second identical
    // line in the log.
    Call(local, "OnFishingDataUpdated",
         {false, int32_t{36}, int32_t{50}, std::vector<uint8_t>{1, 2, 3}, std::vector<uint8_t>{},
          std::vector<uint8_t>{}});
    EXPECT_TRUE(local->fishing.fishingEquipped.empty()) << "an empty array clears";
    EXPECT_EQ(local->fishing.fishingInventory.items.size(), 3u) << "a malformed array keeps what was there";
    Call(local, "OnFishingStateUpdated", {true, engine::Vector3{3, 0, 3}, uint64_t{900}});
    Call(local, "OnFishBaited", {uint8_t{0}, 0.0f});  // nothing nibbling: no event
    // A fish moves through baited, hooked and caught, and each step clears the one before: hooking
    // sets the baited id back to 0, and catching does the same with the hooked id. Id 0 stands for
    // no fish.
    Call(local, "OnFishBaited", {uint8_t{12}, 2.0f});
    Call(local, "OnFishHooked", {uint8_t{12}, 2.0f, uint64_t{1500}});
    EXPECT_EQ(local->fishing.baitedFishId, 0);
    Call(local, "OnFishCaught", {uint8_t{12}, 2.0f});
    EXPECT_EQ(local->fishing.hookedFishId, 0);
    Call(local, "OnQuestUpdated", {int32_t{3}, int32_t{1}, int32_t{5}, false, false, std::string("{}")});

    // Returns the player to its lobby state: cooldowns, fishing state and role are cleared and the
    // inventory shrinks from three entries to two, while leadership is kept.
    local->Reset();
    const GamePlayerCooldowns& cooldowns = local->cooldowns;
    EXPECT_EQ((std::vector<uint64_t>{cooldowns.meetingAvailableAt, cooldowns.turncloakMurderAvailableAt,
                                     cooldowns.turncloakSabotageAvailableAt, cooldowns.turncloakBlindAvailableAt}),
              std::vector<uint64_t>(4, 0))
        << "the lobby clears the cooldowns";
    EXPECT_EQ(cooldowns.turncloakBlindsRemaining, 0);
    EXPECT_FALSE(local->fishing.isFishing);
    EXPECT_EQ(local->fishing.fishingRodCastedAt, 0u);
    EXPECT_EQ(local->fishing.fishingLevel, 0);
    EXPECT_EQ(local->fishing.fishingInventory.items.size(), 2u);
    EXPECT_EQ(local->role, GamePlayerRole::Crewmate);
    EXPECT_TRUE(local->isLeader) << "leadership stays";
    EXPECT_TRUE(InputService::Instance()->GetBlockDanceWheel()) << "the rod is out: no emote wheel";

    // What is absent matters too. The remote player's states raise no line, as the state event is
    // for the local player. Neither do task 99, the bait with id 0, the emote of a dead player or
    // the final reset.
    const std::vector<std::string> expected = {"assigned 1",
                                               "config 1",
                                               "local state leader turncloak",
                                               "cooldowns 200",
                                               "task 7",
                                               "task 7 done",
                                               "vent 1 0>4",
                                               "vent 1 4>0",
                                               "chat 2 where?",
                                               "murdered 2 by 1 body",
                                               "murdered 2 by 1 no body",
                                               "fishing data level 3 items 3",
                                               "fishing data level 3 items 3",
                                               "fishing on",
                                               "baited 12",
                                               "hooked 12 until 1500",
                                               "caught 12",
                                               "quest 3 1/5"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(sent, (std::vector<std::string>{"UpdateConfig"})) << "a guest sends no key";
}

TEST(GamePlayer, OnlyTheLocalPlayerReportsACompletedTask) {
    engine::Engine e;
    GameDataDocument doc;
    auto task = std::make_shared<DataTask>();
    task->id = 7;
    // With a single step, reporting that step as done completes the whole task.
    task->actions.emplace_back();  // one step
    doc.tasks.push_back(task);
    DataService::Instance()->TakeIn(doc);
    PlayerLog log;
    log.Listen();
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local" : "remote");
        // The log listens across both rounds, so the lines of the local round have to go before
        // the remote one starts.
        log.lines.clear();
        auto* p = e.CreateObject("P")->AddComponent<GamePlayer>();
        std::vector<std::string> sent;
        p->networkObject.Attach(local ? 3 : 4, local, {}, {});
        p->networkObject.SetSender([&](uint8_t id, const net::Values& args) {
            // `std::get` throws if the first argument is not an `int32_t`, so a call of another
            // shape would show up as a failure here.
            sent.push_back(GamePlayerNetworkObject::Schema()->FindCall(id)->name + ":" +
                           std::to_string(std::get<int32_t>(args.at(0))));
            return true;
        });
        p->isOwner = local;
        p->OnTaskUpdated(7, false);
        AudioManager::Instance()->runningSources.clear();    // the player's arrival sound
        // Both players finish the step in the same way. The local one sends the completion, raises
        // the status message and plays the success sound; the remote one does none of these, since
        // its progress comes from the server.
        p->tasks.at(7)->Actions().at(0)->OnTaskCompleted();  // its widget reports the step done
        EXPECT_EQ(sent, local ? std::vector<std::string>{"CompleteTask:7"} : std::vector<std::string>{});
        EXPECT_EQ(log.lines, local ? (std::vector<std::string>{"task 7", "status TaskCompleted"})
                                   : (std::vector<std::string>{"task 7"}));
        std::vector<std::string> played;
        for (const auto& s : AudioManager::Instance()->runningSources) {
            EXPECT_EQ(s.audioType, AudioType::Effect);
            EXPECT_FLOAT_EQ(s.volumeScale, 1.0f);
            EXPECT_FALSE(s.isLooping);
            played.push_back(s.name);
        }
        EXPECT_EQ(played,
                  local ? std::vector<std::string>{"Sounds/SFX/SFX_MinigameSuccess"} : std::vector<std::string>{});
    }
}

}  // namespace

namespace {

std::shared_ptr<DataCosmetic> Cosmetic(int32_t id, DataCosmeticType type) {
    auto c = std::make_shared<DataCosmetic>();
    c->id = id;
    c->type = type;
    return c;
}

TEST(GamePlayerConfig, AnUnknownBodyTypeFromTheServerIsRefusedAndNeverSentBack) {
    struct Case {
        uint8_t wire;
        DataCosmeticGender kept;
    };
    // Body types: Male 0, Female 1, Any 2, Monster 3; the player starts as Female.
    const Case cases[] = {
        {0, DataCosmeticGender::Male},     {1, DataCosmeticGender::Female}, {2, DataCosmeticGender::Any},
        {3, DataCosmeticGender::Monster},  {4, DataCosmeticGender::Female}, {200, DataCosmeticGender::Female},
        {255, DataCosmeticGender::Female},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wire));
        engine::Engine e;
        auto* p = e.CreateObject("P")->AddComponent<GamePlayer>();
        std::vector<net::Values> sent;
        p->networkObject.Attach(3, true, {}, {});
        p->networkObject.SetSender([&](uint8_t, const net::Values& args) {
            sent.push_back(args);
            return true;
        });
        p->isOwner = true;
        // Starting as Female makes a refusal visible: for 4, 200 and 255 the body type must stay 1
        // instead of becoming the unknown number or falling back to 0.
        p->SetBodyEquipment(DataCosmeticGender::Female, {});
        p->OnPlayerConfig(true, "Ann#0001", "Ann", 0, c.wire, {}, 1);
        EXPECT_EQ(p->looks.bodyGender, c.kept);
        // Drops whatever the configuration itself may have sent, so that the one entry checked is
        // the explicit send.
        sent.clear();
        ASSERT_TRUE(p->SendPlayerConfig());
        ASSERT_EQ(sent.size(), 1u);
        // Position 2 of the sent values is the body type; it must be the kept one, not the number
        // received.
        EXPECT_EQ(std::get<uint8_t>(sent[0][2]), static_cast<uint8_t>(c.kept));
    }
}

TEST(GamePlayerConfig, SendsDefaultsForEmptySlotsAndFollowsTheUsersChanges) {
    GameDataDocument doc;
    auto hat = Cosmetic(1001, DataCosmeticType::Hat), otherHat = Cosmetic(1002, DataCosmeticType::Hat);
    auto torso = Cosmetic(2005, DataCosmeticType::Torso);
    doc.cosmetics = {hat, otherHat, torso};
    auto pet = std::make_shared<DataPet>();
    pet->id = 4;
    doc.pets = {pet};

    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local" : "remote");
        engine::Engine e;
        DataService::Instance()->TakeIn(doc);
        auto* p = e.CreateObject("P")->AddComponent<GamePlayer>();
        std::vector<net::Values> sent;
        p->networkObject.Attach(3, local, {}, {});
        p->networkObject.SetSender([&](uint8_t, const net::Values& args) {
            sent.push_back(args);
            return true;
        });
        p->isOwner = local;
        // The unknown id is skipped and hat 1001 is worn, so every other outfit slot is empty when
        // the configuration is sent.
        p->SetBodyEquipment(DataCosmeticGender::Male, {1001, 777});  // 777 is unknown
        p->NetworkStart();
        ASSERT_TRUE(p->SendPlayerConfig());
        ASSERT_EQ(sent.size(), 1u);
        // The first value is left out of the comparison. The rest are colour, body type and the
        // outfit, where the hat is 1001 and the empty slots carry their default ids, such as 2000
        // for the torso, and at the end the default pet 1.
        EXPECT_EQ(net::Values(sent[0].begin() + 1, sent[0].end()),
                  (net::Values{uint8_t{0}, uint8_t{0}, uint8_t{53}, int32_t{461}, int32_t{1001}, int32_t{2000},
                               int32_t{4000}, int32_t{5000}, int32_t{6000}, int32_t{7000}, int32_t{8000}, int32_t{9000},
                               int32_t{9500}, int32_t{10000}, int32_t{1}}));
        sent.clear();

        auto* ev = EventManager::Instance();
        // Nine events follow but the local player sends five times. The friend code counts once,
        // not when repeated or when the user signs out. Hat 1002 also switches the body to Female.
        // Torso 2005 causes a send, yet the value stays 2000. The outfit skips its null entry and
        // puts hat 1001 back on, and of the pet updates just the first, to 4, is sent.
        auto user = std::make_shared<ApiUser>();
        user->friend_code = "Ann#0001";
        ev->Trigger(UserUpdatedEvent{{}, user});
        ev->Trigger(UserUpdatedEvent{{}, user});     // the same code again
        ev->Trigger(UserUpdatedEvent{{}, nullptr});  // signed out
        ev->Trigger(LocalPlayerCosmeticEquippedEvent{{}, DataCosmeticGender::Female, 1002});
        ev->Trigger(LocalPlayerCosmeticEquippedEvent{{}, DataCosmeticGender::Female, 2005});  // no torso slot yet
        ev->Trigger(LocalPlayerOutfitEquippedEvent{{}, {nullptr, torso, hat}});
        ev->Trigger(LocalPlayerPetUpdatedEvent{{}, 4});
        ev->Trigger(LocalPlayerPetUpdatedEvent{{}, 4});   // unchanged
        ev->Trigger(LocalPlayerPetUpdatedEvent{{}, 99});  // unknown
        std::vector<std::string> lines;                   // gender, hat, torso, pet
        // Picks the values by their place in the call: 2 is the body type, 5 the hat, 6 the torso
        // and 15 the pet.
        for (const auto& a : sent)
            lines.push_back(std::to_string(std::get<uint8_t>(a[2])) + " " + std::to_string(std::get<int32_t>(a[5])) +
                            " " + std::to_string(std::get<int32_t>(a[6])) + " " +
                            std::to_string(std::get<int32_t>(a[15])));
        const std::vector<std::string> expected = {"0 1001 2000 1", "1 1002 2000 1", "1 1002 2000 1", "1 1001 2000 1",
                                                   "1 1001 2000 4"};
        // The remote player could send when asked directly above, but the user's own changes must
        // not make it do so.
        EXPECT_EQ(lines, local ? expected : std::vector<std::string>{});
    }
}

}  // namespace
