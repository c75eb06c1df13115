// A scripted match session: the map's consoles open the local player's task widgets, scripted
// taps complete them, and the completions, repairs and door openings reach the server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "core/input/InputEvents.h"
#include "core/input/InputGameActions.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Log.h"
#include "platform/net/WireTypes.h"
#include "tasks/LocalMapDoorTaskAction.h"
#include "tasks/LocalMapSabotageTaskAction.h"
#include "tasks/click/ClickElementsTaskWidget.h"
#include "tasks/click/ClickElementsTasSabotagekWidget.h"
#include "tests/support/TaskBench.h"
#include "world/InteractableActor.h"
#include "world/LocalMapDoor.h"
#include "world/LocalMapDoorTrigger.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapScene.h"
#include "world/LocalMapTaskTrigger.h"

namespace {

// The task is built from the kClickGame action and the two repairs from kClickRepair. The door
// uses kClickGame too, without belonging to a task.
constexpr int32_t kMapId = 1, kTask = 7, kRepairA = 50, kRepairB = 51;
constexpr int32_t kClickGame = 60, kClickRepair = 61;

// Fills the root of the map template that SetUp registers. The console ids have to match the
// places named in the task steps there, as that is how a step finds its trigger.
void BuildMap(engine::GameObject& root) {
    auto add = [&](const char* name) { return engine::GameObject::Create(name, &root.GetTransform()); };
    for (const char* id : {"Console1", "Console2", "Repair1", "Repair2"}) {
        auto* t = add(id)->AddComponent<LocalMapTaskTrigger>();
        t->id = id;
        // Marks Repair1 and Repair2 by their first letter; the two consoles get false.
        t->isForSabotageTask = id[0] == 'R';
    }
    auto* sabotage = add("Lights")->AddComponent<LocalMapSabotage>();
    sabotage->sabotageType = GameSabotageType::Lights;
    // The order gives the slots: kRepairB stands second, so its repair reports slot 2.
    sabotage->targetTaskIds = {kRepairA, kRepairB};
    auto* door = add("Door")->AddComponent<LocalMapDoor>();
    door->isManualDoor = true;
    door->targetTaskActionId = kClickGame;
    // Made a child of the door, which is where the door test looks for it.
    engine::GameObject::Create("DoorTrigger", &door->GetTransform())->AddComponent<LocalMapDoorTrigger>();
}

struct Session : ::testing::Test {
    // One call sent towards the server, kept by its schema name so the tests needn't know call
    // ids.
    struct Sent {
        std::string name;
        net::Values args;
    };
    taskbench::TaskBench bench{[](engine::Engine& e) { e.RegisterTemplate("Prefabs/Maps/map-test", BuildMap); }};
    engine::Engine& e = bench.e;
    GameRunner* runner = nullptr;
    GameMap* map = nullptr;
    GamePlayer* local = nullptr;
    InteractableActor* actor = nullptr;
    std::vector<Sent> sent;

    // Builds the session in the order its parts depend on each other: records, runner, map, local
    // player and then the map id, which loads the scene.
    void SetUp() override {
        GameDataDocument doc;
        auto m = std::make_shared<DataMap>();
        m->id = kMapId;
        // The same text ends the template path registered above, which ties map 1 to BuildMap.
        m->sku = "map-test";
        doc.maps.push_back(m);
        // Both helpers add to doc, so they have to be used before it is moved into the data
        // service.
        auto action = [&](int32_t id, const char* name) {
            auto a = std::make_shared<DataTaskAction>();
            a->id = id;
            a->internalName = name;
            doc.taskActions.push_back(a);
        };
        action(kClickGame, "ClickElementsTaskWidget");
        action(kClickRepair, "ClickElementsTasSabotagekWidget");
        auto task = [&](int32_t id, bool ordered, bool repair, std::vector<std::pair<int32_t, const char*>> steps) {
            auto t = std::make_shared<DataTask>();
            t->id = id;
            t->mapId = kMapId;
            t->forceSpecificOrder = ordered;
            t->isSabotageTask = repair;
            for (auto [actionId, at] : steps) {
                DataTaskActionContext c;
                c.actionId = actionId;
                c.attachTo = at;
                t->actions.push_back(c);
            }
            doc.tasks.push_back(t);
        };
        // The task is ordered, so Console2 has to wait for Console1. Each repair is a task of its
        // own with a single step.
        task(kTask, true, false, {{kClickGame, "Console1"}, {kClickGame, "Console2"}});
        task(kRepairA, false, true, {{kClickRepair, "Repair1"}});
        task(kRepairB, false, true, {{kClickRepair, "Repair2"}});
        DataService::Instance()->TakeIn(std::move(doc));

        runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        bench.Step();
        LocalMapScene::Install(e);
        map = e.CreateObject("Map")->AddComponent<GameMap>();
        map->networkObject.Attach(1, false, {}, {});
        // Takes the place of the connection: the call is looked up by id, recorded with a copy of
        // its arguments and reported as sent. Map and player write to the same list, so sent keeps
        // the order across both.
        map->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            sent.push_back({GameMapNetworkObject::Schema()->FindCall(id)->name, args});
            return true;
        });
        runner->OnMapFound(map);
        local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        local->id = 3;
        local->isOwner = true;
        // Attached as number 3, the same as the player's id, and as owned, in line with isOwner.
        local->networkObject.Attach(3, true, {}, {});
        local->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            sent.push_back({GamePlayerNetworkObject::Schema()->FindCall(id)->name, args});
            return true;
        });
        runner->localPlayer = engine::Ref<GamePlayer>(local);
        // Arrives as the server's call would and makes the runner's local map available, so
        // records, map and local player have to be in place by now. The assertion stops here if
        // the map didn't load.
        MapCall("OnMapId", {int32_t{kMapId}});
        ASSERT_NE(runner->LocalMap(), nullptr);
        // Ordinary task steps open in this state; the repair test changes it to show that repairs
        // don't depend on it.
        runner->data.currentState = GameState::InGame;
        actor = e.CreateObject("Actor")->AddComponent<InteractableActor>();
        actor->SetIsLocalPlayer(true);
        bench.Step();
    }

    // The local player stands at the console and presses the use key of the game's input context.
    void UseKeyAt(LocalMapTrigger* console) {
        // Takes the actor away from the other consoles first, so that the key press can reach just
        // the one asked for.
        for (auto& [id, t] : map->TaskTriggers())
            if (t && t.Get() != console) actor->UnRegestirInteractable(t.Get());
        actor->GetTransform().SetPosition(console->GetTransform().Position());
        actor->RegestirInteractable(console);
        // The hit comes after the actor has been moved and registered, and before the key, which
        // acts on what the actor has in reach.
        console->OnActorHit(*actor);
        InputGameActions().OnActionKeyPressed();
    }

    // Plays the server's side: finds the call by name and invokes it on the map's network object.
    // The name has to be in the schema, since the result is used directly.
    void MapCall(const char* name, net::Values args) {
        map->networkObject.Invoke(GameMapNetworkObject::Schema()->FindCall(std::string(name))->id, args);
    }
    // An unknown id throws from at() and so fails the test at once.
    LocalMapTaskTrigger* Console(const char* id) const { return map->TaskTriggers().at(id).Get(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& s : sent) out.push_back(s.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : sent) n += s.name == name;
        return n;
    }
    // Taps every element in play until the game finishes.
    template <class W>
    void Play(W& game) {
        // Each pass taps an unfinished element once, so one that needs three clicks takes three
        // passes. Four passes are the limit; a game that is still open then is left to the
        // caller's checks.
        for (int round = 0; round < 4 && !game.isCompleted; ++round)
            for (auto& ref : game.elements) {
                HUDClickableElement* el = ref.Get();
                // Skips empty references, elements that ask for no clicks and those already done.
                if (!el || el->GetRequieredCliks() <= 0 || el->IsCompleted()) continue;
                bench.Click(
                    taskbench::TaskBench::CentreOf(*el->GetGameObject().template GetComponent<ui::RectTransform>()));
                // Lets the game run for 0.4 s after each tap, so time has also passed since the
                // last one when Play returns.
                bench.StepFor(0.4f);
            }
    }
};

TEST_F(Session, ConsolesOpenTheStepsAndTheLastCompletionIsSentOnce) {
    // Puts the task into the player's list and binds its steps to the consoles of the loaded map.
    local->OnTaskUpdated(kTask, false);
    LocalPlayerTask* task = local->tasks.at(kTask).get();
    ASSERT_EQ(task->Actions().size(), 2u);
    EXPECT_TRUE(Console("Console1")->IsInteractable());
    EXPECT_FALSE(Console("Console2")->IsInteractable()) << "ordered: the second waits";

    UseKeyAt(Console("Console1"));
    auto* first = dynamic_cast<ClickElementsTaskWidget*>(task->Actions()[0]->Widget());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsVisible());
    bench.Step();
    EXPECT_FALSE(bench.Screenshot("TaskSessionConsole").empty());
    Play(*first);
    EXPECT_TRUE(task->Actions()[0]->IsCompleted());
    EXPECT_TRUE(Console("Console2")->IsInteractable()) << "the next step arms the next console";
    EXPECT_FALSE(Console("Console1")->IsInteractable());
    // Finishing one step of two sends nothing; the server hears of the task as a whole.
    EXPECT_EQ(Count("CompleteTask"), 0);
    // Gives the finished widget time for its delayed close before the second console is used.
    bench.StepFor(0.8f);
    EXPECT_FALSE(first->IsVisible());

    UseKeyAt(Console("Console2"));
    auto* second = dynamic_cast<ClickElementsTaskWidget*>(task->Actions()[1]->Widget());
    ASSERT_NE(second, nullptr);
    Play(*second);
    bench.StepFor(1.0f);
    ASSERT_EQ(Count("CompleteTask"), 1);
    // The message carries the task's id alone, not the steps or their actions.
    for (const auto& s : sent)
        if (s.name == "CompleteTask") EXPECT_EQ(s.args, (net::Values{int32_t{kTask}}));
}

TEST_F(Session, ARepairReportsHeldWithItsSlotAndReleasesOnEveryClose) {
    // Starts sabotage 1, the single one in the map. Its two repairs arm their consoles together,
    // as they are separate tasks with no order between them.
    MapCall("OnSabotageTriggered", {uint8_t{1}, uint64_t{90000}, uint64_t{95000}});
    auto* sabotage = map->Sabotages().at(1).Get();
    ASSERT_EQ(sabotage->taskActions.size(), 2u);
    EXPECT_EQ(sabotage->taskActions[1]->CompletionId(), 2);
    EXPECT_TRUE(Console("Repair1")->IsInteractable());
    EXPECT_TRUE(Console("Repair2")->IsInteractable());
    EXPECT_TRUE(Console("Repair2")->RequiredPointerOnMap()) << "living players get an arrow";

    runner->data.currentState = GameState::MeetingReport;  // repairs open whatever the state
    // Calls the console directly instead of going through UseKeyAt, so no actor has to be in
    // reach.
    Console("Repair2")->OnTriggerAction(*actor);
    auto* repair = sabotage->taskActions[1]->Widget();
    ASSERT_NE(repair, nullptr);
    auto* game = dynamic_cast<ClickElementsTasSabotagekWidget*>(repair);
    ASSERT_NE(game, nullptr);
    Play(*game);
    ASSERT_EQ(Names(), std::vector<std::string>{"DeactivateSabotageHeld"});
    // The sabotage comes first and the slot second: {1, 2} is the second repair of sabotage 1. The
    // release further down names the sabotage alone.
    EXPECT_EQ(sent[0].args, (net::Values{uint8_t{1}, uint8_t{2}}));
    bench.StepFor(1.0f);
    EXPECT_TRUE(repair->IsVisible()) << "a repair stays open";

    EventManager::Instance()->Trigger(InputBackEvent{});
    ASSERT_EQ(Count("DeactivateSabotageReleased"), 1);
    EXPECT_EQ(sent.back().args, (net::Values{uint8_t{1}}));
    // Reopening through the console makes the close report again, so the count grows with each
    // close: 1, 2 and, at the end of the sabotage, 3.
    Console("Repair2")->OnTriggerAction(*actor);  // reopened: the held slot is released at its close too
    EXPECT_EQ(sabotage->taskActions[1]->Widget(), repair) << "reused";
    EventManager::Instance()->Trigger(InputBackEvent{});
    EXPECT_EQ(Count("DeactivateSabotageReleased"), 2);

    Console("Repair2")->OnTriggerAction(*actor);
    // Kept to see the widget go: a plain pointer couldn't tell that the object has been destroyed.
    engine::Ref<LocalTaskWidget> open(repair);
    MapCall("OnSabotageDeactivated", {uint8_t{1}});
    EXPECT_EQ(Count("DeactivateSabotageReleased"), 3) << "the end of the sabotage closes the bound widget";
    EXPECT_FALSE(Console("Repair2")->IsInteractable());
    EXPECT_FALSE(Console("Repair2")->HasInteraction());
    EXPECT_FALSE(Console("Repair2")->RequiredPointerOnMap());
    bench.StepFor(2.1f);
    EXPECT_FALSE(open.Get()) << "destroyed 2 s later";
}

TEST_F(Session, ADeadPlayerFindsTheRepairsInert) {
    // Set before the sabotage starts, because the consoles are armed, or left alone, when that
    // call arrives.
    local->isDead = true;
    MapCall("OnSabotageTriggered", {uint8_t{1}, uint64_t{0}, uint64_t{0}});
    EXPECT_FALSE(Console("Repair1")->IsInteractable());
    EXPECT_FALSE(Console("Repair2")->IsInteractable());
    EXPECT_FALSE(Console("Repair2")->RequiredPointerOnMap()) << "and without arrows";
}

TEST_F(Session, AJammedDoorIsRepairedThroughItsWidgetAndTheNextJamMakesANewOne) {
    auto* door = map->Doors().at(1).Get();
    // The action is there before the first jam; what the jam changes is whether the trigger can be
    // used.
    ASSERT_NE(door->TaskAction(), nullptr);
    auto* trigger = door->GetGameObject().GetComponentInChildren<LocalMapDoorTrigger>(true);
    MapCall("OnDoorUpdated", {uint8_t{1}, uint8_t{static_cast<uint8_t>(GameDoorState::Jammed)}});
    EXPECT_TRUE(trigger->IsInteractable());
    trigger->OnTriggerAction(*actor);
    auto* game = dynamic_cast<ClickElementsTaskWidget*>(door->TaskAction()->Widget());
    ASSERT_NE(game, nullptr);
    Play(*game);
    // Finishing the widget asks the server to open door 1. The Open update below is the scripted
    // answer, and it is what disarms the trigger.
    ASSERT_EQ(Names(), std::vector<std::string>{"OpenDoor"});
    EXPECT_EQ(sent[0].args, (net::Values{uint8_t{1}}));

    engine::Ref<LocalTaskWidget> first(game);
    MapCall("OnDoorUpdated", {uint8_t{1}, uint8_t{static_cast<uint8_t>(GameDoorState::Open)}});
    EXPECT_FALSE(trigger->IsInteractable());
    // Passes the 2 s after which the dropped widget is destroyed.
    bench.StepFor(2.1f);
    EXPECT_FALSE(first.Get()) << "the repaired door's widget goes";
    // The second jam arms the trigger again. The old widget is gone, so using the trigger has to
    // create another, unlike a task step, which keeps its widget between openings.
    MapCall("OnDoorUpdated", {uint8_t{1}, uint8_t{static_cast<uint8_t>(GameDoorState::Jammed)}});
    trigger->OnTriggerAction(*actor);
    EXPECT_NE(door->TaskAction()->Widget(), nullptr) << "a new one";
}

}  // namespace
