/*
 * Checks the contract between a task widget and its surroundings: what showing, hiding, completing
 * and destroying it do to input state, events, sounds and reports. Probe subclasses count the
 * calls the base class makes on them, while the bench opens them and counts the completions,
 * closes, holds and releases that come back. Events sent through the shared EventManager stand for
 * the causes that close a widget from outside. Each test builds its own bench, and some build one
 * per case, so the counts start from zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GamePlayerEvents.h"
#include "platform/engine/Log.h"
#include "tasks/LocalTaskSabotageWidget.h"
#include "tasks/TaskOpenEvent.h"
#include "tasks/TaskPanel.h"
#include "tests/support/TaskBench.h"
#include "ui/PopupEvents.h"

namespace {

// The name doubles as the end of the template path, so registration and Open have to use the same
// constant.
constexpr const char* kGame = "ContractProbeTaskWidget";
constexpr const char* kRepair = "ContractProbeSabotageWidget";
constexpr const char* kEnter = "Sounds/SFX/SFX_EnterMinigame";
constexpr const char* kExit = "Sounds/SFX/SFX_ExitMinigame";
constexpr const char* kStepDone = "Sounds/SFX/SFX_MinigameStepDone";

// Records what the contract calls on it.
template <class Base>
class Probe : public Base {
public:
    int setups = 0, opens = 0, closes = 0;
    // Gets an entry just for openings that have a state, so it can be shorter than opens.
    std::vector<GameTaskActionStatus> statusAtOpen;

protected:
    // Replaces the base set-up without calling it, unlike the two overrides below, which run the
    // base step before they count.
    void OnSetup() override { ++setups; }
    void OnOpen() override {
        Base::OnOpen();
        ++opens;
        // The this-> is required: state comes from a base that depends on the template parameter,
        // and a bare name would not be looked up there. An opening without data has no state to
        // read.
        if (this->state) statusAtOpen.push_back(this->state->status);
    }
    void OnClose() override {
        Base::OnClose();
        ++closes;
    }
};
using GameProbe = Probe<LocalTaskWidget>;
using RepairProbe = Probe<LocalTaskSabotageWidget>;

void RegisterProbes(engine::Engine& e) {
    e.RegisterTemplate(std::string("Prefabs/Tasks/") + kGame, [](engine::GameObject& root) {
        taskpanel::MakeRoot(root);
        root.AddComponent<GameProbe>();
    });
    e.RegisterTemplate(std::string("Prefabs/Tasks/") + kRepair, [](engine::GameObject& root) {
        taskpanel::MakeRoot(root);
        // Starting from true makes the later check meaningful, since a value of false can then
        // only come from the opening.
        root.AddComponent<RepairProbe>()->autoHideOnCompleted = true;  // an opening turns it off
    });
}

struct Opens {
    int count = 0;
    void On(const TaskOpenEvent&) { ++count; }
};

// Each comparison adds 0 or 1, so this counts exact matches of the whole path.
int Count(const std::vector<std::string>& v, const std::string& x) {
    int n = 0;
    for (const auto& s : v) n += s == x;
    return n;
}

TEST(LocalTaskWidget, ShowAndHideRunTheirStepsEveryTime) {
    taskbench::TaskBench bench(RegisterProbes);
    Opens opens;
    // The bus calls into this local object, so it has to be removed again before the test ends;
    // that is the last line of the test.
    EventManager::Instance()->AddListener(&opens, &Opens::On);
    auto* w = bench.Open<GameProbe>(kGame);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->setups, 1);
    EXPECT_FLOAT_EQ(w->delayToHide, 0.7f);
    EXPECT_TRUE(w->autoHideOnCompleted);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_TRUE(InputService::Instance()->isTaskOpen);
    EXPECT_EQ(opens.count, 1);
    // The first opening still sees the status from before the step was started.
    EXPECT_EQ(w->statusAtOpen, std::vector<GameTaskActionStatus>{GameTaskActionStatus::Pending});

    w->Show(false);  // already visible: the steps after the base show run again
    EXPECT_EQ(opens.count, 2);
    // One sound from the opening and one from the repeated Show: being visible already doesn't
    // suppress them.
    EXPECT_EQ(Count(bench.SoundsPlayed(), kEnter), 2);

    w->Hide(false);
    bench.Step();
    EXPECT_FALSE(w->IsVisible());
    EXPECT_FALSE(w->GetGameObject().ActiveSelf());
    EXPECT_FALSE(InputService::Instance()->isTaskOpen);
    EXPECT_EQ(bench.closed, 1);
    EXPECT_EQ(w->closes, 1);
    EXPECT_EQ(Count(bench.SoundsPlayed(), kExit), 1);

    w->Show(false);
    EXPECT_EQ(w->statusAtOpen.back(), GameTaskActionStatus::InProgress) << "later openings read InProgress";
    EXPECT_EQ(w->setups, 1) << "set-up runs once per widget object";
    EventManager::Instance()->RemoveListener(&opens, &Opens::On);
}

TEST(LocalTaskWidget, CompletionReportsAndClosesAfterItsDelay) {
    struct Case {
        const char* name;
        float delay;
        bool autoHide;
        bool hiddenInTheCall;
        bool hiddenAfter;  // 0.75 s later
    };
    // The third flag tells whether the widget is gone as soon as CompletedTask returns, which just
    // the zero delay gives. With self-closing off it stays open even after the delay has passed.
    const Case cases[] = {
        {"default delay", 0.7f, true, false, true},
        {"no delay", 0.0f, true, true, true},
        {"self-closing off", 0.7f, false, false, false},
    };
    for (const auto& c : cases) {
        // A new bench for each case keeps completed and closed from adding up across the table.
        taskbench::TaskBench bench(RegisterProbes);
        auto* w = bench.Open<GameProbe>(kGame);
        // Both settings are changed after the opening and before the completion, which is when
        // they count.
        w->delayToHide = c.delay;
        w->autoHideOnCompleted = c.autoHide;
        w->CompletedTask();
        EXPECT_EQ(bench.completed, 1) << c.name;
        EXPECT_EQ(!w->IsVisible(), c.hiddenInTheCall) << c.name;
        if (!c.hiddenInTheCall) {
            // 0.65 s is just short of the 0.7 s delay, and the 0.1 s below brings the total to
            // 0.75 s, just past it.
            bench.StepFor(0.65f);
            EXPECT_TRUE(w->IsVisible()) << c.name << ": still open before the delay";
        }
        bench.StepFor(0.1f);
        EXPECT_EQ(!w->IsVisible(), c.hiddenAfter) << c.name;
        EXPECT_EQ(bench.closed, c.hiddenAfter ? 1 : 0) << c.name;
    }
}

TEST(LocalTaskWidget, PendingCloseIsCancelledByBackAndNotDoubledByASecondCompletion) {
    {
        taskbench::TaskBench bench(RegisterProbes);
        auto* w = bench.Open<GameProbe>(kGame);
        w->CompletedTask();
        // Stops 0.3 s into the 0.7 s delay, so the close is still waiting when the back event
        // arrives.
        bench.StepFor(0.3f);
        EventManager::Instance()->Trigger(InputBackEvent{});
        EXPECT_FALSE(w->IsVisible()) << "hidden at the key press";
        w->Show(false);
        // Runs to 1.3 s after the completion, well past the moment the old close was due. Had it
        // survived, it would have hidden the reopened widget and raised closed to 2.
        bench.StepFor(1.0f);
        EXPECT_TRUE(w->IsVisible()) << "the old delayed close does nothing";
        EXPECT_EQ(bench.closed, 1);
    }
    {
        taskbench::TaskBench bench(RegisterProbes);
        auto* w = bench.Open<GameProbe>(kGame);
        w->CompletedTask();
        bench.StepFor(0.2f);
        // Comes 0.2 s after the first, so closes could fall due at 0.7 s and 0.9 s; the 1.5 s
        // below covers both.
        w->CompletedTask();
        EXPECT_EQ(bench.completed, 2) << "each completion reports";
        bench.StepFor(1.5f);
        EXPECT_FALSE(w->IsVisible());
        EXPECT_EQ(bench.closed, 1) << "one close";
    }
}

TEST(LocalTaskWidget, CompletionWithoutDataOnlyWarnsAndStillCloses) {
    taskbench::TaskBench bench(RegisterProbes);
    engine::LogCapture log;
    // The false opens the widget without task data, so the completion has nothing to report to,
    // while the delayed close runs as usual.
    auto* w = bench.Open<GameProbe>(kGame, false);
    w->CompletedTask();
    EXPECT_EQ(bench.completed, 0);
    EXPECT_TRUE(log.Contains("Completed task but no data was assigned, ignoring result..."));
    bench.StepFor(0.75f);
    EXPECT_FALSE(w->IsVisible());
}

TEST(LocalTaskWidget, EveryClosingCauseHidesItOnce) {
    struct Case {
        const char* name;
        std::function<void()> cause;
        bool closes;
    };
    // Returns the cause for later use, so type and victim are captured by value; references to the
    // parameters would be dead by the time it runs.
    auto murder = [](GameMurderType type, uint8_t victim) {
        return [type, victim] {
            GamePlayerMurderedEvent e;
            e.killType = type;
            e.targetId = victim;
            EventManager::Instance()->Trigger(e);
        };
    };
    // Of the three murders, all with victim 7, just the abduction closes the widget.
    const std::vector<Case> cases = {
        {"back", [] { EventManager::Instance()->Trigger(InputBackEvent{}); }, true},
        {"hide all popups", [] { EventManager::Instance()->Trigger(GameHideAllPopupsEvent{}); }, true},
        {"abduction of another player", murder(GameMurderType::AlienAbduction, 7), true},
        {"player murder", murder(GameMurderType::Player, 7), false},
        {"monster murder", murder(GameMurderType::Monster, 7), false},
    };
    for (const auto& c : cases) {
        taskbench::TaskBench bench(RegisterProbes);
        auto* w = bench.Open<GameProbe>(kGame);
        c.cause();
        c.cause();  // a second time: hidden widgets ignore the events
        bench.Step();
        EXPECT_EQ(!w->IsVisible(), c.closes) << c.name;
        EXPECT_EQ(bench.closed, c.closes ? 1 : 0) << c.name;
    }
}

TEST(LocalTaskWidget, DestructionRemovesItsListenersEvenWithoutTheBus) {
    taskbench::TaskBench bench(RegisterProbes);
    auto* w = bench.Open<GameProbe>(kGame);
    // The step after this lets the destruction take effect before the event is sent.
    engine::Destroy(&w->GetGameObject());
    bench.Step();
    EventManager::Instance()->Trigger(InputBackEvent{});  // no call into the destroyed widget
    bench.Step();

    auto* again = bench.Open<GameProbe>(kGame);
    // Reverses the order: the bus goes first, and the widget then has to take itself down without
    // it.
    engine::Destroy(&EventManager::Instance()->GetGameObject());
    bench.Step();
    engine::Destroy(&again->GetGameObject());
    bench.Step();
    // There is no value to compare; getting here without a crash is the result.
    SUCCEED();
}

TEST(LocalTaskSabotageWidget, ReportsHeldAndReleasedAndNeverClosesItself) {
    taskbench::TaskBench bench(RegisterProbes);
    engine::LogCapture log;
    // Binds the widget to slot 2, which it reports as its CompletionId until its first close.
    auto* w = bench.OpenRepair<RepairProbe>(kRepair, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->autoHideOnCompleted) << "every opening turns self-closing off";
    EXPECT_EQ(w->CompletionId(), 2);
    w->CompletedTask();
    EXPECT_TRUE(log.Contains("Sabotage tasks have no completion, call TriggerHeld and TriggerReleased instead..."));
    // Longer than the default 0.7 s delay, so a close started by the call above would have shown.
    bench.StepFor(1.0f);
    EXPECT_TRUE(w->IsVisible());

    w->TriggerHeld();
    w->TriggerHeld();
    EXPECT_EQ(bench.held, 2) << "each call reports";
    EXPECT_EQ(Count(bench.SoundsPlayed(), kStepDone), 2);
    EXPECT_EQ(bench.haptics->played,
              (std::vector<haptics::HapticType>{haptics::HapticType::Success, haptics::HapticType::Success}));
    w->TriggerReleased();
    EXPECT_EQ(bench.released, 1);

    // TriggerReleased made it 1 and the close adds another, even though nothing was held again in
    // between. It also resets the slot to 0, so a plain Show and Hide afterwards reports nothing.
    w->Hide(false);
    EXPECT_EQ(bench.released, 2) << "the first close releases the bound repair";
    EXPECT_EQ(w->CompletionId(), 0);
    w->Show(false);
    w->Hide(false);
    EXPECT_EQ(bench.released, 2) << "a reopened widget is no longer bound";
}

}  // namespace
