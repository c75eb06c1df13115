/*
 * Follows sabotages through a match: the events they raise, the repairs they build from the task
 * data, the calls those repairs send, and their effects on camera, sound and cameras room. The
 * fixture supplies the tasks through AddTasks, and Make builds a sabotage that points at them.
 * OnTriggered starts everything, while OnDeactivated and Reset end it. Tests that look at event
 * order call Listen first and compare the collected log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "world/LocalMapCamerasRoomTrigger.h"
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
        // Makes a task with the given number of actions. Task 2 gets actions 20 and 21, both
        // attached to "Repair2".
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
    // Copies the sabotage's fields into text at the moment the event arrives. A field that was set
    // only after the event would appear with its old value, so the log proves the order of the
    // two.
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
    // Also runs after the tests that never called Listen, so removing a listener that was not
    // added has to be accepted.
    void TearDown() override {
        EventManager::Instance()->RemoveListener(this, &SabotageMatch::OnTriggered);
        EventManager::Instance()->RemoveListener(this, &SabotageMatch::OnDeactivated);
    }
    LocalMapSabotage* Make(GameSabotageType type) {
        auto* s = e.CreateObject("Sabotage")->AddComponent<LocalMapSabotage>();
        s->id = 4;
        s->sabotageType = type;
        s->cooldownDuration = 30;
        // Task 99 is not in the data and task 2 has two actions, so only 1 and 3 become repairs.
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
    // The duration is in seconds and the times are in milliseconds: 1000 + 30 * 1000 = 31000 on
    // the trigger, then 5000 + 30000 = 35000 on the repair. The second entry shows no repairs
    // because the list is emptied before its event goes out.
    EXPECT_EQ(log, (std::vector<std::string>{"triggered active=1 cooldown=31000 repairs=2",
                                             "deactivated active=0 cooldown=35000 repairs=0"}));
}

TEST_F(SabotageMatch, RepairsAreToldToTheServerAndGoInertForTheDead) {
    LocalMapSabotage* s = Make(GameSabotageType::Network);
    s->OnTriggered(0);
    ASSERT_EQ(s->taskActions.size(), 2u);
    // This is the repair for task 3, with completion number 2. The held call therefore carries
    // sabotage id 4 and number 2, while the released call carries the sabotage id alone.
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
    // A second set of repairs would make this 4.
    EXPECT_EQ(s->taskActions.size(), 2u);
    s->Reset();
    EXPECT_TRUE(s->taskActions.empty());
    EXPECT_FALSE(s->isActive);
}

TEST_F(SabotageMatch, AlarmKindsSwitchTheCameraAlarm) {
    GameCamera* camera = runner->LocalCamera();
    ASSERT_NE(camera, nullptr);
    // Each pass ends with the alarm off, so the second kind has to switch it on by itself.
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

namespace {

// Looks for a running entry of that name that still has an audio source; an entry whose source is
// gone does not count. looping is written only when one is found, so the caller must give it a
// starting value.
bool Playing(const std::string& name, bool* looping = nullptr) {
    for (const auto& s : AudioManager::Instance()->runningSources)
        if (s.name == name && s.audioSource) {
            if (looping) *looping = s.audioSource->loop;
            return true;
        }
    return false;
}

TEST_F(SabotageMatch, LightsAndAlarmSoundsAndTheNetworkKind) {
    const std::string alarm = "Sounds/SFX/Sabotages/map-spaceship/SFX_AlarmSabotageLoop";
    auto* lights = Make(GameSabotageType::Lights);
    lights->OnTriggered(0);
    EXPECT_TRUE(Playing("Sounds/SFX/SFX_PowerDown"));
    EXPECT_TRUE(lights->effectAudio);
    // The sabotage holds one effect sound at a time: the power-down sound gives way to the
    // restored one, which effectAudio then refers to.
    lights->OnDeactivated(0);
    EXPECT_TRUE(Playing("Sounds/SFX/SFX_PowerRestored"));
    ASSERT_TRUE(lights->effectAudio) << "the restored sound is kept";
    lights->Reset();
    // The stopped source is checked only after a frame has passed.
    e.Step(0.02f);
    EXPECT_FALSE(lights->effectAudio);
    EXPECT_FALSE(Playing("Sounds/SFX/SFX_PowerRestored")) << "a reset stops it";

    // Two alarm sabotages each keep one loop; a repeated start adds none.
    auto* bugs = Make(GameSabotageType::StickyBugs);
    auto* abduction = Make(GameSabotageType::AlienAbduction);
    bugs->OnTriggered(0);
    bugs->OnTriggered(0);
    abduction->OnTriggered(0);
    bool looping = false;
    EXPECT_TRUE(Playing(alarm, &looping));
    EXPECT_TRUE(looping);
    size_t loops = 0;
    // Adds 1 for each entry that has the alarm's name and a live source. Two are expected: one for
    // the bugs despite their two starts, and one for the abduction.
    for (const auto& s : AudioManager::Instance()->runningSources) loops += s.name == alarm && s.audioSource;
    EXPECT_EQ(loops, 2u);
    bugs->OnDeactivated(0);
    e.Step(0.02f);
    EXPECT_FALSE(bugs->effectAudio);
    EXPECT_TRUE(abduction->effectAudio) << "the other loop keeps playing";
    abduction->OnDeactivated(0);

    // Without a match map the alarm falls back to the spaceship's loop.
    runner->localMap.Reset();
    auto* lone = Make(GameSabotageType::StickyBugs);
    lone->OnTriggered(0);
    EXPECT_TRUE(Playing(alarm));
    lone->OnDeactivated(0);
    // Puts the map back, because the last part reaches the cameras room through it.
    runner->OnMapFound(map);

    // The network kind tells the cameras room.
    auto* desk = e.CreateObject("Desk")->AddComponent<LocalMapCamerasRoomTrigger>();
    // Has to be set before the trigger, which passes the sabotage on to this desk.
    map->camerasRoom = desk;
    auto* network = Make(GameSabotageType::Network);
    network->OnTriggered(0);
    EXPECT_TRUE(desk->isSabotaged);
    network->OnDeactivated(0);
    EXPECT_FALSE(desk->isSabotaged);
}

}  // namespace
