/*
 * Plays the element-tapping tasks and checks single elements, the whole board and the
 * hold-to-click variant. Some tests call an element's click check directly to control timing,
 * while others send pointer input at its screen centre so that layout and hit testing take part.
 * Board settings are changed on an already opened widget and take effect through a hide and a
 * show, which start a new game. An element counts as in play when it requires at least one tap,
 * and the board's counter and completion are checked against those elements. Waits between taps
 * matter, because a tap inside the cooldown is dropped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/input/InputEvents.h"
#include "tasks/click/ClickElementsTaskWidget.h"
#include "tasks/click/ClickElementsTasSabotagekWidget.h"
#include "tasks/click/ClickTemplates.h"
#include "tasks/click/HUDClickAndHoldElement.h"
#include "tasks/TaskPanel.h"
#include "ui/Layout.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

std::vector<HUDClickableElement*> InPlay(ClickElementsGame<LocalTaskWidget>& w) {
    std::vector<HUDClickableElement*> out;
    // Elements left out of the current game stay in the vector with zero required taps, so the
    // filter is on the tap count and not on the vector's size.
    for (auto& e : w.elements)
        if (e && e->GetRequieredCliks() > 0) out.push_back(e.Get());
    return out;
}

Vector2 Centre(const HUDClickableElement* e) {
    return taskbench::TaskBench::CentreOf(*e->GetGameObject().GetComponent<ui::RectTransform>());
}

struct ClickFixture : ::testing::Test {
    taskbench::TaskBench bench;
    ClickElementsTaskWidget* game = nullptr;
    // Equal lower and upper bounds take the randomness out: {1, 1} and {3, 3} give one element
    // that needs three taps.
    void Open(Vector2Int clickables = {1, 1}, Vector2Int taps = {1, 1}) {
        game = bench.Open<ClickElementsTaskWidget>("ClickElementsTaskWidget");
        ASSERT_NE(game, nullptr);
        game->numberOfClickableRandomBounds = clickables;
        game->requiredClicksRandomBounds = taps;
        // The first opening has already dealt a board with the template's bounds; hiding and
        // showing deals a new one with the bounds set above.
        game->Hide(true);
        game->Show(false);
        bench.Step();
    }
    std::string Counter() const { return game->statusValueText->GetText(); }
};

TEST_F(ClickFixture, TapsWithinTheCooldownCountOnceAndOneAtItsEndCounts) {
    // Three required taps keep the element unfinished after the second counted tap, so a refused
    // tap can be due to the cooldown alone.
    Open({1, 1}, {3, 3});
    auto* bolt = InPlay(*game).at(0);
    EXPECT_EQ(bolt->GetRequieredCliks(), 3);
    bolt->CheckClick();
    bench.Step(0.25f);
    bolt->CheckClick();  // 0.25 s later: too soon
    EXPECT_EQ(bolt->clickCount, 1);
    // Advances by exactly the time left, so the next tap lands on the boundary and shows that the
    // cooldown's end is inclusive.
    bench.Step(bolt->nextClickAt - bench.e.GetTime().GameTime());
    bolt->CheckClick();  // at exactly nextClickAt
    EXPECT_EQ(bolt->clickCount, 2);
}

TEST_F(ClickFixture, OverClickingTogglesBetweenOverAndCompleted) {
    Open({1, 1}, {1, 1});
    auto* bolt = InPlay(*game).at(0);
    int clicks = 0, completions = 0;
    // Assigning replaces the callbacks set up so far, which leaves these counters as the listeners
    // for the taps below.
    bolt->OnClick = {[&] { ++clicks; }};
    bolt->OnCompleted = {[&] { ++completions; }};
    bolt->allowOverClick = true;
    // Degrees away from upright, whichever side.
    auto tilt = [&] {
        // Adding 720 before the modulo keeps negative angles positive: -45 becomes 675, then 315,
        // and the smaller of 315 and 45 is 45.
        const float z = std::fmod(bolt->imageRender->GetTransform().LocalEulerAngles().z + 720.0f, 360.0f);
        return std::min(z, 360.0f - z);
    };
    EXPECT_NEAR(tilt(), 45, 0.5f) << "put in play turned by one tap";
    struct Tap {
        int count;
        bool completed;
        int clicks, completions;
    };
    // With one required tap the count swings between 1 and 2. The first tap completes and raises
    // OnCompleted alone, the second goes over and raises OnClick, the third returns to 1 and
    // completes again, and the fourth goes over once more.
    const Tap taps[] = {{1, true, 0, 1}, {2, false, 1, 1}, {1, true, 1, 2}, {2, false, 2, 2}};
    for (const auto& t : taps) {
        bolt->CheckClick();
        // 0.4 s outlasts both the cooldown and the turning animation, so the next tap counts and
        // the angle has settled.
        bench.StepFor(0.4f);
        EXPECT_EQ(bolt->clickCount, t.count);
        EXPECT_EQ(bolt->IsCompleted(), t.completed);
        EXPECT_EQ(clicks, t.clicks);
        EXPECT_EQ(completions, t.completions);
        EXPECT_NEAR(tilt(), t.completed ? 0 : 45, 0.5f) << "over turns back the other way";
    }
    // A fifth tap brings the count from 2 back to 1, so the element is completed when
    // over-clicking is switched off.
    bolt->CheckClick();
    bench.StepFor(0.4f);

    bolt->allowOverClick = false;
    bolt->CheckClick();
    EXPECT_EQ(bolt->clickCount, 1) << "a completed element ignores taps";
}

TEST_F(ClickFixture, ZeroRequiredTapsShowsTheCompletedLookOrHides) {
    Open();
    auto* bolt = game->elements.at(0).Get();
    int calls = 0;
    bolt->OnCompleted = {[&] { ++calls; }};
    // Setting zero gives the finished state directly: the look is at its end values without any
    // frame passing, and OnCompleted is not raised, as the call count confirms at the end.
    bolt->SetRequieredClicks(0);
    EXPECT_TRUE(bolt->IsCompleted());
    EXPECT_EQ(bolt->imageRender->color, (engine::Color{0.3f, 0.75f, 0.4f, 1})) << "the completion's end values";
    EXPECT_TRUE(bolt->GetGameObject().ActiveSelf());
    bolt->hideOnZeroClickRequired = true;
    // The hide flag is applied while the required count is being set, so the same zero has to be
    // set again for it to take effect.
    bolt->SetRequieredClicks(0);
    EXPECT_FALSE(bolt->GetGameObject().ActiveSelf());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(bolt->imageRender->Material()->IsKeywordEnabled(UIOutline::kOff));
}

TEST_F(ClickFixture, OneElementWithOneTapIsCountedAndCompletesTheTask) {
    Open({1, 1}, {1, 1});
    ASSERT_EQ(InPlay(*game).size(), 1u);
    EXPECT_EQ(game->totalClickableElemnts, 1);
    // The text is the completed count, a slash, then a colour tag in front of the total.
    EXPECT_EQ(Counter(), "0/<color=#ff0000>1");
    EXPECT_TRUE(bench.Find("StatusIncompleted")->ActiveSelf());
    EXPECT_FALSE(bench.Find("StatusCompleted")->ActiveSelf());
    auto* bolt = InPlay(*game)[0];
    EXPECT_TRUE(bolt->imageRender->Material()->IsKeywordEnabled(UIOutline::kOn)) << "wants taps";
    // One tap on the one element in play finishes the board, so counter, completion and freeze are
    // all due within this click, before time moves on.
    bench.Click(Centre(bolt));
    EXPECT_EQ(Counter(), "1/<color=#ff0000>1");
    EXPECT_EQ(bench.completed, 1);
    EXPECT_TRUE(bench.Find("StatusCompleted")->ActiveSelf());
    // Covers the elements that were not in play as well, since the freeze applies to the whole
    // board.
    for (auto& e : game->elements) EXPECT_FALSE(e->GetInteractable()) << "frozen";
    bench.StepFor(0.75f);
    EXPECT_FALSE(game->IsVisible());
}

TEST_F(ClickFixture, TheTemplateIsPlayedToTheEndByTapping) {
    game = bench.Open<ClickElementsTaskWidget>("ClickElementsTaskWidget");
    ASSERT_NE(game, nullptr);
    bench.Step();
    const size_t n = InPlay(*game).size();
    EXPECT_TRUE(n == 3 || n == 4) << n;
    EXPECT_FALSE(bench.Screenshot("ClickElementsTaskWidget").empty());
    // Each round gives every unfinished element one tap, so an element needing three is done in
    // the third round. Skipping completed ones avoids extra taps, and the loop ends early once the
    // task reports completion.
    for (int round = 0; round < 4 && bench.completed == 0; ++round)
        for (auto* bolt : InPlay(*game)) {
            if (!bolt->IsCompleted()) bench.Click(Centre(bolt));
            bench.StepFor(0.4f);
        }
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(game->completedClickableElemnts, static_cast<int>(n));
}

TEST_F(ClickFixture, BatchesOverTimeStartAfterTheDelayAndStopWithTheWidget) {
    game = bench.Open<ClickElementsTaskWidget>("ClickElementsTaskWidget");
    game->generateOverTime = true;
    // The first batch is due at 0.5 s and the second 2 s later. The checks below fall at 0.55 s
    // and 2.55 s, just after each one, and with one element per batch they expect totals of 1 and
    // 2.
    game->initialDelay = 0.5f;
    game->generateTime = 2;
    game->numberOfClickableRandomBounds = {1, 1};
    game->onOpenSound = "SFX_MachineLoop";
    game->Hide(true);
    game->Show(false);
    EXPECT_TRUE(InPlay(*game).empty()) << "out of play at the opening";
    EXPECT_TRUE(game->onOpenAudioSource);
    bench.StepFor(0.55f);
    EXPECT_EQ(InPlay(*game).size(), 1u);
    bench.StepFor(2.0f);
    EXPECT_EQ(InPlay(*game).size(), 2u);
    EXPECT_EQ(game->totalClickableElemnts, 2);
    // The back event closes the widget, which must end both the batch generation and the opening
    // sound.
    EventManager::Instance()->Trigger(InputBackEvent{});
    EXPECT_FALSE(game->generation.IsRunning());
    EXPECT_FALSE(game->onOpenAudioSource);
    // Without generation over time the board is dealt at the opening again, so the total is 1 at
    // once instead of going on from 2.
    game->generateOverTime = false;
    game->Show(false);
    EXPECT_EQ(game->totalClickableElemnts, 1) << "reopening resets the board";
    EXPECT_EQ(game->completedClickableElemnts, 0);
}

TEST(ClickElementsTasSabotagekWidget, FinishingReportsHeldOnceAndReopeningPlaysAgain) {
    taskbench::TaskBench bench;
    auto* w = bench.OpenRepair<ClickElementsTasSabotagekWidget>("ClickElementsTasSabotagekWidget");
    ASSERT_NE(w, nullptr);
    w->numberOfClickableRandomBounds = {1, 1};
    w->requiredClicksRandomBounds = {1, 1};
    w->Hide(true);
    bench.released = 0;
    w->Show(false);
    bench.Step();
    EXPECT_FALSE(bench.Screenshot("ClickElementsTasSabotagekWidget").empty());
    for (int round = 0; round < 2; ++round) {
        HUDClickableElement* bolt = nullptr;
        // With bounds of {1, 1} a single element matches; it is looked up again in each round
        // because reopening deals a new board.
        for (auto& e : w->elements)
            if (e->GetRequieredCliks() > 0) bolt = e.Get();
        ASSERT_NE(bolt, nullptr);
        bench.Click(Centre(bolt));
        bench.StepFor(0.4f);
        // A second tap after the cooldown must not report the finished repair again: held stays at
        // 1 in the first round and reaches 2 in the second.
        bench.Click(Centre(bolt));
        EXPECT_EQ(bench.held, round + 1) << "held once per game";
        EXPECT_TRUE(w->isCompleted);
        // Longer than the 0.75 s after which the ordinary click task has closed, so a repair that
        // closed itself would show here.
        bench.StepFor(1.0f);
        EXPECT_TRUE(w->IsVisible()) << "a repair stays open";
        w->Hide(false);
        w->Show(false);
        bench.Step();
    }
}

TEST(HUDClickAndHoldElement, ALongEnoughPressCountsOneTap) {
    struct Case {
        const char* name;
        float hold;
        bool accumulate;
        int presses;
        int expected;
    };
    // The needed hold lies between 1.2 s and 1.7 s. Two presses of 1.0 s add up to 2.0 s and count
    // once when time accumulates, but each starts from zero when it does not.
    const Case cases[] = {
        {"held past the time", 1.7f, false, 1, 1},
        {"released too soon", 1.2f, false, 1, 0},
        {"short presses without accumulating", 1.0f, false, 2, 0},
        {"short presses accumulating", 1.0f, true, 2, 1},
    };
    for (const auto& c : cases) {
        // A new bench for each case keeps held time and clicks from one case out of the next.
        taskbench::TaskBench bench([](engine::Engine& e) {
            e.RegisterTemplate("Prefabs/Tasks/HoldProbeTaskWidget", [](engine::GameObject& root) {
                auto& panel = taskpanel::MakeRoot(root);
                auto& image = layout::FilledRect(panel, "Valve", {0, 0}, {200, 200}, {0.7f, 0.3f, 0.3f, 1});
                auto* valve = image.GetGameObject().AddComponent<HUDClickAndHoldElement>();
                valve->imageRender = engine::Ref<ui::Image>(&image);
                valve->onHoldSFX = "SFX_ValveLoop";
                root.AddComponent<LocalTaskWidget>();
            });
        });
        ASSERT_NE(bench.Open("HoldProbeTaskWidget"), nullptr);
        auto* valve = bench.Find("Valve")->GetComponent<HUDClickAndHoldElement>();
        valve->shouldAcumulateTime = c.accumulate;
        // Without a cooldown, a missing tap can be put down to the hold time alone.
        valve->clickCooldown = 0;
        // Five required taps keep the element open after the first one, so completion cannot
        // interfere with the later press.
        valve->SetRequieredClicks(5);
        const Vector2 at = bench.CentreOf("Valve");
        for (int i = 0; i < c.presses; ++i) {
            bench.Press(at);
            EXPECT_TRUE(valve->holdingAudioSource) << c.name;
            bench.StepFor(c.hold);
            bench.Release(at);
            bench.StepFor(0.1f);
            EXPECT_FALSE(valve->holdingAudioSource) << c.name;
        }
        EXPECT_EQ(valve->clickCount, c.expected) << c.name;
    }
}

TEST(HUDClickAndHoldElement, SlidingOffStopsTheHold) {
    taskbench::TaskBench bench([](engine::Engine& e) {
        e.RegisterTemplate("Prefabs/Tasks/HoldProbeTaskWidget", [](engine::GameObject& root) {
            auto& panel = taskpanel::MakeRoot(root);
            auto& image = layout::FilledRect(panel, "Valve", {0, 0}, {200, 200}, {0.7f, 0.3f, 0.3f, 1});
            image.GetGameObject().AddComponent<HUDClickAndHoldElement>()->imageRender = engine::Ref<ui::Image>(&image);
            root.AddComponent<LocalTaskWidget>();
        });
    });
    ASSERT_NE(bench.Open("HoldProbeTaskWidget"), nullptr);
    auto* valve = bench.Find("Valve")->GetComponent<HUDClickAndHoldElement>();
    valve->SetRequieredClicks(1);
    const Vector2 at = bench.CentreOf("Valve");
    bench.Press(at);
    bench.StepFor(0.5f);
    // The valve reaches 100 units to each side of its centre, so 400 is well outside while the
    // button stays down. The 0.5 s before and 1.5 s after would together be long enough for a tap
    // if the hold had gone on.
    bench.MoveTo(at + Vector2{400, 0});
    bench.StepFor(1.5f);
    EXPECT_FALSE(valve->isHolding);
    EXPECT_EQ(valve->clickCount, 0);
    bench.Release(at + Vector2{400, 0});
}

}  // namespace
