#include <gtest/gtest.h>

#include <string>

#include "core/localization/LocalizationService.h"
#include "tasks/sabotage/AlienSabotageTaskWidget.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct AlienFixture : ::testing::Test {
    taskbench::TaskBench bench;
    AlienSabotageTaskWidget* w = nullptr;
    void SetUp() override {
        w = bench.OpenRepair<AlienSabotageTaskWidget>("AlienSabotageTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    std::string Screen() const { return w->screen->screenText->GetText(); }
    static std::string Text(const char* key) { return LocalizationService::Instance()->Translate(key); }
    void InsertKey() {
        const Vector2 key = bench.CentreOf("Key");
        bench.Drag(key, key - Vector2{0, 400}, 12);
    }
    void FlipSwitches() {
        for (int i = 1; i <= 4; ++i) bench.Click(bench.CentreOf("Switch" + std::to_string(i)));
    }
};

TEST_F(AlienFixture, KeySwitchesThenAHeldButtonReportHeldAndReleased) {
    ASSERT_EQ(w->subTasks.size(), 3u);
    EXPECT_EQ(Screen(), Text("sabotage_alien_screen_key"));
    EXPECT_FALSE(bench.Screenshot("AlienSabotageTaskWidget").empty());
    const Vector2 button = bench.CentreOf("BigButton");
    bench.Click(button);
    EXPECT_EQ(bench.held, 0) << "the covered button does nothing";

    InsertKey();
    EXPECT_EQ(w->currentSubTaskId, 1);
    auto* key = bench.Find("Key");
    EXPECT_NEAR(key->GetTransform().Position().y, bench.Find("KeyBottom")->GetTransform().Position().y, 1e-3)
        << "exactly on the bottom mark";
    EXPECT_EQ(Screen(), Text("sabotage_alien_screen_switches"));
    FlipSwitches();
    bench.Click(bench.CentreOf("Switch1"));  // a flipped switch ignores clicks
    EXPECT_EQ(w->currentSubTaskId, 2);
    EXPECT_EQ(Screen(), Text("sabotage_alien_screen_press"));
    EXPECT_FALSE(bench.Find("ButtonCover")->ActiveSelf());

    for (int i = 0; i < 3; ++i) {
        bench.Press(button);
        EXPECT_EQ(Screen(), Text("sabotage_alien_screen_wait_other"));
        bench.Release(button);
        EXPECT_EQ(Screen(), Text("sabotage_alien_screen_press"));
    }
    EXPECT_EQ(bench.held, 3);
    EXPECT_EQ(bench.released, 3);
}

TEST_F(AlienFixture, ReopeningStartsAgainAtTheKey) {
    InsertKey();
    FlipSwitches();
    ASSERT_EQ(w->currentSubTaskId, 2);
    w->Hide(false);
    EXPECT_EQ(bench.released, 1) << "a bound close releases";
    w->Show(false);
    EXPECT_EQ(w->currentSubTaskId, 0);
    EXPECT_TRUE(bench.Find("ButtonCover")->ActiveSelf());
    EXPECT_NEAR(bench.Find("Key")->GetTransform().Position().y, bench.Find("KeyTop")->GetTransform().Position().y,
                1e-3);
    InsertKey();
    FlipSwitches();
    EXPECT_EQ(w->currentSubTaskId, 2) << "every step kept its pieces and counts once";
}

}  // namespace
