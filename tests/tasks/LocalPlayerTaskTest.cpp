/*
 * Checks how a player's task binds its steps to map triggers, opens a widget for a step and counts
 * completions. The fixture feeds the data service two action records, puts three triggers into a
 * map and sets the game state to InGame. Control then runs from a trigger to the step, to its
 * widget and back, and the tests read the result from the step statuses, the triggers and the
 * bench's haptics. A task has to be hooked to the map before its triggers respond, and the records
 * have to be in the data service before that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputService.h"
#include "match/GameMap.h"
#include "match/GameRunner.h"
#include "platform/engine/Log.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/TaskPanel.h"
#include "tests/support/TaskBench.h"
#include "world/InteractableActor.h"
#include "world/LocalMapScene.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

using S = GameTaskActionStatus;
constexpr const char* kWidget = "StepProbeTaskWidget";

// Remembers the step status it saw at each opening.
class StepProbe : public LocalTaskWidget {
public:
    // One entry is added per opening, so its size also tells how often the widget really opened.
    std::vector<S> seen;

protected:
    // Runs the base opening first, then notes the status. An opening without state is recorded as
    // Disabled, so the list still grows by one.
    void OnOpen() override {
        LocalTaskWidget::OnOpen();
        seen.push_back(state ? state->status : S::Disabled);
    }
};

struct TaskFixture : ::testing::Test {
    // The template path ends in kWidget, the same name record 5 carries as its internalName; that
    // match is what lets a step with action 5 get a StepProbe.
    taskbench::TaskBench bench{[](engine::Engine& e) {
        e.RegisterTemplate(std::string("Prefabs/Tasks/") + kWidget, [](engine::GameObject& root) {
            taskpanel::MakeRoot(root);
            root.AddComponent<StepProbe>();
        });
    }};
    // Refers into bench, so it has to be declared after it: members are initialized in declaration
    // order.
    engine::Engine& e = bench.e;
    std::shared_ptr<DataTaskAction> probe;
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    InteractableActor* actor = nullptr;
    std::vector<LocalMapTaskTrigger*> triggers;

    void SetUp() override {
        GameDataDocument doc;
        probe = std::make_shared<DataTaskAction>();
        probe->id = 5;
        probe->internalName = kWidget;
        probe->hasGlobalWaitTime = true;
        probe->globalWaitTime = 30;
        auto missing = std::make_shared<DataTaskAction>();
        // Record 6 exists but names a widget for which no template is registered, so its step
        // binds normally and fails when it is opened.
        missing->id = 6;
        missing->internalName = "NoSuchTaskWidget";
        doc.taskActions = {probe, missing};
        DataService::Instance()->TakeIn(doc);
        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        LocalMapScene::Install(e);
        map = e.CreateObject("Map")->AddComponent<GameMap>();
        bench.Step();
        runner->NetworkStart();
        runner->localMap = engine::Ref<GameMap>(map);
        // Steps open in this state; the opening test switches to Lobby to see a use refused.
        runner->data.currentState = GameState::InGame;
        actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
        // Ids run from Trigger1 to Trigger3 while the vector counts from 0, so triggers[0] is
        // Trigger1.
        for (int i = 1; i <= 3; ++i) {
            auto* t = e.CreateObject("Console")->AddComponent<LocalMapTaskTrigger>();
            t->id = "Trigger" + std::to_string(i);
            map->taskTriggers[t->id] = engine::Ref<LocalMapTaskTrigger>(t);
            triggers.push_back(t);
        }
    }

    // Builds task 9 with one step per action id, numbered from 1 and attached to the trigger of
    // the same number. For example {5, 77, 5} gives steps 1, 2 and 3 on Trigger1, Trigger2 and
    // Trigger3, the middle one with an action that has no record.
    static std::shared_ptr<const DataTask> Task(bool ordered, std::vector<int32_t> actionIds) {
        auto t = std::make_shared<DataTask>();
        t->id = 9;
        t->forceSpecificOrder = ordered;
        int32_t n = 0;
        for (int32_t a : actionIds) {
            DataTaskActionContext c;
            c.id = ++n;
            c.actionId = a;
            c.attachTo = "Trigger" + std::to_string(n);
            t->actions.push_back(c);
        }
        return t;
    }
    static std::vector<S> Statuses(const LocalPlayerTask& t) {
        std::vector<S> out;
        for (const auto& a : t.Actions()) out.push_back(a->Status());
        return out;
    }
    // Reads the triggers and not the steps, so it shows what the task did to the map. All three
    // are listed even when the task has fewer steps.
    std::vector<bool> Usable() const {
        std::vector<bool> out;
        for (auto* t : triggers) out.push_back(t->IsInteractable());
        return out;
    }
    // Calls the trigger's action directly with a 0-based index; no key press or distance is
    // involved.
    void Use(int trigger) { triggers[trigger]->OnTriggerAction(*actor); }
    // Gives null both when the step has no widget yet and when the widget is of another type.
    StepProbe* WidgetOf(const LocalPlayerTask& t, size_t step) {
        return dynamic_cast<StepProbe*>(t.Actions()[step]->Widget());
    }
    // Uses the trigger and completes the step's widget.
    void Complete(const LocalPlayerTask& t, size_t step) {
        // The step index serves as the trigger index too, which holds because Task() attaches
        // steps in trigger order. A failed assertion below leaves this helper but not the calling
        // test.
        Use(static_cast<int>(step));
        ASSERT_NE(WidgetOf(t, step), nullptr);
        WidgetOf(t, step)->CompletedTask();
    }
    int Haptics(haptics::HapticType type) const {
        int n = 0;
        for (auto h : bench.haptics->played) n += h == type;
        return n;
    }
};

TEST_F(TaskFixture, StepsStartByKindAndOrder) {
    struct Case {
        bool fake, ordered;
        std::vector<S> statuses;
        std::vector<bool> usable;
    };
    // Fake outranks order: both fake rows expect completed steps and unusable triggers. Without
    // it, an unordered task has all steps pending, an ordered one just the first.
    const Case cases[] = {
        {false, false, {S::Pending, S::Pending, S::Pending}, {true, true, true}},
        {false, true, {S::Pending, S::Disabled, S::Disabled}, {true, false, false}},
        {true, false, {S::Completed, S::Completed, S::Completed}, {false, false, false}},
        {true, true, {S::Completed, S::Completed, S::Completed}, {false, false, false}},
    };
    for (const Case& c : cases) {
        // Reads as 0, 1, 10 or 11 in a failure message: tens for fake, units for ordered.
        SCOPED_TRACE(c.fake * 10 + c.ordered);
        // A new task takes the same three triggers each round. The fake rounds expect them all
        // unusable although the real round before had the first one usable.
        LocalPlayerTask task(Task(c.ordered, {5, 5, 5}));
        task.InitAndHookToMap(c.fake);
        EXPECT_EQ(task.Id(), 9);
        EXPECT_EQ(Statuses(task), c.statuses);
        EXPECT_EQ(Usable(), c.usable);
        // Holds for the fake rounds as well: with no open step left, the current action is still
        // the first one.
        EXPECT_EQ(task.GetCurrentAction(), task.Actions()[0].get());
        if (c.fake)
            for (const auto& a : task.Actions())
                EXPECT_EQ(a->MapTaskTrigger(), nullptr) << "fake steps have no trigger";
    }
}

TEST_F(TaskFixture, EachStepOwnsACopyOfItsRecordAndAStepWithoutOneIsKept) {
    engine::LogCapture log;
    // Action 77 is in no record, so the middle step gets neither data nor trigger while its
    // neighbours bind as usual.
    LocalPlayerTask task(Task(false, {5, 77, 5}));
    task.InitAndHookToMap(false);
    ASSERT_EQ(task.Actions().size(), 3u) << "a step without a record is kept";
    EXPECT_TRUE(log.Contains("Unable to hook action to map because data is empty..."));
    EXPECT_EQ(task.Actions()[1]->Data(), nullptr);
    EXPECT_EQ(task.Actions()[1]->MapTaskTrigger(), nullptr);
    EXPECT_FALSE(task.Actions()[1]->State().hasGlobalWaitTime);
    EXPECT_TRUE(task.Actions()[0]->State().hasGlobalWaitTime);
    EXPECT_FLOAT_EQ(task.Actions()[0]->State().globalWaitTime, 30);
    EXPECT_NE(task.Actions()[0]->Data(), probe.get()) << "a copy";
    EXPECT_EQ(task.Actions()[2]->Data()->internalName, kWidget);

    Complete(task, 0);
    Complete(task, 2);
    int heard = 0;
    task.SubscribeCompleted([&](int32_t) { ++heard; });
    // Two of three steps count; nothing can open the middle one, as it has no trigger.
    EXPECT_EQ(task.GetCompletedActionsTotal(), 2);
    EXPECT_EQ(heard, 0) << "such a task can never complete";
}

TEST_F(TaskFixture, BindingErrorsLeaveTheStepWithoutTrigger) {
    // Task() returns a pointer to const, so the record is copied to make its steps editable. One
    // step then has no target and the other an id the map doesn't hold, and each case has its own
    // message.
    auto data = std::make_shared<DataTask>(*Task(false, {5, 5}));
    data->actions[0].attachTo = "";
    data->actions[1].attachTo = "Nowhere";
    engine::LogCapture log;
    LocalPlayerTask task(data);
    task.InitAndHookToMap(false);
    EXPECT_TRUE(log.Contains("Unable to hook action to map because `attachTo` is empty..."));
    EXPECT_TRUE(log.Contains("Unable to hook action to map because can't find trigger: Nowhere..."));
    for (const auto& a : task.Actions()) EXPECT_EQ(a->MapTaskTrigger(), nullptr);
}

TEST_F(TaskFixture, OrderedTaskUnlocksOneStepPerCompletionAndReportsOnce) {
    LocalPlayerTask task(Task(true, {5, 5, 5}));
    std::vector<int32_t> heard;
    task.SubscribeCompleted([&](int32_t id) { heard.push_back(id); });
    task.InitAndHookToMap(false);
    Complete(task, 0);
    // Completing step 1 frees step 2 alone; step 3 stays Disabled until step 2 is done.
    EXPECT_EQ(Statuses(task), (std::vector<S>{S::Completed, S::Pending, S::Disabled}));
    EXPECT_EQ(Usable(), (std::vector<bool>{false, true, false}));
    // A step that isn't the last gives a MediumImpact; the one that ends the task gives the
    // Success counted further down.
    EXPECT_EQ(Haptics(haptics::HapticType::MediumImpact), 1);
    Complete(task, 1);
    Complete(task, 2);
    EXPECT_EQ(heard, std::vector<int32_t>{9});
    EXPECT_EQ(Haptics(haptics::HapticType::Success), 1);
    WidgetOf(task, 2)->CompletedTask();  // a second report of the same widget
    EXPECT_EQ(heard.size(), 1u) << "a step completes once";
    EXPECT_FALSE(task.IsCompleted()) << "the server's flag";
}

TEST_F(TaskFixture, UnorderedTaskReportsAfterItsLastStepInAnyOrder) {
    LocalPlayerTask task(Task(false, {5, 5, 5}));
    int heard = 0;
    task.SubscribeCompleted([&](int32_t) { ++heard; });
    task.InitAndHookToMap(false);
    Complete(task, 2);
    Complete(task, 0);
    EXPECT_EQ(heard, 0);
    // With steps 3 and 1 done, the current action is the one still open, wherever it stands in the
    // list.
    EXPECT_EQ(task.GetCurrentAction(), task.Actions()[1].get());
    Complete(task, 1);
    EXPECT_EQ(heard, 1);
}

TEST_F(TaskFixture, OpeningFollowsTheStateAndTheWidgetIsReused) {
    LocalPlayerTask task(Task(false, {5}));
    task.InitAndHookToMap(false);
    auto& step = *task.Actions()[0];

    runner->data.currentState = GameState::Lobby;
    Use(0);
    EXPECT_EQ(step.Widget(), nullptr) << "only in game";
    runner->data.currentState = GameState::InGame;
    InputService::Instance()->SetIsMinimapOpen(true);
    Use(0);
    EXPECT_EQ(step.Widget(), nullptr) << "not with the minimap open";
    InputService::Instance()->SetIsMinimapOpen(false);

    Use(0);
    auto* w = WidgetOf(task, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(step.Status(), S::InProgress);
    EXPECT_EQ(step.State().status, S::InProgress);
    EXPECT_TRUE(triggers[0]->IsInteractable());
    Use(0);  // visible: nothing but the status
    // The second use didn't run OnOpen again, or the probe would have two entries.
    EXPECT_EQ(w->seen.size(), 1u);

    EventManager::Instance()->Trigger(InputBackEvent{});
    EXPECT_EQ(step.Status(), S::Pending) << "closed without completing";
    Use(0);
    EXPECT_EQ(WidgetOf(task, 0), w) << "reused";
    // The first opening reads Pending because the status turns InProgress after the widget has
    // opened. The second reads InProgress although the step reported Pending just before it.
    EXPECT_EQ(w->seen, (std::vector<S>{S::Pending, S::InProgress}));
}

TEST_F(TaskFixture, AMissingWidgetLogsAndRetriesAtEveryUse) {
    LocalPlayerTask task(Task(false, {6}));
    task.InitAndHookToMap(false);
    for (int i = 0; i < 2; ++i) {
        Logger::SetRepeatClock(nullptr);  // each use logs afresh, not as a repeat
        engine::LogCapture log;
        Use(0);
        EXPECT_TRUE(log.Contains("Unable to open task because widget does not exist...")) << i;
        // The status moves on even though nothing opened, and the trigger stays usable, so the
        // second pass meets the same failure.
        EXPECT_EQ(task.Actions()[0]->Status(), S::InProgress);
        EXPECT_TRUE(triggers[0]->IsInteractable());
    }
}

TEST_F(TaskFixture, TheGlobalWaitRunsOnTheGameClock) {
    LocalTaskState state;
    state.hasGlobalWaitTime = true;
    state.globalWaitTime = 30;
    EXPECT_FALSE(state.HasStartedGlobalWait());
    // Brings the game clock to about 100 s before the start is marked; until then the wait counts
    // as not started.
    bench.StepFor(100.0f - e.GetTime().GameTime(), 0.25f);
    state.globalWaitStartedAt = e.GetTime().GameTime();
    EXPECT_TRUE(state.HasStartedGlobalWait());
    EXPECT_NEAR(state.GetRemainingGlobalWaitTime(), 30, 1e-3);
    bench.StepFor(17.5f, 0.25f);
    // 30 s less 17.5 s leaves 12.5 s, which the next run uses up.
    EXPECT_NEAR(state.GetRemainingGlobalWaitTime(), 12.5f, 1e-2);
    bench.StepFor(12.5f, 0.25f);
    EXPECT_NEAR(state.GetRemainingGlobalWaitTime(), 0, 1e-2);
    bench.StepFor(5.0f, 0.25f);
    // Five seconds past the end the rest is exactly 0, not -5, hence the exact comparison.
    EXPECT_EQ(state.GetRemainingGlobalWaitTime(), 0);
}

TEST_F(TaskFixture, DestroyingATaskWithAnOpenWidgetLeavesItsTriggersInert) {
    auto task = std::make_unique<LocalPlayerTask>(Task(false, {5, 5}));
    task->InitAndHookToMap(false);
    Use(0);
    // The Ref reads empty once the object is destroyed, where a plain pointer would dangle.
    engine::Ref<LocalTaskWidget> w(task->Actions()[0]->Widget());
    ASSERT_TRUE(w->IsVisible());
    task->Destroy();
    EXPECT_FALSE(w->IsVisible());
    // Covers the third trigger too, which this two-step task never bound.
    for (auto* t : triggers) {
        EXPECT_FALSE(t->IsInteractable());
        EXPECT_FALSE(t->HasInteraction());
    }
    task.reset();
    // The widget outlives the task object: it is still there after 1.9 s and gone at 2.1 s.
    bench.StepFor(1.9f);
    EXPECT_TRUE(w.Get()) << "destroyed 2 s later";
    bench.StepFor(0.2f);
    EXPECT_FALSE(w.Get());
}

TEST_F(TaskFixture, AServerCompletionLeavesTheStepsUsable) {
    LocalPlayerTask task(Task(false, {5}));
    task.InitAndHookToMap(false);
    // Sets the task's own flag and leaves the steps alone; the reverse holds in the ordered test,
    // where finished steps don't set the flag.
    task.SetIsCompleted(true);
    EXPECT_EQ(Statuses(task), std::vector<S>{S::Pending});
    EXPECT_TRUE(triggers[0]->IsInteractable());
    // A task without steps can be hooked; it has no current action and a total of 0.
    LocalPlayerTask empty(Task(false, {}));
    empty.InitAndHookToMap(false);
    EXPECT_EQ(empty.GetCurrentAction(), nullptr);
    EXPECT_EQ(empty.GetCompletedActionsTotal(), 0);
}

}  // namespace
