#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "match/GameMapEvents.h"
#include "platform/engine/Log.h"
#include "tests/world/WorldMatchFixture.h"
#include "world/GameCamera.h"
#include "tasks/LocalMapSabotageTaskAction.h"
#include "world/LocalMapSabotage.h"

namespace {

struct SabotageMatch : WorldMatch {
  std::vector<std::string> log;

  void AddTasks(GameDataDocument& doc) override {
    auto task = [&](int32_t id, int actions) {
      auto t = std::make_shared<DataTask>();
      t->id = id;
      for (int i = 0; i < actions; ++i) {
        DataTaskActionContext c;
        c.id = id * 10 + i;
        c.attachTo = "Repair" + std::to_string(id);
        t->actions.push_back(c);
      }
      doc.tasks.push_back(t);
    };
    task(1, 1);
    task(2, 2);  // more than one step: not a repair
    task(3, 1);
  }
  void OnTriggered(const GameMapSabotageTriggeredEvent& e) {
    log.push_back("triggered active=" + std::to_string(e.sabotage->isActive) +
                  " cooldown=" + std::to_string(e.sabotage->cooldownEndsAt) +
                  " repairs=" + std::to_string(e.sabotage->taskActions.size()));
  }
  void OnDeactivated(const GameMapSabotageDeactivatedEvent& e) {
    log.push_back("deactivated active=" + std::to_string(e.sabotage->isActive) +
                  " cooldown=" + std::to_string(e.sabotage->cooldownEndsAt) +
                  " repairs=" + std::to_string(e.sabotage->taskActions.size()));
  }
  void Listen() {
    EventManager::Instance()->AddListener(this, &SabotageMatch::OnTriggered);
    EventManager::Instance()->AddListener(this, &SabotageMatch::OnDeactivated);
  }
  void TearDown() override {
    EventManager::Instance()->RemoveListener(this, &SabotageMatch::OnTriggered);
    EventManager::Instance()->RemoveListener(this, &SabotageMatch::OnDeactivated);
  }
  LocalMapSabotage* Make(GameSabotageType type) {
    auto* s = e.CreateObject("Sabotage")->AddComponent<LocalMapSabotage>();
    s->id = 4;
    s->sabotageType = type;
    s->cooldownDuration = 30;
    s->targetTaskIds = {1, 99, 2, 3};
    return s;
  }
};

TEST_F(SabotageMatch, EventsComeAfterTheStateTheyReport) {
  Listen();
  LocalMapSabotage* s = Make(GameSabotageType::Lights);
  engine::LogCapture logs;
  s->OnTriggered(1000);
  EXPECT_TRUE(logs.Contains("Unable to hook task to map because data is empty..."));
  EXPECT_TRUE(logs.Contains("Unable to hook task to map because needs to only have one action..."));
  // Skipped tasks use up no completion number.
  ASSERT_EQ(s->taskActions.size(), 2u);
  EXPECT_EQ(s->taskActions[0]->CompletionId(), 1);
  EXPECT_EQ(s->taskActions[0]->Context().attachTo, "Repair1");
  EXPECT_EQ(s->taskActions[1]->CompletionId(), 2);
  EXPECT_EQ(s->taskActions[1]->Context().attachTo, "Repair3");

  s->OnDeactivated(5000);
  EXPECT_EQ(log, (std::vector<std::string>{"triggered active=1 cooldown=31000 repairs=2",
                                           "deactivated active=0 cooldown=35000 repairs=0"}));
}

TEST_F(SabotageMatch, RepairsAreToldToTheServerAndGoInertForTheDead) {
  LocalMapSabotage* s = Make(GameSabotageType::Network);
  s->OnTriggered(0);
  ASSERT_EQ(s->taskActions.size(), 2u);
  s->OnTaskHeld(*s->taskActions[1]);
  s->OnTaskReleased(*s->taskActions[1]);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].callId, CallId("DeactivateSabotageHeld"));
  EXPECT_EQ(sent[0].args, (net::Values{uint8_t{4}, uint8_t{2}}));
  EXPECT_EQ(sent[1].callId, CallId("DeactivateSabotageReleased"));
  EXPECT_EQ(sent[1].args, (net::Values{uint8_t{4}}));

  s->DisableSabotageTaskActions();
  ASSERT_EQ(s->taskActions.size(), 2u) << "the list stays until the end";
  for (const auto& a : s->taskActions) EXPECT_TRUE(a->IsDestroyed());
  s->OnTriggered(0);  // a repeated start keeps what it has
  EXPECT_EQ(s->taskActions.size(), 2u);
  s->Reset();
  EXPECT_TRUE(s->taskActions.empty());
  EXPECT_FALSE(s->isActive);
}

TEST_F(SabotageMatch, AlarmKindsSwitchTheCameraAlarm) {
  GameCamera* camera = runner->LocalCamera();
  ASSERT_NE(camera, nullptr);
  for (GameSabotageType type : {GameSabotageType::AlienAbduction, GameSabotageType::StickyBugs}) {
    LocalMapSabotage* s = Make(type);
    s->OnTriggered(0);
    EXPECT_TRUE(camera->IsAlarmOn());
    s->OnDeactivated(0);
    EXPECT_FALSE(camera->IsAlarmOn());
  }
  Make(GameSabotageType::Lights)->OnTriggered(0);
  EXPECT_FALSE(camera->IsAlarmOn());
}

}  // namespace
