/*
 * Plays two tap-the-elements repairs on a bench that opens the real templates, sends pointer input
 * and steps time, then reads back the widget's state, the bench's count of held reports and the
 * coffin's transform. Elements to tap are picked from the widget, turned into a tap point by their
 * rectangle and tapped until they count as completed. The random generator is seeded before a
 * widget opens, so a deal repeats from run to run. A step follows the opening before positions are
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "minigames/coffin/AngryPetTaskWidget.h"
#include "minigames/coffin/CoffinTemplates.h"
#include "minigames/coffin/NailTheCoffin.h"
#include "platform/tween/TweenManager.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

// The elements in play, in the widget's order.
template <class W>
std::vector<HUDClickableElement*> InPlay(W* w) {
    // The pointers are borrowed from the widget, which must outlive the list. Empty references and
    // elements that need zero clicks are left out.
    std::vector<HUDClickableElement*> out;
    for (auto& ref : w->elements)
        if (auto* e = ref.Get(); e && e->GetRequieredCliks() > 0) out.push_back(e);
    return out;
}

Vector2 CentreOfElement(HUDClickableElement* e) { return taskbench::TaskBench::CentreOf(*e->GetRectTransform()); }

// Taps every element in play until it is done, the cooldown apart; the repair must hold at the last.
template <class W>
void TapAll(taskbench::TaskBench& bench, W* w) {
    for (HUDClickableElement* e : InPlay(w))
        while (!e->IsCompleted()) {
            // The centre is worked out again for each tap, so an element that has moved since the
            // last one is still hit.
            bench.Click(CentreOfElement(e));
            bench.StepFor(0.4f);
        }
}

struct Repairs : ::testing::Test {
    taskbench::TaskBench bench{CoffinTemplates::Register};
};

TEST_F(Repairs, TappingEveryElementReportsTheRepairHeld) {
    struct Case {
        const char* name;
        std::function<LocalTaskSabotageWidget*(taskbench::TaskBench&)> open;
    };
    const Case cases[] = {
        {"NailTheCoffin", [](taskbench::TaskBench& b) { return b.OpenRepair<NailTheCoffin>("NailTheCoffin"); }},
        {"AngryPetTaskWidget",
         [](taskbench::TaskBench& b) { return b.OpenRepair<AngryPetTaskWidget>("AngryPetTaskWidget"); }},
    };
    for (const Case& c : cases) {
        // Seeding again for each case keeps the second game's deal independent of how many numbers
        // the first one drew.
        bench.e.GetRandom().Seed(4);
        auto* w = c.open(bench);
        ASSERT_NE(w, nullptr) << c.name;
        bench.Step();
        EXPECT_FALSE(bench.Screenshot(c.name).empty());
        // An unchecked downcast: a widget added to the table must derive from this class too.
        auto* game = static_cast<ClickElementsTasSabotagekWidget*>(w);
        ASSERT_FALSE(InPlay(game).empty()) << c.name;
        TapAll(bench, game);
        // Both cases share one bench and both expect 1, so the count has to begin at zero again
        // for the second widget.
        EXPECT_EQ(bench.held, 1) << c.name;
        bench.StepFor(2);
        EXPECT_TRUE(w->IsVisible()) << c.name << ": a repair stays open";
        w->Hide(true);
    }
}

TEST_F(Repairs, TheCoffinJoltsALittleForATapAndMoreForEveryFinishedNail) {
    bench.e.GetRandom().Seed(9);
    auto* w = bench.OpenRepair<NailTheCoffin>("NailTheCoffin");
    ASSERT_NE(w, nullptr);
    bench.Step();
    ASSERT_NE(w->coffinImage.Get(), nullptr);
    engine::Transform& coffin = w->coffinImage.Get()->GetTransform();
    // Taken before the first tap, because all offsets below are measured from this position.
    const engine::Vector3 rest = coffin.LocalPosition();
    // The lowest the coffin goes after a tap, and whether it is back at rest 0.3 s later.
    auto jolt = [&](HUDClickableElement* e) {
        bench.Click(CentreOfElement(e));
        float lowest = 0, sideways = 0;
        // Gives 20 samples, from t = 0 to 19/60 s. Sampling before stepping includes the frame
        // right after the click.
        for (float t = 0; t < 0.32f; t += 1.0f / 60) {
            lowest = std::min(lowest, coffin.LocalPosition().y - rest.y);
            sideways = std::max(sideways, std::fabs(coffin.LocalPosition().x - rest.x));
            bench.Step();
        }
        EXPECT_FLOAT_EQ(sideways, 0);
        EXPECT_NEAR(coffin.LocalPosition().y, rest.y, 1e-3f) << "settled";
        // With the sampling above this puts over 0.4 s between taps, the spacing TapAll uses as
        // well.
        bench.StepFor(0.1f);
        return lowest;
    };
    auto nails = InPlay(w);
    ASSERT_EQ(nails.size(), 4u);
    for (size_t i = 0; i < nails.size(); ++i) {
        HUDClickableElement* nail = nails[i];
        // Stops one click short: a nail that needs 3 is tapped here at counts 0 and 1, and its
        // third tap comes after the loop.
        while (nail->clickCount + 1 < nail->GetRequieredCliks()) {
            const float low = jolt(nail);
            EXPECT_LT(low, -5.0f);
            // The two sizes of jolt have ranges that do not meet, 5 to 7.5 units here and 15 to 20
            // for the finishing blow.
            EXPECT_GE(low, -7.5f - 1e-3f);
        }
        const float low = jolt(nail);  // the blow that drives it home
        EXPECT_TRUE(nail->IsCompleted());
        EXPECT_LT(low, -15.0f);
        EXPECT_GE(low, -20 - 1e-3f);
        EXPECT_EQ(bench.held, i + 1 == nails.size() ? 1 : 0) << "the last nail jolts after the held report";
    }
}

TEST_F(Repairs, QuickTapsOnTwoNailsRunTwoFullJolts) {
    bench.e.GetRandom().Seed(2);
    auto* w = bench.OpenRepair<NailTheCoffin>("NailTheCoffin");
    ASSERT_NE(w, nullptr);
    bench.Step();
    engine::Transform& coffin = w->coffinImage.Get()->GetTransform();
    auto nails = InPlay(w);
    ASSERT_GE(nails.size(), 2u);
    for (HUDClickableElement* n : nails) ASSERT_GE(n->GetRequieredCliks(), 2) << "taps that do not finish a nail";
    bench.Click(CentreOfElement(nails[0]));
    bench.Click(CentreOfElement(nails[1]));  // two frames later
    // Shorter than the roughly 0.3 s a jolt takes, so neither has ended by itself.
    bench.StepFor(0.1f);
    EXPECT_TRUE(tween::TweenManager::Current().IsTweening(&coffin));
    // Both punches are still running: the second did not cancel the first.
    EXPECT_EQ(tween::TweenManager::Current().Kill(&coffin, false), 2);
}

}  // namespace
