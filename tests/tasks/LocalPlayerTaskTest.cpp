#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tasks/LocalPlayerTask.h"
#include "world/InteractableActor.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

using State = LocalPlayerTaskStepState;

struct TaskFixture : ::testing::Test {
  engine::Engine e;
  std::shared_ptr<DataTaskAction> wires;

  void SetUp() override {
    GameDataDocument doc;
    wires = std::make_shared<DataTaskAction>();
    wires->id = 5;
    wires->internalName = "Wires";
    wires->hasGlobalWaitTime = true;
    wires->globalWaitTime = 30;
    doc.taskActions.push_back(wires);
    DataService::Instance()->TakeIn(doc);
  }

  static std::shared_ptr<const DataTask> Task(bool forced, std::vector<int32_t> actionIds) {
    auto t = std::make_shared<DataTask>();
    t->id = 9;
    t->forceSpecificOrder = forced;
    int32_t stepId = 0;
    for (int32_t a : actionIds) {
      DataTaskActionContext c;
      c.id = ++stepId;
      c.actionId = a;
      c.attachTo = "Trigger" + std::to_string(stepId);
      t->actions.push_back(c);
    }
    return t;
  }

  static std::vector<State> States(const LocalPlayerTask& t) {
    std::vector<State> out;
    for (const auto& s : t.Steps()) out.push_back(s.state);
    return out;
  }
};

TEST_F(TaskFixture, StepsStartByKindAndOrder) {
  struct Case {
    bool fake;
    bool forced;
    std::vector<State> states;
  };
  const Case cases[] = {
      {false, false, {State::Pending, State::Pending, State::Pending}},
      {false, true, {State::Pending, State::Disabled, State::Disabled}},
      {true, false, {State::Completed, State::Completed, State::Completed}},
      {true, true, {State::Completed, State::Completed, State::Completed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fake * 10 + c.forced);
    LocalPlayerTask task(9, Task(c.forced, {5, 5, 5}));
    task.InitAndHookToMap(c.fake);
    EXPECT_EQ(States(task), c.states);
    EXPECT_EQ(task.isRealTask, !c.fake);
    EXPECT_TRUE(task.IsHooked());
    ASSERT_EQ(task.Steps().size(), 3u);
    EXPECT_EQ(task.Steps()[2].attachTo, "Trigger3");
  }
}

TEST_F(TaskFixture, EachStepOwnsACopyOfItsActionAndUnknownActionsAreLeftOut) {
  engine::LogCapture log;
  LocalPlayerTask task(9, Task(false, {5, 77, 5}));
  task.InitAndHookToMap(false);
  ASSERT_EQ(task.Steps().size(), 2u);
  EXPECT_TRUE(log.Contains("Unable to find task action 77 of task 9"));
  task.Steps()[0].action->globalWaitTime = 1;
  EXPECT_FLOAT_EQ(task.Steps()[1].action->globalWaitTime, 30);
  EXPECT_FLOAT_EQ(wires->globalWaitTime, 30) << "the game data is untouched";
  EXPECT_EQ(task.Steps()[1].action->internalName, "Wires");
}

TEST_F(TaskFixture, ForcedOrderCompletesInOrderAndRaisesTheCompletionOnce) {
  LocalPlayerTask task(9, Task(true, {5, 5}));
  std::vector<int32_t> heard;
  task.SubscribeCompleted([&](int32_t id) { heard.push_back(id); });
  task.InitAndHookToMap(false);
  EXPECT_FALSE(task.CompleteStep(1)) << "disabled until the first is done";
  EXPECT_FALSE(task.CompleteStep(2)) << "no such step";
  EXPECT_TRUE(task.CompleteStep(0));
  EXPECT_EQ(States(task), (std::vector<State>{State::Completed, State::Pending}));
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(task.CompleteStep(0)) << "already done";
  EXPECT_TRUE(task.CompleteStep(1));
  EXPECT_EQ(heard, std::vector<int32_t>{9});
  task.ReportAllStepsDone();
  EXPECT_EQ(heard.size(), 1u) << "raised once";
  EXPECT_FALSE(task.isCompleted) << "completion is the server's to set";
}

TEST_F(TaskFixture, AFakeTaskNeverRaisesItsCompletion) {
  LocalPlayerTask task(9, Task(false, {5}));
  int heard = 0;
  task.SubscribeCompleted([&](int32_t) { ++heard; });
  task.InitAndHookToMap(true);
  EXPECT_FALSE(task.CompleteStep(0));
  EXPECT_EQ(heard, 0);
}

TEST_F(TaskFixture, StepsArmTheirTriggersWhilePendingAndDestroyUnhooksOnce) {
  auto* actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
  LocalMapTaskTrigger* triggers[3];
  for (int i = 0; i < 3; ++i) {
    triggers[i] = e.CreateObject("Console")->AddComponent<LocalMapTaskTrigger>();
    triggers[i]->id = "Trigger" + std::to_string(i + 1);
  }
  engine::LogCapture log;
  auto data = std::make_shared<DataTask>(*Task(true, {5, 5, 5}));
  data->actions[2].attachTo = "Nowhere";
  LocalPlayerTask task(9, data);
  int heard = 0;
  task.SubscribeCompleted([&](int32_t) { ++heard; });
  task.InitAndHookToMap(false);
  EXPECT_TRUE(log.Contains("Unable to find task trigger Nowhere of task 9"));
  EXPECT_TRUE(task.Steps()[0].isHooked);
  EXPECT_FALSE(task.Steps()[2].isHooked);
  EXPECT_TRUE(triggers[0]->IsInteractable());
  EXPECT_FALSE(triggers[1]->IsInteractable()) << "its step is disabled";

  triggers[1]->OnTriggerAction(*actor);
  EXPECT_FALSE(task.OpenStep().has_value());
  triggers[0]->OnTriggerAction(*actor);
  EXPECT_EQ(task.OpenStep(), std::optional<size_t>{0});
  task.CompleteStep(0);
  EXPECT_FALSE(task.OpenStep().has_value()) << "done steps close";
  EXPECT_FALSE(triggers[0]->IsInteractable());
  EXPECT_TRUE(triggers[1]->IsInteractable());

  task.Destroy();
  task.Destroy();
  EXPECT_FALSE(task.IsHooked());
  for (const auto& s : task.Steps()) EXPECT_FALSE(s.isHooked);
  for (auto* t : triggers) {
    EXPECT_FALSE(t->IsInteractable());
    EXPECT_FALSE(t->HasInteraction());
  }
  EXPECT_FALSE(task.CompleteStep(1));
  task.ReportAllStepsDone();
  EXPECT_EQ(heard, 0);
}

TEST_F(TaskFixture, ATaskThatGoesUnhooksItsTriggers) {
  auto* trigger = e.CreateObject("Console")->AddComponent<LocalMapTaskTrigger>();
  trigger->id = "Trigger1";
  {
    LocalPlayerTask task(9, Task(false, {5}));
    task.InitAndHookToMap(false);
    EXPECT_TRUE(trigger->HasInteraction());
  }
  EXPECT_FALSE(trigger->HasInteraction());
  EXPECT_FALSE(trigger->IsInteractable());
}

}  // namespace
