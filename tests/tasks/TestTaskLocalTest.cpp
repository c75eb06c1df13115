/*
 * Exercises the task bench scene inside a running engine, from the list of mini-games to an opened
 * and closed widget. Each fixture test starts with the scene loaded and a small data document
 * taken in afterwards, so a test has to trigger a filter or rebuild the filter row before the
 * buttons reflect that data. The filter tests compare the labels of the active buttons, the
 * opening test follows one widget through the bench's pool, and the last test reaches the scene
 * through the developer console without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "tasks/TaskTemplates.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/TestTaskLocal.h"
#include "tasks/TestTaskLocalFilters.h"
#include "tests/support/TaskBench.h"

namespace {

// Adds nothing to the base widget, so the opening, warning and closing seen in these tests come
// from LocalTaskWidget itself.
class BenchProbe : public LocalTaskWidget {};

struct BenchFixture : ::testing::Test {
    taskbench::TaskBench bench{[](engine::Engine& e) {
        // NoResourceTaskWidget is left out on purpose: the opening test needs a listed action
        // without a registered template to reach the "does not exist" warning.
        for (const char* name : {"CardSlideTaskWidget", "RitualSabotageTaskWidget"})
            e.RegisterTemplate(std::string("Prefabs/Tasks/") + name, [](engine::GameObject& root) {
                auto& panel = taskpanel::MakeRoot(root);
                layout::Label(panel, "Title", {0, 300}, {900, 60}, 40, engine::Color::White(), root.Name());
                root.AddComponent<BenchProbe>();
            });
    }};
    TestTaskLocal* testBench = nullptr;

    void SetUp() override {
        bench.e.LoadScene(TaskTemplates::kBenchScene);
        bench.Step();
        bench.Step();
        testBench = bench.e.FindObjectOfType<TestTaskLocal>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use testBench
        // without checking it again.
        ASSERT_NE(testBench, nullptr);
        GameDataDocument doc;
        auto action = [&](int32_t id, const char* name) {
            auto a = std::make_shared<DataTaskAction>();
            a->id = id;
            a->internalName = name;
            doc.taskActions.push_back(a);
        };
        action(1, "CardSlideTaskWidget");
        action(3, "InsertCardTaskWidget");
        action(7, "NoResourceTaskWidget");
        action(51, "RitualSabotageTaskWidget");
        auto map = std::make_shared<DataMap>();
        map->id = 2;
        doc.maps.push_back(map);
        auto task = [&](int32_t id, int32_t mapId, std::vector<int32_t> steps) {
            auto t = std::make_shared<DataTask>();
            t->id = id;
            t->mapId = mapId;
            for (int32_t s : steps) {
                DataTaskActionContext c;
                c.actionId = s;
                t->actions.push_back(c);
            }
            doc.tasks.push_back(t);
        };
        // Action 51 stands before 1 here and action 1 comes again in task 11, so map 2 must be
        // sorted by id and stripped of duplicates to give 1, 51.
        task(10, 2, {51, 1});
        task(11, 2, {1});
        // Map 3 has a task but no DataMap entry, so its action shows in the full list while the
        // filter row gets no button for it.
        task(12, 3, {3});
        DataService::Instance()->TakeIn(doc);
    }

    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        // Surplus buttons stay in the vector as inactive objects, so the active check is what
        // makes this the visible list.
        for (const auto& b : testBench->buttons)
            if (b && b->GetGameObject().ActiveSelf())
                out.push_back(b->GetGameObject().GetComponentInChildren<ui::Text>(true)->GetText());
        return out;
    }
};

TEST_F(BenchFixture, ListsEveryMiniGameOrOneMapsOnceInIdOrder) {
    testBench->OnTriggerTaskActionFilter(-1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"CardSlide", "InsertCard", "NoResource", "Ritual"}));
    const size_t made = testBench->buttons.size();
    testBench->OnTriggerTaskActionFilter(2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"CardSlide", "Ritual"}));
    EXPECT_EQ(testBench->buttons.size(), made) << "surplus buttons are kept, hidden";
    testBench->OnTriggerTaskActionFilter(99);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"CardSlide", "Ritual"})) << "an unknown map changes nothing";
    testBench->OnTriggerTaskActionFilter(-1);
    EXPECT_EQ(Labels().size(), 4u);
}

// The scene's filter row: "All" and one button per map, pressed with the pointer.
TEST_F(BenchFixture, TheFilterButtonsListAllOrOneMapsMiniGames) {
    auto* filters = bench.e.FindObjectOfType<TestTaskLocalFilters>();
    ASSERT_NE(filters, nullptr);
    filters->Rebuild();  // the maps of the data taken in above
    bench.Step();
    // Maps come from doc.maps, which holds just map 2; the map 3 named by task 12 adds nothing.
    ASSERT_EQ(filters->filters.size(), 2u) << "All and the one map";
    auto press = [&](int mapId) {
        // An id that has no button clicks nothing, and the label check after the press would then
        // see the previous list.
        for (auto& [id, button] : filters->filters)
            if (id == mapId)
                bench.Click(taskbench::TaskBench::CentreOf(*button->GetGameObject().GetComponent<ui::RectTransform>()));
        bench.Step();
    };
    EXPECT_EQ(filters->filters[0].second->GetGameObject().GetComponentInChildren<ui::Text>(true)->GetText(), "All");
    press(2);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"CardSlide", "Ritual"}));
    press(-1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"CardSlide", "InsertCard", "NoResource", "Ritual"}));
}

TEST_F(BenchFixture, AButtonOpensItsWidgetOnceAndCompletionOnlyWarnsAndCloses) {
    testBench->OnTriggerTaskActionFilter(-1);
    bench.Step();
    // The unfiltered list is in id order, so button 0 belongs to action 1, CardSlideTaskWidget.
    bench.Click(
        taskbench::TaskBench::CentreOf(*testBench->buttons[0]->GetGameObject().GetComponent<ui::RectTransform>()));
    // Looked up with count because operator[] would insert an empty entry and make the name appear
    // pooled.
    ASSERT_EQ(testBench->taskPool.count("CardSlideTaskWidget"), 1u);
    LocalTaskWidget* w = testBench->taskPool["CardSlideTaskWidget"].Get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsVisible());
    EXPECT_FALSE(bench.Screenshot("TestTaskLocal").empty());

    engine::LogCapture log;
    w->CompletedTask();
    EXPECT_TRUE(log.Contains("Completed task but no data was assigned, ignoring result..."));
    // Closing is not immediate after completion; 0.75 s is enough for the widget to be gone.
    bench.StepFor(0.75f);
    EXPECT_FALSE(w->IsVisible());
    testBench->OpenTask("CardSlideTaskWidget");
    // The same pointer as before shows that the hidden widget was shown again instead of a second
    // one being created.
    EXPECT_EQ(testBench->taskPool["CardSlideTaskWidget"].Get(), w) << "reused";
    EXPECT_TRUE(w->IsVisible());

    testBench->OpenTask("NoResourceTaskWidget");
    EXPECT_TRUE(log.Contains("Unable to open sabotage task because widget does not exist..."));
    EXPECT_EQ(testBench->taskPool.count("NoResourceTaskWidget"), 0u);
}

}  // namespace

namespace {

TEST(TestTaskLocalScene, TheDeveloperConsoleOpensTheBench) {
    taskbench::TaskBench bench;
    // An empty string is the expected reply of the command; the scene itself may need further
    // frames, hence the wait below.
    EXPECT_EQ(console::DeveloperConsole::Of(bench.e).Execute(TaskTemplates::kBenchCommand), "");
    ASSERT_TRUE(bench.StepUntil([&] { return bench.e.FindObjectOfType<TestTaskLocal>() != nullptr; }, 10));
}

}  // namespace
