/*
 * Runs the tutorials and their highlight inside a full game screen and checks which tutorial
 * appears, how its steps advance and what is stored when it ends. Player builds a two-player match
 * on a preferences file chosen by the test, so two Players made one after the other on the same
 * file stand for one device before and after a restart. The tests push events or state changes in
 * and then let frames pass until the tutorial reacts, because showing and hiding can take time.
 * The highlight tests take the highlight from the running step and compare its pulse, place and
 * draw depth with values worked out here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/StorageManager.h"
#include "core/localization/LocalizationService.h"
#include "hud/CinematicWidget.h"
#include "hud/HintHighlight.h"
#include "hud/MeetingReportCinematicWidget.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "hud/HintStepCompleteTasks.h"
#include "hud/InGameHints.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "ui/CosmeticRoomOpenedEvent.h"
#include "hud/MinimapOpenEvent.h"
#include "match/GameRunnerEvents.h"
#include "tasks/TaskOpenEvent.h"
#include "tests/hud/HudScreens.h"

namespace {

// The process id keeps parallel test processes off each other's files. Calling it again with the
// same name gives the same path, wiped, so it must not be called while a Player still uses that
// store. Removing a file that does not exist is not an error.
std::string FreshStore(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("hints-" + name + "-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + ".key");
    return path.string();
}

engine::EngineConfig At(const std::string& db) {
    engine::EngineConfig c;
    c.preferencesPath = db;
    return c;
}

// The order of set-up matters to the tests: role, leadership and settings are all in place before
// the state is set, so a tutorial chosen on entering the state sees the final values.
struct Player : hudtest::GameScreen {
    Player(const std::string& db, GameMode mode, GamePlayerRole role, GameState state, bool leader = false,
           bool revealTasks = true)
        : GameScreen(At(db)) {
        GamePlayer* me = match->AddPlayer(1, "Ann", true);
        me->role = role;
        me->isLeader = leader;
        match->AddPlayer(2, "Bob");
        // Works on a copy and hands it over through OnConfigUpdated, so the change arrives as a
        // settings update and the fields not named here keep their values.
        GameRunnerSettings s = Runner().settings;
        s.mode = mode;
        s.shouldRevealTasks = revealTasks;
        Runner().OnConfigUpdated(s);
        State(state);
    }
    // Returns the first visible tutorial, or null when none shows, which is how the tests assert
    // that nothing appeared. The pointer belongs to the engine and is good only while this Player
    // lives.
    HintSystem* Running() {
        for (HintSystem* h : e.FindObjectsOfType<HintSystem>(true))
            if (h->IsVisible()) return h;
        return nullptr;
    }
    // Seconds of frames, or until the condition holds.
    bool WaitFor(const std::function<bool()>& done, float seconds = 30) {
        // Time is counted in frames, 60 to the second: the default 30 seconds is at most 1800
        // frames. The condition is tested before each frame, so one that already holds costs no
        // frames, and once more at the end, so it must have no side effects.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }
    // Gives an empty string when there is no current step. A step that exists must have a child
    // named Text with a text component, since neither lookup is checked.
    std::string StepText(HintSystem& h) {
        HintStep* step = h.GetCurrentStep();
        return step ? step->GetTransform().Find("Text")->GetGameObject().GetComponent<ui::Text>()->GetText() : "";
    }
};

// Follows each tutorial to its end, then starts again on the same store to see that the stored key
// keeps it away.
TEST(Tutorials, EachRoleGetsItsStepsInOrderOnceOnTheDevice) {
    struct Case {
        std::string name;
        GameMode mode;
        GamePlayerRole role;
        GameState state;
        bool leader;
        std::string key;
        std::vector<std::string> steps;  // the step class shown, in order
        // Run once at every step of the case, so the same action has to suit all of them. An empty
        // action leaves the step to finish by itself within the wait.
        std::function<void()> act;       // what the player does at each step
    };
    const auto openMap = [] { RaiseEvent(MinimapOpenEvent{}); };
    const std::vector<Case> cases = {
        {"LobbyHints",
         GameMode::Core,
         GamePlayerRole::None,
         GameState::Lobby,
         false,
         "seenHintsLobby",
         {"WaitLeader", "Cosmetics"},
         [] {
             RaiseEvent(CosmeticRoomOpenedEvent{});
             RaiseEvent(CosmeticRoomClosedEvent{});
         }},
        {"CrewMemberHints",
         GameMode::Core,
         GamePlayerRole::Crewmate,
         GameState::InGame,
         false,
         "seenHintsCrewMember",
         {"CompleteTasks"},
         [] { RaiseEvent(TaskOpenEvent{}); }},
        {"TurncloakHints",
         GameMode::Core,
         GamePlayerRole::Turncloak,
         GameState::InGame,
         false,
         "seenHintsTurncloak",
         {"KillCrewMembers", "SabotageCrew"},
         openMap},
        {"HideAndSeekCrewMemberHints",
         GameMode::HideAndSeek,
         GamePlayerRole::Crewmate,
         GameState::InGame,
         false,
         "seenHintsCrewMemberHideAndSeekRevealedTasks",
         {"CompleteTasks"},
         openMap},
        {"HideAndSeekTurncloakHints",
         GameMode::HideAndSeek,
         GamePlayerRole::Turncloak,
         GameState::InGame,
         false,
         "seenHintsTurncloakHideAndSeek",
         {"CatchCrew"},
         [] {}},
    };
    for (const auto& c : cases) {
        const std::string db = FreshStore(c.name);
        {
            // This Player lives in its own block so that it is gone before the second one opens
            // the same store.
            Player p(db, c.mode, c.role, c.state, c.leader);
            ASSERT_TRUE(p.WaitFor([&] { return p.Running() != nullptr; })) << c.name;
            HintSystem* h = p.Running();
            EXPECT_EQ(h->GetGameObject().Name(), c.name);
            for (size_t i = 0; i < c.steps.size(); ++i) {
                // The index starts at 0 and moves on some frames after the action, hence the wait.
                // For TurncloakHints, index 0 must be KillCrewMembers; after the map event the
                // loop waits for index 1, SabotageCrew.
                ASSERT_TRUE(p.WaitFor([&] { return h->GetCurrentStepIndex() == static_cast<int>(i); })) << c.name << i;
                EXPECT_EQ(h->GetCurrentStep()->GetGameObject().Name(), c.steps[i]) << c.name;
                EXPECT_TRUE(h->GetCurrentStep()->IsVisible());
                if (i == 0) {
                    std::string error;
                    EXPECT_TRUE(p.Shot("hint_" + c.name + ".png", &error)) << error;
                }
                c.act();
            }
            ASSERT_TRUE(p.WaitFor([&] { return !h->IsVisible(); })) << c.name << " ends after its last step";
            EXPECT_TRUE(StorageManager::Instance()->Has(c.key)) << c.name;
        }
        // Reuses db instead of calling FreshStore, which would erase the key this check depends
        // on.
        Player again(db, c.mode, c.role, c.state, c.leader);
        // An absence gives nothing to wait for, so a fixed 180 frames, three seconds, must pass
        // before looking.
        again.Frames(180);
        EXPECT_EQ(again.Running(), nullptr) << c.name << " is not shown again after a restart";
    }
}

TEST(Tutorials, ALeaderAndOtherModesGetNone) {
    struct Case {
        GameMode mode;
        GameState state;
        bool leader;
    };
    for (const Case& c : std::vector<Case>{{GameMode::Core, GameState::Lobby, true},
                                           {GameMode::Hangout, GameState::Lobby, false},
                                           {GameMode::Fishing, GameState::InGame, false},
                                           {GameMode::Hangout, GameState::InGame, false}}) {
        // The store is wiped for every case, so a key left from an earlier run cannot be the
        // reason that no tutorial shows.
        Player p(FreshStore("none"), c.mode, GamePlayerRole::Crewmate, c.state, c.leader);
        p.Frames(150);
        EXPECT_EQ(p.Running(), nullptr) << static_cast<int>(c.mode) << c.leader;
    }
}

TEST(Tutorials, AMeetingEndsAPlayTutorialWithoutMarkingItSeen) {
    const std::string db = FreshStore("meeting");
    Player p(db, GameMode::Core, GamePlayerRole::Turncloak, GameState::InGame);
    ASSERT_TRUE(p.WaitFor([&] { return p.Running() != nullptr; }));
    HintSystem* h = p.Running();
    p.State(GameState::MeetingEmergency);
    ASSERT_TRUE(p.WaitFor([&] { return !h->IsVisible(); }));
    // An interrupted tutorial must leave no key, or the player would never see the rest of it.
    EXPECT_FALSE(StorageManager::Instance()->Has("seenHintsTurncloak"));
    p.State(GameState::InGame);
    // Waits on the same object as before the meeting: it is shown again, and from its first step.
    ASSERT_TRUE(p.WaitFor([&] { return h->IsVisible(); })) << "starts again when play resumes";
    EXPECT_EQ(h->GetCurrentStepIndex(), 0);
}

TEST(Tutorials, HiddenTasksInHideAndSeekWaitFiveSecondsAndKeepTheirOwnKey) {
    const std::string db = FreshStore("hidden");
    {
        Player p(db, GameMode::HideAndSeek, GamePlayerRole::Crewmate, GameState::InGame, false, false);
        ASSERT_TRUE(p.WaitFor([&] { return p.Running() != nullptr; }));
        HintSystem* h = p.Running();
        EXPECT_EQ(p.StepText(*h), TranslateOrKey("hide_and_seek_crewmate_hiden_tasks_tutorial"));
        RaiseEvent(MinimapOpenEvent{});
        // Four seconds of frames must leave the hint up although the map was opened. The next wait
        // allows five more, so the hint has to go between about four and nine seconds after this
        // point.
        p.Frames(60 * 4);
        EXPECT_TRUE(h->IsVisible()) << "the map does not complete it";
        ASSERT_TRUE(p.WaitFor([&] { return !h->IsVisible(); }, 5));
        EXPECT_TRUE(StorageManager::Instance()->Has("seenHintsCrewMemberHideAndSeekHidenTasks"));
        EXPECT_FALSE(StorageManager::Instance()->Has("seenHintsCrewMemberHideAndSeekRevealedTasks"));
    }
    // Same store, now holding the key of the hidden variant. The tutorial can only appear here if
    // the two variants are remembered separately.
    Player revealed(db, GameMode::HideAndSeek, GamePlayerRole::Crewmate, GameState::InGame, false, true);
    EXPECT_TRUE(revealed.WaitFor([&] { return revealed.Running() != nullptr; })) << "the revealed variant is new";
}

TEST(HintHighlight, PulsesBetweenItsMinimumAndOneAndFadesAsItGrows) {
    struct Case {
        float minRatio, t, r;
    };
    constexpr float kPi = 3.14159265f;
    // The rows fit min + (1 - min) * cos²(t), which repeats every pi. With a minimum of 0.5 at
    // pi/4, cos² is 0.5 and the result is 0.5 + 0.5 * 0.5 = 0.75; at pi/2 only the minimum is
    // left.
    for (const Case& c : std::vector<Case>{{0.5f, 0, 1.0f},
                                           {0.5f, kPi / 2, 0.5f},
                                           {0.5f, kPi / 4, 0.75f},
                                           {0.5f, kPi, 1.0f},
                                           {0.2f, kPi / 2, 0.2f},
                                           {0.2f, 0, 1.0f}})
        EXPECT_NEAR(HintHighlight::PulseAt(c.minRatio, c.t), c.r, 1e-4f) << c.minRatio << " at " << c.t;

    const std::string db = FreshStore("pulse");
    Player p(db, GameMode::Core, GamePlayerRole::Crewmate, GameState::InGame);
    ASSERT_TRUE(p.WaitFor([&] { return p.Running() != nullptr; }));
    HintHighlight* h = p.Running()->GetCurrentStep()->highlight.Get();
    ASSERT_NE(h, nullptr) << "the tasks step marks the map button";
    // Wherever the pulse is, scale and colour agree with it.
    for (int i = 0; i < 4; ++i) {
        // Seven frames between samples, a little over a tenth of a second, make the four checks
        // land on different points of the pulse.
        p.Frames(7);
        const float r = HintHighlight::PulseAt(h->minScalingRatio, engine::Time::Current().GameTime());
        EXPECT_NEAR(h->GetTransform().LocalScale().x, h->targetScale.x * r, 1e-3f);
        // The opacity factor runs against the size: at r = 0.5 it is 1, at 0.75 it is 0.75 and at
        // full size it is 0.5. The clamp matters for ratios under 0.5, where 1.5 - r would pass 1.
        const float k = std::clamp(1.5f - r, 0.0f, 1.0f);
        EXPECT_NEAR(h->mainImage->GetColor().a, h->initialColor.a * k, 1e-3f);
    }
}

TEST(HintHighlight, SitsOnItsTargetAndFollowsItWhenItMoves) {
    const std::string db = FreshStore("follow");
    Player p(db, GameMode::Core, GamePlayerRole::Crewmate, GameState::InGame);
    ASSERT_TRUE(p.WaitFor([&] { return p.Running() != nullptr; }));
    HintStep* step = p.Running()->GetCurrentStep();
    ASSERT_NE(step->highlight.Get(), nullptr);
    engine::GameObject* target = step->highlightTarget.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Name(), "MinimapButton");
    // Averages the four world corners, a quarter of each, which gives the middle of the rect
    // wherever its pivot lies.
    const auto centre = [](engine::GameObject& g) {
        engine::Vector3 c{};
        for (const auto& corner : g.GetComponent<ui::RectTransform>()->GetWorldCorners()) c = c + corner * 0.25f;
        return c;
    };
    // Compares x and y only, to within half a unit; depth along z is ignored.
    const auto near = [](engine::Vector3 a, engine::Vector3 b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
    };
    EXPECT_TRUE(near(step->highlight->GetTransform().Position(), centre(*target)));
    std::string error;
    EXPECT_TRUE(p.Shot("hint_highlight_map_button.png", &error)) << error;
    auto* rt = target->GetComponent<ui::RectTransform>();
    // Moves the button after the highlight was placed, so a highlight positioned only once would
    // be left behind.
    rt->SetAnchoredPosition(rt->AnchoredPosition() + engine::Vector2{-300, -200});
    p.Frames(1);
    EXPECT_TRUE(near(step->highlight->GetTransform().Position(), centre(*target))) << "re-placed on the next frame";
}

TEST(HintHighlight, IsDrawnUnderTheCinematicsAndThePopups) {
    const std::string db = FreshStore("layers");
    Player p(db, GameMode::Core, GamePlayerRole::Crewmate, GameState::InGame);
    ASSERT_TRUE(p.WaitFor([&] { return p.Running() != nullptr; }));
    HintHighlight* h = p.Running()->GetCurrentStep()->highlight.Get();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->mainImage.Get(), nullptr);
    // The depths compared below are read from graphics gathered by this one root canvas, so they
    // share a single order.
    ui::Canvas* root = h->mainImage->GetCanvas()->RootCanvas();
    ASSERT_NE(root, nullptr);
    // Every cinematic of the HUD, shown one at a time, covers the highlight.
    auto cinematics = p.e.FindObjectsOfType<CinematicWidget>(true);
    ASSERT_FALSE(cinematics.empty());
    for (CinematicWidget* c : cinematics) {
        SCOPED_TRACE(c->GetGameObject().Name());
        // Long enough that the cinematic does not run out during the frames and the screenshot
        // below.
        c->duration = 30;
        c->Show(true);
        p.Frames(2);
        root->CollectGraphics();
        // The start value doubles as a marker: if it is still there after the loop, the cinematic
        // had no active graphic and the comparison would prove nothing.
        int lowest = INT32_MAX;
        for (ui::Graphic* g : c->GetGameObject().GetComponentsInChildren<ui::Graphic>())
            if (g->GetGameObject().ActiveInHierarchy()) lowest = std::min(lowest, g->Depth());
        ASSERT_NE(lowest, INT32_MAX);
        // A lower depth is drawn earlier. Being below the cinematic's lowest graphic puts the
        // highlight under all of its active ones: a highlight at 40 passes against a lowest of 41
        // and fails against 40.
        EXPECT_LT(h->mainImage->Depth(), lowest);
        if (dynamic_cast<MeetingReportCinematicWidget*>(c)) {
            std::string error;
            EXPECT_TRUE(p.Shot("hint_highlight_under_cinematic.png", &error)) << error;
        }
        // Hidden before the next one is shown, so each cinematic is measured by itself.
        c->Hide(true);
        p.Frames(1);
    }
    // The popups' layer comes after the HUD, so it lies over the highlight too.
    engine::Transform* hud = root->GetTransform().Find("HUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(h->GetTransform().IsChildOf(hud)) << "the highlight stays in the HUD's layer";
}

}  // namespace

#include "core/TransformExtensions.h"
#include "ui/Layout.h"
#include "hud/HintStepCosmetics.h"
#include "ui/CosmeticRoomClosedEvent.h"
#include "ui/CosmeticRoomOpenedEvent.h"

namespace {

TEST(HintStepCosmetics, HidesWhileTheRoomIsOpenAndIsDoneWhenItClosesAgain) {
    // The local player is a leader, who gets no lobby tutorial, so the step made here is the one
    // under test and no running tutorial competes for the events.
    Player p(FreshStore("cosmetics"), GameMode::Core, GamePlayerRole::None, GameState::Lobby, true);
    // Placed where the tutorials are: in their layer of the HUD.
    engine::Transform* tutorials = p.e.FindObjectOfType<HintSystem>(true)->GetTransform().Parent();
    engine::Transform* hud = tutorials->Parent();
    auto* rt = layout::Place(*tutorials, "CosmeticsStep", {0.5f, 0}, {0, 300}, {600, 150});
    auto* step = layout::Grouped<HintStepCosmetics>(rt);
    step->highlightTarget = &TransformExtensions::FindRecursive(hud, "MinimapButton")->GetGameObject();
    step->Init();
    RaiseEvent(CosmeticRoomClosedEvent{});
    EXPECT_FALSE(step->IsCompleted()) << "a close without an open does not count";
    step->Show(true);
    // From here the step has to see an open and then a close. The checks right after each event
    // run no frame in between, so the step must react while the event is being raised.
    step->WaitForCompletion();
    EXPECT_EQ(step->groupComponent->alpha, 1.0f);
    ASSERT_NE(step->highlight.Get(), nullptr);
    RaiseEvent(CosmeticRoomOpenedEvent{});
    EXPECT_EQ(step->groupComponent->alpha, 0.0f) << "the bubble hides while the room is open";
    EXPECT_FALSE(step->IsCompleted());
    // The highlight follows its target every frame.
    auto* target = step->highlightTarget->GetComponent<ui::RectTransform>();
    // Done while the bubble is hidden, which shows that following the target does not depend on
    // the bubble being visible.
    target->SetAnchoredPosition(target->AnchoredPosition() + engine::Vector2{-100, -50});
    p.Frames(1);
    engine::Vector3 centre{};
    for (const auto& c : target->GetWorldCorners()) centre = centre + c * 0.25f;
    EXPECT_NEAR(step->highlight->GetTransform().Position().x, centre.x, 0.5f);
    RaiseEvent(CosmeticRoomClosedEvent{});
    EXPECT_TRUE(step->IsCompleted());
}

}  // namespace
