// The state panels, the action buttons, the meeting timer and reveal, the lobby read-outs and
// the task bar, against a runner driven by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audio/AudioManager.h"
#include "core/localization/LocalizationService.h"
#include "core/Countdown.h"
#include "hud/HUDAvailability.h"
#include "hud/HUDBlindButton.h"
#include "hud/HUDKillButton.h"
#include "hud/HUDMeetingResultsContiner.h"
#include "hud/HUDMeetingTimer.h"
#include "hud/HUDReportButton.h"
#include "hud/HUDSabotageButton.h"
#include "hud/HUDStateInGameWidget.h"
#include "hud/HUDStateLobbyWidget.h"
#include "hud/HUDStateMeetingWidget.h"
#include "hud/HUDTaskCompletion.h"
#include "hud/HUDUseButton.h"
#include "platform/audio/AudioDevice.h"
#include "ui/PopupEvents.h"
#include "match/ModeHandlers.h"
#include "tests/hud/HudScreens.h"

namespace {

using hudtest::GameScreen;

// A mode with four capabilities chosen by the test. The others are fixed to true, so they cannot
// be the reason a button is missing. The base gets null pointers, and Init, Update and Dispose are
// empty so that nothing here needs what they would point to.
struct FakeMode : BaseModeHandler {
    bool m, k, s, b;
    // The order is meetings, murder, sabotages, blinds, the same as m, k, s, b in the case table
    // below. Four bools in a row compile in any order, so keep the two in step.
    FakeMode(bool meetings, bool murder, bool sabotages, bool blinds)
        : BaseModeHandler(nullptr, nullptr), m(meetings), k(murder), s(sabotages), b(blinds) {}
    GameMode GetModeType() const override { return GameMode::Core; }
    bool DoesSupportLeaders() const override { return true; }
    bool DoesSupportTasks() const override { return true; }
    bool DoesSupportSabotages() const override { return s; }
    bool DoesSupportMurder() const override { return k; }
    bool DoesSupportBlinds() const override { return b; }
    bool DoesSupportMeetings() const override { return m; }
    bool DoesSupportVents() const override { return true; }
    bool DoesSupportCameras() const override { return true; }
    bool DoesSupportAdminMap() const override { return true; }
    bool DoesSupportVitalsMachine() const override { return true; }
    void Init() override {}
    void Update() override {}
    void Dispose() override {}
};

// Which of the five action buttons are visible. The defaulted comparison lets one check cover them
// all, and the order of the fields is the order of the braces in the tables.
struct Seen {
    bool use, report, kill, sabotage, blind;
    bool operator==(const Seen&) const = default;
};

// Reads the visibility at the moment of the call, without stepping a frame. All five buttons must
// exist on the screen, since the results of Find are used directly.
Seen Buttons(GameScreen& s) {
    return {s.Find<HUDUseButton>()->IsVisible(), s.Find<HUDReportButton>()->IsVisible(),
            s.Find<HUDKillButton>()->IsVisible(), s.Find<HUDSabotageButton>()->IsVisible(),
            s.Find<HUDBlindButton>()->IsVisible()};
}

// The rules behind the table: use is shown in every row. Report needs a living player outside a
// vent and a mode with meetings. Kill needs a living Turncloak or Sheriff outside a vent and a
// mode with murder. Sabotage is for the Turncloak and stays in a vent. Blind is for the Turncloak,
// also stays in a vent, and needs a mode with blinds.
TEST(HUDStateInGameWidget, ButtonsFollowRoleLifeVentAndModeCapabilities) {
    struct Case {
        const char* name;
        GamePlayerRole role;
        bool dead;
        uint8_t vent;
        bool m, k, s, b;
        Seen expected;
    };
    const Case cases[] = {
        {"living crew", GamePlayerRole::Crewmate, false, 0, true, true, true, true, {true, true, false, false, false}},
        {"crew, no meetings",
         GamePlayerRole::Crewmate,
         false,
         0,
         false,
         true,
         true,
         true,
         {true, false, false, false, false}},
        {"jester", GamePlayerRole::Jester, false, 0, true, true, true, true, {true, true, false, false, false}},
        {"turncloak outside",
         GamePlayerRole::Turncloak,
         false,
         0,
         true,
         true,
         true,
         true,
         {true, true, true, true, true}},
        {"turncloak, no murder or blinds",
         GamePlayerRole::Turncloak,
         false,
         0,
         true,
         false,
         true,
         false,
         {true, true, false, true, false}},
        {"turncloak in a vent",
         GamePlayerRole::Turncloak,
         false,
         3,
         true,
         true,
         true,
         true,
         {true, false, false, true, true}},
        {"sheriff", GamePlayerRole::Sheriff, false, 0, true, true, true, true, {true, true, true, false, false}},
        {"dead crew", GamePlayerRole::Crewmate, true, 0, true, true, true, true, {true, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScreen s;
        GamePlayer* local = s.match->AddPlayer(1, "Ann", true);
        s.State(GameState::InGame);
        s.Runner().localModeHandler = std::make_unique<FakeMode>(c.m, c.k, c.s, c.b);
        local->role = c.role;
        local->isDead = c.dead;
        local->inVentId = c.vent;
        // The role, life and vent were written straight into the player, so the panel has to be
        // told that the local state changed.
        s.LocalState(local);
        s.Frames(2);
        EXPECT_EQ(Buttons(s), c.expected);
    }
}

// No frame is stepped between a change and its check, so the panel must update its buttons within
// the event itself.
TEST(HUDStateInGameWidget, VentAndDeathChangeButtonsAndDeadTurncloakKeepsSabotage) {
    GameScreen s;
    GamePlayer* local = s.match->AddPlayer(1, "Ann", true);
    s.State(GameState::InGame);
    s.Runner().localModeHandler = std::make_unique<FakeMode>(true, true, true, true);
    local->role = GamePlayerRole::Turncloak;
    s.LocalState(local);
    OnVentIdUpdatedEvent vent;
    vent.isLocalPlayer = true;
    // Set before the event is raised. The same event object serves for entering and for leaving,
    // so the panel can only learn the difference from the player's vent id.
    local->inVentId = 2;
    RaiseEvent(vent);
    EXPECT_EQ(Buttons(s), (Seen{true, false, false, true, true})) << "entering a vent drops report and kill";
    local->inVentId = 0;
    RaiseEvent(vent);
    EXPECT_EQ(Buttons(s), (Seen{true, true, true, true, true}));
    local->isDead = true;
    s.LocalState(local);
    EXPECT_EQ(Buttons(s), (Seen{true, false, false, true, false})) << "a dead Turncloak keeps the sabotage button";
}

TEST(HUDStateWidget, ReplayAndRepeatedStatesDoNotAnimateAndHideAllWaitsForTheNextState) {
    GameScreen s;
    s.match->AddPlayer(1, "Ann", true);
    s.Frames(2);
    auto* meeting = s.Find<HUDStateMeetingWidget>();
    s.State(GameState::InGame);
    s.State(GameState::MeetingReport, 60000, 1);
    EXPECT_TRUE(meeting->IsVisible());
    s.State(GameState::MeetingEmergency, 60000, 1);
    EXPECT_TRUE(meeting->IsVisible()) << "both meeting states keep the panel";
    // Hiding all popups also hides the panel, though the match state has not changed. The repeated
    // MeetingEmergency below must therefore show it again and not be skipped as already handled.
    GameHideAllPopupsEvent hide;
    RaiseEvent(hide);
    EXPECT_FALSE(meeting->IsVisible());
    s.State(GameState::MeetingEmergency, 60000, 1);
    EXPECT_TRUE(meeting->IsVisible()) << "the next listed state shows it again";

    // A state repeated (as the runner raises once at start) shows without animation.
    auto* lobby = s.Find<HUDStateLobbyWidget>();
    GameStateUpdatedEvent same;
    // Equal previous and current states mark a repeat. The handler is called directly, and an
    // empty list of running animations shows that the panel appeared at once.
    same.previous = same.current = GameState::Lobby;
    lobby->OnGameStateUpdated(same);
    EXPECT_TRUE(lobby->IsVisible());
    EXPECT_TRUE(lobby->runningAnimations.empty());
}

// Times are in milliseconds and a started second counts as whole: 5000 gives 5, but 5001 gives 6.
// A time already past must give 0, and has to be caught before an unsigned subtraction, where 7000
// - 9000 would wrap to a huge number. The last two rows ask for a cap at Countdown::kMaxSeconds.
TEST(HUDAvailability, CooldownSecondsRoundUpAndEndAtTheirTime) {
    struct Case {
        uint64_t end, now;
        int seconds;
    };
    const Case cases[] = {{1, 0, 1},
                          {5000, 0, 5},
                          {5001, 0, 6},
                          {12000, 0, 12},
                          {7000, 7000, 0},
                          {7000, 9000, 0},
                          // A time as far as the wire holds counts no further than any countdown shows.
                          {UINT64_MAX, 0, Countdown::kMaxSeconds},
                          {10000000000000000ull, 0, Countdown::kMaxSeconds}};
    for (const auto& c : cases)
        EXPECT_EQ(HUDAvailability::SecondsLeft(c.end, c.now), c.seconds) << c.end << " " << c.now;
    // A step of 0.025 covers half of the 0.75 gap, giving 0.25 + 0.375 = 0.625. A step four times
    // as long would overshoot and must stop at 1.0.
    EXPECT_FLOAT_EQ(HUDAvailability::FadeToward(0.25f, 1.0f, 0.025f), 0.625f);
    EXPECT_FLOAT_EQ(HUDAvailability::FadeToward(0.25f, 1.0f, 0.1f), 1.0f) << "never beyond the target";
}

TEST(HUDKillAndBlindButtons, ShowTheirCountsOrTheirIcon) {
    GameScreen s;
    GamePlayer* local = s.match->AddPlayer(1, "Ann", true);
    local->role = GamePlayerRole::Turncloak;
    s.Configure();
    s.State(GameState::InGame);
    s.LocalState(local);
    auto* kill = s.Find<HUDKillButton>();
    auto* blind = s.Find<HUDBlindButton>();
    // A count shows only for a living player whose time lies ahead: 5001 ms reads "6" and 3000 ms
    // reads "3". The blind count also needs a blind left, so with 0 blinds it stays hidden even
    // under a cooldown. The blind button is usable only when the player is alive, has a blind left
    // and no cooldown runs.
    struct Case {
        const char* name;
        uint64_t murderAt, blindAt;
        int blinds;
        bool dead;
        bool killCount, blindCount;
        std::string killText, blindText;
        bool blindUsable;
    };
    // The network clock reads 0 here.
    const Case cases[] = {
        {"never set is ready", 0, 0, 1, false, false, false, "", "", true},
        {"cooling down", 5001, 3000, 2, false, true, true, "6", "3", false},
        {"no blinds left under a cooldown", 5001, 3000, 0, false, true, false, "6", "", false},
        {"dead", 5001, 3000, 1, true, false, false, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        local->cooldowns.turncloakMurderAvailableAt = c.murderAt;
        local->cooldowns.turncloakBlindAvailableAt = c.blindAt;
        local->cooldowns.turncloakBlindsRemaining = c.blinds;
        local->isDead = c.dead;
        // The fields were changed without raising an event, so the buttons have to pick them up
        // from the player while frames run.
        s.Frames(3);
        EXPECT_EQ(kill->cooldownLabel->GetGameObject().ActiveSelf(), c.killCount);
        EXPECT_EQ(kill->buttonIcon->GetGameObject().ActiveSelf(), !c.killCount);
        // The text is compared only while the label is shown; what a hidden label holds is left
        // open.
        if (c.killCount) EXPECT_EQ(kill->cooldownLabel->GetText(), c.killText);
        EXPECT_EQ(blind->cooldownLabel->GetGameObject().ActiveSelf(), c.blindCount);
        if (c.blindCount) EXPECT_EQ(blind->cooldownLabel->GetText(), c.blindText);
        EXPECT_EQ(blind->quantityLabel->GetText(), std::to_string(c.blinds));
        EXPECT_EQ(blind->button->interactable, c.blindUsable);
        // Ann is alone in the match, so there is no one to kill and the button stays disabled even
        // when its cooldown is over.
        EXPECT_FALSE(kill->button->interactable) << "nothing is within reach";
    }
}

TEST(HUDMeetingTimer, PhasesClockAndLastTenSeconds) {
    GameScreen s;
    auto device = std::make_shared<audio::RecordingAudioDevice>();
    AudioManager::Instance()->SetDevice(device);
    s.match->AddPlayer(4, "ABC", true);
    s.Runner().settings.voteDuration = 30;
    s.Runner().settings.discussionDuration = 15;
    s.State(GameState::InGame);
    // During the discussion the label counts down to the start of voting, not to the end of the
    // meeting: 95200 ms less 30 s of voting leaves 65200 ms, rounded up to 66 s, "01:06". With
    // 25000 ms left the voting has begun and the label shows all of it. From 9500 ms, rounded up
    // to 10 s, it turns red.
    struct Case {
        uint64_t endsAt;
        std::string label;
        bool discussion;
    };
    // The clock reads 0: the end time is the time left.
    const Case cases[] = {
        {95200, "01:06", true},
        {25000, "00:25", false},
        {9500, "<color=#EE5757>00:10</color>", false},
    };
    auto* timer = s.Find<HUDMeetingTimer>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        s.State(GameState::MeetingReport, c.endsAt, 4);
        s.Frames(2);
        EXPECT_EQ(timer->endsTimerLabel->GetText(), c.label);
        EXPECT_EQ(timer->IsDiscussionTime(), c.discussion);
    }
    EXPECT_EQ(timer->callerPlayerName->GetText(), "4. ABC");
    EXPECT_EQ(timer->countdown, 10);
    int ticks = 0;
    // Only the last case is within ten seconds, so the earlier two must add no ticks to this
    // count.
    for (const auto& p : device->started) ticks += p.clip.find("SFX_ClockTick") != std::string::npos;
    EXPECT_EQ(ticks, 1) << "one tick for the second, however many frames";
    // The clock still has 9.5 s left, so the label and the end of the meeting must come from the
    // vote result and not from the time.
    s.Runner().OnVoteResult(0, false, false, false);
    s.Frames(1);
    EXPECT_EQ(timer->endsTimerLabel->GetText(), TranslateOrKey("now"));
    EXPECT_TRUE(timer->MeetingEnds());
}

// The votes give player 3 one, skip two and player 2 three, and they are revealed in that order.
// At 0.6 s a vote, player 3 starts at 0 s, the skips at 0.6 s and player 2 at 1.8 s, which is why
// the checks stand at 0.8 and 1.9 s. The end is due after 3.6 s of votes and 2 s of rest, about
// 5.6 s, between the checks at 5.3 and 5.9 s.
TEST(HUDStateMeetingWidget, RevealGoesFromFewestToMostVotesAtSixTenthsEach) {
    GameScreen s;
    for (uint8_t id = 1; id <= 6; ++id) s.match->AddPlayer(id, "P" + std::to_string(id), id == 1);
    s.State(GameState::InGame);
    s.State(GameState::MeetingReport, 200000, 1);
    s.Frames(1);
    auto* meeting = s.Find<HUDStateMeetingWidget>();
    // Three votes for 2, one for 3, two skips.
    for (auto [voter, target] : {std::pair{1, 2}, {4, 2}, {5, 0}, {6, 2}, {2, 3}, {3, 0}})
        s.Runner().OnVoteCasted(static_cast<uint8_t>(voter), static_cast<uint8_t>(target));
    const size_t marks = meeting->pooledObjects.size();
    EXPECT_EQ(marks, 6u + 6u) << "six vote targets and six vote-ready marks";
    s.Runner().OnVoteResult(2, false, false, false);
    // The pool mixes result frames with other objects such as the vote marks, and an entry may no
    // longer point to anything, so both are filtered out. The pool's order is kept, which makes
    // index 0 the frame that was added first. Skip votes add no frame here: they go to the
    // separate skip container.
    auto frames = [&] {
        std::vector<HUDMeetingResultsContiner*> out;
        for (auto& ref : meeting->pooledObjects)
            if (auto* g = ref.Get())
                if (auto* f = g->GetComponent<HUDMeetingResultsContiner>()) out.push_back(f);
        return out;
    };
    s.Frames(1);
    ASSERT_EQ(frames().size(), 1u);
    EXPECT_EQ(frames()[0]->playerOwner->id, 3) << "the fewest votes first";
    s.e.StepFrames(40, 0.02f);  // 0.8 s: the first skip avatar
    EXPECT_TRUE(meeting->skipResultsContiner->GetGameObject().ActiveSelf());
    EXPECT_EQ(frames().size(), 1u);
    s.e.StepFrames(55, 0.02f);  // 1.9 s: the most votes last
    ASSERT_EQ(frames().size(), 2u);
    EXPECT_EQ(frames()[1]->playerOwner->id, 2);
    s.e.StepFrames(170, 0.02f);  // 5.3 s
    EXPECT_TRUE(meeting->IsRevealing());
    s.e.StepFrames(30, 0.02f);  // 5.9 s: 0.6 x 6 + 2 and a frame per wait
    EXPECT_FALSE(meeting->IsRevealing());
    EXPECT_TRUE(meeting->hasShownResults);
    // The marks and result frames must all leave the pool when the reveal ends, or they would stay
    // on into the next meeting.
    EXPECT_TRUE(meeting->pooledObjects.empty());
}

// Each column and each row adds 0.55 to a border of 0.3, with at most three rows. One vote gives
// 0.3 + 0.55 = 0.85 each way, three give a height of 0.3 + 1.65 = 1.95, and a fourth opens a
// second column, 1.4 wide. Thirteen would need five columns, but the width stops at four, 0.3 +
// 2.2 = 2.5. With no votes the width is the bare border, while the height still holds one row.
TEST(HUDMeetingResultsContiner, FramesGrowInColumnsOfThree) {
    engine::Engine e;
    hudtest::Match match(e);
    GamePlayer* voted = match.AddPlayer(1, "Ann", true);
    match.AddPlayer(2, "Bob");
    auto* frame = e.CreateObject("Frame")->AddComponent<HUDMeetingResultsContiner>();
    // The frame shows its size through this renderer and the test does not assign it, so it has to
    // be on the object before Init.
    frame->GetGameObject().AddComponent<render::SpriteRenderer>();
    frame->Init(voted, {}, engine::Quaternion{});
    EXPECT_NEAR(frame->continerRender->size.x, 0.3f, 1e-5f);
    EXPECT_NEAR(frame->continerRender->size.y, 0.85f, 1e-5f);
    struct Case {
        int n;
        float w, h;
    };
    for (const Case c : {Case{1, 0.85f, 0.85f}, Case{3, 0.85f, 1.95f}, Case{4, 1.4f, 1.95f}, Case{13, 2.5f, 1.95f}}) {
        // Only the number of entries matters for the size, so default entries are enough.
        frame->votes.resize(c.n);
        frame->PlaceVoteIcons();
        EXPECT_NEAR(frame->continerRender->size.x, c.w, 1e-5f) << c.n;
        EXPECT_NEAR(frame->continerRender->size.y, c.h, 1e-5f) << c.n;
    }
    frame->votes.resize(1);
    frame->PlaceVoteIcons();
    // Half of a 0.55 cell, negative on both axes, from a frame whose object was never moved.
    const engine::Vector2 first = frame->GridToWorldPosition(0, 0);
    EXPECT_NEAR(first.x, -0.275f, 1e-5f);
    EXPECT_NEAR(first.y, -0.275f, 1e-5f);
    frame->votes.clear();
}

// Four players are required and the lobby holds twelve. A public lobby keeps searching above the
// minimum, with the box and the spinner shown until it is full; a private one shows the box only
// while players are missing, and never the spinner.
TEST(HUDStateLobbyWidget, NeedBoxTextsAndCountdown) {
    struct Case {
        const char* name;
        int players;
        bool isPrivate;
        bool boxShown, spinner;
        const char* key;
    };
    const Case cases[] = {
        {"3 of 4 public", 3, false, true, true, "findingplayers"},
        {"3 of 4 private", 3, true, true, false, "needed_players"},
        {"4 of 4 public", 4, false, true, true, "findingextraplayers"},
        // The box keeps its visibility (hidden since the panel started) and empties its text.
        {"4 of 4 private", 4, true, false, false, ""},
        {"12 players", 12, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameScreen s;
        for (uint8_t id = 1; id <= c.players; ++id) s.match->AddPlayer(id, "P" + std::to_string(id), id == 1);
        s.Runner().settings.requiredPlayers = 4;
        s.Runner().OnIsPrivateLobbyUpdated(c.isPrivate);
        s.Configure();
        s.State(GameState::Lobby);
        s.Frames(3);
        auto* lobby = s.Find<HUDStateLobbyWidget>();
        EXPECT_EQ(lobby->countLabel->GetText(), std::to_string(c.players) + "/12");
        EXPECT_EQ(lobby->needMoreComponent->IsVisible(), c.boxShown);
        EXPECT_EQ(lobby->searchingPlayerIcon->ActiveSelf(), c.spinner);
        // The number put into the text is how many are still missing: 1 with three players, and 0
        // once the minimum is reached.
        const std::string text = *c.key ? TranslateOrKey(c.key, c.players < 4 ? 4 - c.players : 0) : "";
        // For the full public lobby only the hidden box is checked, not the text left in it.
        if (c.boxShown || c.isPrivate) EXPECT_EQ(lobby->needMoreLabel->GetText(), text);
        EXPECT_TRUE(lobby->waitingLabel->ActiveSelf()) << "not the leader";
    }

    GameScreen s;
    // The leader flag is set before the lobby state is raised, so the panel starts with the start
    // control instead of the waiting label.
    s.match->AddPlayer(1, "Ann", true)->isLeader = true;
    s.Configure();
    s.State(GameState::Lobby);
    s.Frames(2);
    auto* lobby = s.Find<HUDStateLobbyWidget>();
    EXPECT_TRUE(lobby->startControl->IsVisible());
    lobby->startButton->Press();
    EXPECT_FALSE(lobby->IsStartInteractable()) << "one start request at a time";
    // 4500 ms is the time at which the round starts; at clock 0 it rounds up to "5". The start
    // control must then give way to the countdown.
    s.Runner().OnRoundStarting(4500);  // the clock reads 0
    // Both frames fall within the same second, so there may be just one tick.
    s.Frames(2);
    EXPECT_FALSE(lobby->startControl->IsVisible());
    EXPECT_TRUE(lobby->countdownUIComponent->IsVisible());
    EXPECT_EQ(lobby->countdownLabel->GetText(), "5");
    EXPECT_TRUE(lobby->tickA) << "the first second ticked once";
}

TEST(HUDTaskCompletion, FillMovesOverTwoTenthsOfASecond) {
    GameScreen s;
    for (uint8_t id = 1; id <= 8; ++id) s.match->AddPlayer(id, "P" + std::to_string(id), id == 1);
    s.Runner().settings.turncloakCount = 2;
    s.Runner().settings.taskProgressType = TaskProgressType::RealTime;
    // The first field ends up as the bar's maximum and the second as its fill, as the material
    // values at the end show. This first reading is taken over at once, without a movement from 0.
    s.Runner().networkObject.SetInitialFields({24, 4});
    s.State(GameState::InGame);
    s.Frames(1);
    auto* bar = s.Find<HUDStateInGameWidget>()->taskBarProgress.Get();
    EXPECT_FLOAT_EQ(bar->currentValue, 4.0f);
    s.Runner().networkObject.SetInitialFields({24, 6});
    // This short step lets the bar see the new value before the longer one is measured. After
    // about half of the 0.2 s it should be near 5, half way from 4 to 6, and the limits of 4.5 and
    // 5.5 leave room for how the short step is counted.
    s.e.Step(0.01f);
    s.e.Step(0.1f);
    EXPECT_GT(bar->currentValue, 4.5f);
    EXPECT_LT(bar->currentValue, 5.5f) << "half way after 0.1 s";
    // Another 0.2 s goes past the end of the movement, so the fill must rest exactly on 6 and not
    // run beyond it.
    s.e.StepFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(bar->currentValue, 6.0f);
    // The material is what gets drawn, so it must hold the same fill as currentValue.
    EXPECT_FLOAT_EQ(bar->progressBar->Material()->GetFloat("_Current"), 6.0f);
    EXPECT_FLOAT_EQ(bar->progressBar->Material()->GetFloat("_MaxValue"), 24.0f);
}

}  // namespace
