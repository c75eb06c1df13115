/*
 * Follows the cauldron task through its three stages: ingredients are dragged into their pots, a
 * timed brew runs, and one pot turns anomalous and has to be tapped. The fixture opens the widget
 * with a fixed seed and shortens the stages to helpers that drag, count anomalous pots and read
 * the timer. The tests then check the stage flags, texts, sounds and completion count, and that
 * closing and reopening keeps the stage reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/localization/LocalizationService.h"
#include "minigames/colorkeys/CauldronTaskWidget.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/HUDCauldronItemDrag.h"
#include "minigames/colorkeys/HUDCauldronSlot.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct CauldronFixture : ::testing::Test {
    taskbench::TaskBench bench{ColorKeysTemplates::Register};
    CauldronTaskWidget* w = nullptr;

    void SetUp() override {
        bench.e.GetRandom().Seed(7);
        w = bench.Open<CauldronTaskWidget>("CauldronTaskWidget");
        ASSERT_NE(w, nullptr);
        // Has to be set before the last ingredient goes in, since that starts the wait.
        bench.state->globalWaitTime = 5;  // the step's brew
        bench.Step();
        ASSERT_EQ(w->keys.size(), 6u);
        ASSERT_EQ(w->keySlots.size(), 3u);
    }
    static Vector2 At(engine::Vector3 p) { return {p.x, p.y}; }
    // The widget lists its keys by base type, so the cast depends on the template filling the list
    // with cauldron ingredients.
    HUDCauldronItemDrag& Item(size_t i) const { return *dynamic_cast<HUDCauldronItemDrag*>(w->keys[i].Get()); }
    HUDCauldronSlot& Pot(size_t i) const { return *dynamic_cast<HUDCauldronSlot*>(w->keySlots[i].Get()); }
    // The target is the pot's drop position, which need not be the pot's own position.
    void DropIn(HUDCauldronItemDrag& item) {
        bench.Drag(At(item.GetTransform().Position()), At(item.slot->GetDropPosition()), 12);
    }
    void FillAll() {
        for (size_t i = 0; i < w->keys.size(); ++i) DropIn(Item(i));
    }
    int Anomalous() const {
        int n = 0;
        for (size_t i = 0; i < w->keySlots.size(); ++i) n += Pot(i).cauldronAnomalous->ActiveSelf();
        return n;
    }
    // A hidden timer reads as "-", so text left over in a hidden label cannot pass for a running
    // countdown.
    std::string Timer() const { return w->timerText->GetGameObject().ActiveSelf() ? w->timerText->GetText() : "-"; }
};

TEST_F(CauldronFixture, IngredientsThenTheBrewThenTheAnomalousCauldronCompleteTheTask) {
    bench.Screenshot("CauldronTaskWidget");
    // Ingredient i goes to cauldron i mod 3.
    for (size_t i = 0; i < w->keys.size(); ++i) EXPECT_EQ(Item(i).slot.Get(), &Pot(i % 3)) << i;
    // Sounds from the opening are dropped, so the six step sounds counted below belong to the six
    // ingredients. The last one plays it too, as it starts the brew and does not complete the
    // task.
    bench.audio->started.clear();
    FillAll();
    auto sounds = bench.SoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("Sounds/SFX/SFX_MinigameStepDone")), 6);
    EXPECT_EQ(bench.completed, 0);
    EXPECT_TRUE(w->isWaiting);
    EXPECT_EQ(w->statusText->GetText(), TranslateOrKey("minigame_cauldron_come_back"));
    bench.StepFor(2.5f);
    // About 2.5 of the 5 seconds are left, shown as whole seconds without the fraction.
    EXPECT_EQ(Timer(), "2");
    bench.Screenshot("CauldronTaskWidget_brewing");
    EXPECT_EQ(Anomalous(), 0);
    ASSERT_TRUE(bench.StepUntil([&] { return w->isAnomalous; }, 10));
    EXPECT_EQ(Anomalous(), 1);
    EXPECT_EQ(Timer(), "-");
    EXPECT_EQ(w->statusText->GetText(), TranslateOrKey("minigame_cauldron_select", std::string("#FF00CA")));
    // The comparison above holds for whatever the lookup returns; this one proves that the colour
    // reached the text.
    EXPECT_NE(w->statusText->GetText().find("#FF00CA"), std::string::npos) << "the packaged text shows the colour";
    bench.Screenshot("CauldronTaskWidget_select");
    // Copied now because completing the task sets anomalyIndex to -1, which would be no valid
    // index. The next pot wraps round: for anomaly 2 it is (2 + 1) % 3 = 0.
    const auto anomaly = static_cast<size_t>(w->anomalyIndex);
    // A normal cauldron ignores the tap.
    bench.Click(bench.TaskBench::CentreOf(*Pot((anomaly + 1) % 3).GetGameObject().GetComponent<ui::RectTransform>()));
    EXPECT_EQ(bench.completed, 0);
    // Cleared so the exact comparison below shows that the right tap plays one light haptic and
    // nothing else.
    bench.haptics->played.clear();
    bench.Click(bench.TaskBench::CentreOf(*Pot(anomaly).GetGameObject().GetComponent<ui::RectTransform>()));
    EXPECT_EQ(bench.completed, 1);
    EXPECT_EQ(bench.haptics->played, std::vector<haptics::HapticType>{haptics::HapticType::LightImpact});
    EXPECT_EQ(w->anomalyIndex, -1);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 5));
}

TEST_F(CauldronFixture, AnArrivingIngredientCrossesItsKindOff) {
    HUDCauldronItemDrag& item = Item(0);
    HUDCauldronSlot& pot = *item.slot;
    // An icon is expected to be crossed off exactly when its id equals this one, so the loop also
    // catches a cross on the wrong kind.
    const int kind = item.cauldronItem->id;
    DropIn(item);
    EXPECT_TRUE(item.IsCompleted());
    EXPECT_FALSE(item.sideKey->ActiveSelf());
    for (auto& icon : pot.cauldromSlotItems)
        EXPECT_EQ(icon->completedCrossObject->ActiveSelf(), icon->GetId() == kind) << icon->GetId();
    // A release away from the pot leaves the next one where it fell.
    HUDCauldronItemDrag& other = Item(1);
    const Vector2 away = At(other.GetTransform().Position()) + Vector2{0, 150};
    bench.Drag(At(other.GetTransform().Position()), away, 8);
    EXPECT_FALSE(other.IsCompleted());
    EXPECT_NEAR(other.GetTransform().Position().y, away.y, 1.5f);
}

TEST_F(CauldronFixture, ReopeningDuringTheBrewKeepsTheWaitAndAfterItShowsTheAnomalyAtOnce) {
    FillAll();
    ASSERT_TRUE(w->isWaiting);
    w->Hide(true);
    bench.Step();
    w->Show(false);
    bench.Step();
    EXPECT_TRUE(w->isWaiting);
    EXPECT_NE(Timer(), "-");
    // Ingredients already in the pots must not reappear on the tray when the widget opens in
    // mid-brew.
    for (size_t i = 0; i < w->keys.size(); ++i) EXPECT_FALSE(Item(i).sideKey->ActiveSelf()) << i;
    for (size_t i = 0; i < w->keySlots.size(); ++i)
        for (auto& icon : Pot(i).cauldromSlotItems) EXPECT_FALSE(icon->itemImage->GetGameObject().ActiveSelf());
    // The wait runs out while the widget is closed.
    w->Hide(true);
    // Six seconds outlast the whole 5 s wait, however little of it had passed before closing.
    bench.StepFor(6);
    // No step follows, so Show itself has to notice that the wait is over and reveal the anomaly.
    w->Show(false);
    EXPECT_TRUE(w->isAnomalous);
    EXPECT_EQ(Anomalous(), 1);
    EXPECT_EQ(Timer(), "-");
    // The chosen cauldron survives another reopening.
    const int chosen = w->anomalyIndex;
    // Reopening must not draw a new pot, so the index is compared with the one chosen before
    // closing.
    w->Hide(true);
    bench.Step();
    w->Show(false);
    EXPECT_EQ(w->anomalyIndex, chosen);
    EXPECT_TRUE(Pot(static_cast<size_t>(chosen)).cauldronAnomalous->ActiveSelf());
}

}  // namespace
