/*
 * Plays the repairs and some tasks of the packaged maps from their consoles, with the test in the
 * server's place. The fixture gives the packaged data to DataService, sets up a runner and a local
 * player, and Load then builds a map whose outgoing calls are kept in a list. Tests invoke the
 * calls a server would make, interact through the console's action, and look at the widget that
 * opens or at the calls recorded. A map's object is destroyed before another is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/data/DataService.h"
#include "core/data/GameDataDocument.h"
#include "match/GameMap.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/GameObject.h"
#include "tasks/LocalMapSabotageTaskAction.h"
#include "tasks/LocalPlayerTask.h"
#include "tasks/LocalPlayerTaskAction.h"
#include "tasks/LocalTaskSabotageWidget.h"
#include "tests/support/TaskBench.h"
#include "world/LocalMapSabotage.h"
#include "world/LocalMapTaskTrigger.h"
#include "world/WorldMapTemplates.h"

namespace {

// Reads the whole file into memory before parsing. A file that cannot be opened reaches Parse as
// an empty text.
GameDataDocument PackagedData() {
    std::ifstream in(std::string(CLIENT_RESOURCE_DIR) + "/Data/Moltrane-data/game.json");
    std::stringstream text;
    text << in.rdbuf();
    return GameDataDocument::Parse(text.str());
}

// A packaged map in a match with a living local player; the map's calls to the server are kept.
struct PackagedRepairs : ::testing::Test {
    // The function handed to the bench registers the world map templates on its engine, for the
    // maps that Load creates.
    taskbench::TaskBench bench{[](engine::Engine& e) { WorldMapTemplates::Register(e); }};
    GameRunner* runner = nullptr;
    // Points to the map of the latest Load. The tests that load several maps destroy its object at
    // the end of a round, so it must not be used again until the next Load has set it.
    GameMap* map = nullptr;
    // The id and arguments of the calls the map sends, in order. Nothing empties it between loads,
    // so a test clears it before counting.
    std::vector<std::pair<uint8_t, net::Values>> sent;

    void SetUp() override {
        // The data goes in before the runner, the player or a map exists, so whatever they look up
        // later is already there.
        DataService::Instance()->TakeIn(PackagedData());
        runner = bench.e.CreateObject("Runner")->AddComponent<GameRunner>();
        runner->NetworkStart();
        auto* local = bench.e.CreateObject("Local")->AddComponent<GamePlayer>();
        // No server takes part, so the player's id, its ownership and the runner's link to it are
        // set by hand.
        local->id = 1;
        local->isOwner = true;
        runner->localPlayer = local;
        bench.Step();
    }

    void Load(int32_t mapId) {
        map = bench.e.CreateObject("Map")->AddComponent<GameMap>();
        map->networkObject.Attach(1, false, {}, {});
        // Stands in for the connection: the call is kept and reported as sent. The lambda holds
        // the fixture's pointer, so the map must not send after the fixture is gone.
        map->networkObject.SetSender([this](uint8_t id, const net::Values& args) {
            sent.push_back({id, args});
            return true;
        });
        // The map learns which packaged map it is through the call a server would make, so the
        // tests take the same path as a match.
        Invoke("OnMapId", {mapId});
        bench.Step();
    }
    void Invoke(const char* call, const net::Values& args) {
        // The name must be spelt as in the schema, because the result of FindCall is dereferenced
        // without a check.
        map->networkObject.Invoke(GameMapNetworkObject::Schema()->FindCall(std::string(call))->id, args);
    }
    uint8_t CallId(const char* name) const { return GameMapNetworkObject::Schema()->FindCall(std::string(name))->id; }
};

// Every repair of every packaged sabotage hooks to a console of its map and opens a repair
// screen there; the repairs named below open the screen given.
TEST_F(PackagedRepairs, EverySabotageOfThePackagedMapsOpensItsRepairScreensFromTheirConsoles) {
    // Consoles of both maps share this table, so the counts can be judged only after both have
    // been played.
    const std::map<std::string, std::string> expected = {
        {"Electrical_LightsPanel", "ReconnectWiresTaskWidget"},
        {"Reactor_AlienLeft", "AlienSabotageTaskWidget"},
        {"Reactor_AlienRight", "AlienSabotageTaskWidget"},
        {"Chapel_Ritual", "RitualSabotageTaskWidget"},
        {"Crypt_Ritual", "RitualSabotageTaskWidget"},
        {"Crypt_Coffin", "NailTheCoffin"},
        {"Hall_BugNest", "AngryPetTaskWidget"},
    };
    std::map<std::string, int> seen;
    for (int32_t mapId : {1, 2}) {
        SCOPED_TRACE(mapId);
        Load(mapId);
        // Without this, a map that loaded no sabotages would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(map->Sabotages().empty());
        for (const auto& [id, ref] : map->Sabotages()) {
            LocalMapSabotage* s = ref.Get();
            ASSERT_TRUE(s);
            // The zeros are written as uint64_t because the values are variants, which take their
            // type from the argument; a bare 0 would be an int.
            Invoke("OnSabotageTriggered", {id, uint64_t{0}, uint64_t{0}});
            bench.Step();
            // No repair task is skipped for missing data or for more than one step.
            EXPECT_EQ(s->taskActions.size(), s->targetTaskIds.size()) << s->GetGameObject().Name();
            for (const auto& action : s->taskActions) {
                const std::string console = action->Context().attachTo;
                SCOPED_TRACE(console);
                LocalMapTaskTrigger* trigger = action->MapTaskTrigger();
                ASSERT_TRUE(trigger);
                EXPECT_TRUE(trigger->IsInteractable());
                EXPECT_TRUE(trigger->HasInteraction());
                action->OnTriggerInteract();
                // Asked for after the interaction, which is what should have opened the screen.
                LocalTaskSabotageWidget* widget = action->Widget();
                ASSERT_TRUE(widget) << action->Data()->internalName;
                EXPECT_TRUE(widget->IsVisible());
                if (auto it = expected.find(console); it != expected.end()) {
                    EXPECT_EQ(action->Data()->internalName, it->second);
                    ++seen[console];
                }
            }
            // Ends this sabotage before the next is triggered, so their repairs are tried one
            // sabotage at a time.
            Invoke("OnSabotageDeactivated", {id});
            bench.Step();
        }
        engine::Destroy(&map->GetGameObject());
        bench.StepFor(2.5f);  // repair screens go 2 s after their action
    }
    // A console that was not met reads as 0 and one met twice as 2, so both fail against 1.
    for (const auto& [console, name] : expected) EXPECT_EQ(seen[console], 1) << console;
}

// The new repairs opened from their consoles report held and released to the server with the
// sabotage's id and the console's repair slot.
TEST_F(PackagedRepairs, TheWireCoffinAndPetRepairsReportToTheServerFromTheirConsoles) {
    struct Case {
        int32_t mapId;
        const char* console;
        const char* shot;
    };
    const Case cases[] = {
        {1, "Electrical_LightsPanel", "repair-ReconnectWiresTaskWidget-console"},
        {2, "Crypt_Coffin", "repair-NailTheCoffin-console"},
        {2, "Hall_BugNest", "repair-AngryPetTaskWidget-console"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.console);
        Load(c.mapId);
        // The id under which the map lists a sabotage is not in the table, so it is found by
        // triggering them in turn until one has an action at the wanted console. That sabotage is
        // left active; the ones tried before it are ended again.
        LocalMapSabotageTaskAction* found = nullptr;
        uint8_t sabotageId = 0;
        for (const auto& [id, ref] : map->Sabotages()) {
            Invoke("OnSabotageTriggered", {id, uint64_t{0}, uint64_t{0}});
            for (const auto& action : ref.Get()->taskActions)
                if (action->Context().attachTo == c.console) {
                    // A borrowed pointer: the sabotage's list owns the action, so it is used only
                    // while that sabotage is still active.
                    found = action.get();
                    sabotageId = id;
                }
            if (found) break;
            Invoke("OnSabotageDeactivated", {id});
        }
        ASSERT_TRUE(found);
        found->OnTriggerInteract();
        bench.StepFor(0.5f);
        LocalTaskSabotageWidget* widget = found->Widget();
        ASSERT_TRUE(widget);
        EXPECT_FALSE(bench.Screenshot(c.shot).empty());
        // Drops what was sent while loading and searching, so the counts below start from the held
        // call.
        sent.clear();
        widget->TriggerHeld();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].first, CallId("DeactivateSabotageHeld"));
        ASSERT_EQ(sent[0].second.size(), 2u);
        EXPECT_EQ(std::get<uint8_t>(sent[0].second[0]), sabotageId);
        EXPECT_EQ(std::get<uint8_t>(sent[0].second[1]), found->CompletionId());
        // The player lets go by the screen being hidden, not by a release call, and the hiding
        // alone must send the second message.
        widget->Hide(false);
        bench.Step();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].first, CallId("DeactivateSabotageReleased"));
        Invoke("OnSabotageDeactivated", {sabotageId});
        engine::Destroy(&map->GetGameObject());
        bench.StepFor(2.5f);
    }
}

// The spaceship's power, circuit, battery, key, rocket fuel and pattern tasks, assigned to the local player, open
// their games from their consoles, and a completed game completes the task.
TEST_F(PackagedRepairs, ThePowerCircuitBatteryKeyFuelAndPatternTasksOpenTheirGamesFromTheirConsoles) {
    struct Case {
        int32_t taskId;
        const char* console;
        const char* game;
    };
    const Case cases[] = {
        {140, "Electrical_BreakerBox", "ElectricBoxTaskWidget"},
        {141, "Communications_Circuit", "ReconnectCircuitTaskWidget"},
        {142, "Engine_Battery", "HoldButtonTaskWidget"},
        {143, "Security_ColorKeys", "ColorKeysTaskWidget"},
        {144, "Navigation_RocketFuel", "HoldButtonXTimesTaskWidget"},
        {145, "Admin_PatternSymbols", "PatternTaskWidget"},
        {146, "Communications_PatternTones", "PatternTextWidget"},
    };
    Load(1);
    // Set by hand, as no server moves the match on, and before a console is asked whether it can
    // be used.
    runner->data.currentState = GameState::InGame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        auto data = DataService::Instance()->GetTaskById(c.taskId);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->mapId, 1);
        EXPECT_FALSE(data->isSabotageTask);
        LocalPlayerTask task(data);
        int reported = 0;
        // Adds 1 for a report with this task's id and 0 for another, so a missing or doubled
        // report fails the later check against 1. It subscribes before the task is hooked to the
        // map, so an early report would be counted too.
        task.SubscribeCompleted([&](int32_t id) { reported += id == c.taskId; });
        task.InitAndHookToMap(false);
        // Makes the index below valid, and means that finishing this one step should finish the
        // task.
        ASSERT_EQ(task.Actions().size(), 1u);
        LocalPlayerTaskAction& step = *task.Actions()[0];
        EXPECT_EQ(step.Context().attachTo, c.console);
        ASSERT_TRUE(step.MapTaskTrigger());
        EXPECT_TRUE(step.MapTaskTrigger()->IsInteractable());
        step.OnTriggerInteract();
        LocalTaskWidget* widget = step.Widget();
        ASSERT_TRUE(widget);
        EXPECT_EQ(step.Data()->internalName, c.game);
        bench.StepFor(0.5f);
        EXPECT_FALSE(bench.Screenshot(std::string("task-") + c.game + "-console").empty());
        // Ends the game directly instead of playing it. No engine step runs before the next check,
        // so the report has to arrive within this call.
        widget->CompletedTask();
        EXPECT_EQ(reported, 1);
        bench.StepFor(1);
    }
}

}  // namespace
