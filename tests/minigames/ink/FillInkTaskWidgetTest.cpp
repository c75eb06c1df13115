/*
 * Plays the ink widget with a held pointer: the bottle is carried to a well, snaps onto its
 * pouring place, tilts and drops ink until the well is full. A full well raises filledWellsCount
 * and clears currentFillingWell, and the third one completes the step. Between wells the bottle
 * straightens and refuses to follow the pointer until the finger has lifted, so the tests release
 * it before they carry it on. The last tests cover closing in mid-pour, which stops sound and
 * animation at once but leaves the flags to the reopening, and the geometry of a single well.
 */
#include <gtest/gtest.h>

#include "minigames/ink/FillInkTaskWidget.h"
#include "minigames/ink/InkTemplates.h"
#include "tasks/TaskSound.h"
#include "tests/minigames/PieceBench.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using haptics::HapticType;

struct FillInk : ::testing::Test {
    taskbench::TaskBench bench{InkTemplates::Register};
    FillInkTaskWidget* w = nullptr;
    HUDInkFiller* bottle = nullptr;
    void SetUp() override {
        w = bench.Open<FillInkTaskWidget>("FillInkTaskWidget");
        ASSERT_NE(w, nullptr);
        bottle = w->inkFiller.Get();
        bench.Step();
    }
    HUDInkWell* Well(size_t i) const { return w->inkWells[i].Get(); }
    Vector2 BottleAt() const { return taskbench::TaskBench::CentreOf(*bottle->GetRectTransform()); }
    // Same coordinates as BottleAt, so a snapped bottle can be compared with this point exactly.
    Vector2 AreaOf(size_t i) const { return taskbench::TaskBench::CentreOf(*Well(i)->GetStartArea()); }
    // Presses the bottle and carries it, above the wells' pouring places, down onto `to`; keeps
    // it held.
    void Carry(Vector2 to) {
        // The route goes up, across and down, because a straight line between two wells could
        // enter a pouring place on the way and start pouring there.
        const Vector2 from = BottleAt();
        const Vector2 path[] = {from, {from.x, 820}, {to.x, 820}, to};
        bench.Press(from);
        // The factor i / 6 runs from 1/6 to 1, so the last move of a leg lands exactly on its
        // corner and the last leg ends on `to`.
        for (int leg = 0; leg < 3; ++leg)
            for (int i = 1; i <= 6; ++i)
                bench.MoveTo(path[leg] + (path[leg + 1] - path[leg]) * (static_cast<float>(i) / 6.0f));
    }
    // Carries the bottle onto well i and holds until that well is full, then lets go.
    void FillWell(size_t i) {
        Carry(AreaOf(i));
        // The moves of Carry alone have to start the pouring; no extra frame is stepped before
        // this check.
        ASSERT_EQ(w->currentFillingWell, Well(i));
        ASSERT_TRUE(bench.StepUntil([&] { return Well(i)->IsFilled(); }, 20));
        bench.Release(BottleAt());
        // The flag clears some time after the finger has lifted. Without this wait the next press
        // could find a bottle that still refuses to be dragged.
        ASSERT_TRUE(bench.StepUntil([&] { return !bottle->shouldReleasePointer; }, 5));
    }
    int Count(const std::string& clip) const {
        int n = 0;
        // The comparison yields 0 or 1, so n grows by one for each clip with exactly this name.
        for (const auto& c : bench.SoundsPlayed()) n += c == clip;
        return n;
    }
};

TEST_F(FillInk, PouringIntoEveryWellCompletesTheStep) {
    ASSERT_EQ(w->inkWells.size(), 3u);
    EXPECT_FALSE(bench.Screenshot("FillInkTaskWidget").empty());
    for (size_t i = 0; i < 3; ++i) {
        Carry(AreaOf(i));
        EXPECT_TRUE(bottle->isPouringInk);
        EXPECT_EQ(BottleAt(), AreaOf(i)) << "snapped onto the well's pouring place";
        // The tilt has to be finished after 0.6 s; the ink starts to drop later, which is why the
        // dropping is checked after 0.9 s in all.
        bench.StepFor(0.6f);
        if (i == 0) bench.Screenshot("FillInkTaskWidgetPouring");
        EXPECT_NEAR(bottle->GetTransform().LocalEulerAngles().z, 45, 0.01f) << "tilted by the drop angle";
        bench.StepFor(0.3f);
        EXPECT_TRUE(bottle->isDroppingInk);
        // The value stands at 0.5 while the bottle pours, reaches 1 once it has straightened, and
        // is 0 again after a reopening.
        EXPECT_FLOAT_EQ(bottle->CompletionValue(), 0.5f);
        EXPECT_GT(Well(i)->GetNormalizedFillProgress(), 0);
        ASSERT_TRUE(bench.StepUntil([&] { return Well(i)->IsFilled(); }, 20));
        // StepUntil stops on the first frame that finds the well full, so the count, the current
        // well and the pouring flag must all have changed by that same frame.
        EXPECT_EQ(w->filledWellsCount, static_cast<int>(i) + 1);
        EXPECT_EQ(w->currentFillingWell, nullptr);
        EXPECT_FALSE(bottle->isPouringInk);
        if (i == 2) break;  // the last fill completes the step and the widget closes 0.7 s later
        bench.StepFor(1);
        EXPECT_NEAR(bottle->GetTransform().LocalEulerAngles().z, 0, 0.01f) << "straightened";
        EXPECT_FLOAT_EQ(bottle->CompletionValue(), 1);
        EXPECT_EQ(bench.completed, 0);
        // Letting go here is what allows the next Carry to take the bottle.
        bench.Release(BottleAt());
        bench.Step();
    }
    bench.Step();
    EXPECT_EQ(bench.completed, 1);
    // One start sound and one light haptic belong to each well, so both counts are 3 after three
    // wells.
    EXPECT_EQ(Count(HUDInkFiller::START_POUR_SFX), 3);
    EXPECT_EQ(piecebench::Count(bench.haptics->played, HapticType::LightImpact), 3);
    EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 3));
}

TEST_F(FillInk, AfterAWellIsFullTheBottleWaitsForTheFingerToLift) {
    Carry(AreaOf(0));
    ASSERT_TRUE(bench.StepUntil([&] { return Well(0)->IsFilled(); }, 20));
    EXPECT_TRUE(bottle->canDrag);
    const Vector2 stayed = BottleAt();
    const Vector2 pointer = AreaOf(0);
    // The pointer moves left in steps of 30 up to 180, the point where it is released below, while
    // the bottle stays put.
    for (int i = 1; i <= 6; ++i) bench.MoveTo(pointer + Vector2{-30.0f * static_cast<float>(i), 0});
    EXPECT_EQ(BottleAt(), stayed) << "still held: the bottle stays where it poured";
    bench.Release(pointer + Vector2{-180, 0});
    bench.Step();
    EXPECT_FALSE(bottle->shouldReleasePointer);
    // Over the filled well again: nothing; then on to the next well.
    Carry(AreaOf(0) + Vector2{40, 0});
    // 40 beside the centre is still inside the 160 wide pouring place, so pouring would start here
    // if the well were not already full. The offset also keeps the bottle away from `stayed` for
    // the check below.
    EXPECT_FALSE(bottle->isPouringInk);
    EXPECT_EQ(w->currentFillingWell, nullptr);
    EXPECT_NE(BottleAt(), stayed) << "dragged again";
    bench.Release(BottleAt());
    FillWell(1);
    EXPECT_EQ(w->filledWellsCount, 2);
}

TEST_F(FillInk, OverlappingStartAreasPourIntoTheEarlierWell) {
    // Well 1's pouring place moved onto well 0's.
    Well(1)->GetStartArea()->SetAnchoredPosition(
        Well(0)->GetStartArea()->AnchoredPosition() +
        (Well(0)->GetRectTransform()->AnchoredPosition() - Well(1)->GetRectTransform()->AnchoredPosition()));
    // A start area is positioned relative to its own well, so the distance between the wells had
    // to be added to make both centres meet.
    ASSERT_EQ(AreaOf(0), AreaOf(1));
    // FillWell asserts that well 0 is the one being filled, which is the proof that the earlier
    // well wins while both are empty.
    FillWell(0);
    Carry(AreaOf(1) + Vector2{40, 0});
    EXPECT_EQ(w->currentFillingWell, Well(1)) << "the filled one is skipped";
}

TEST_F(FillInk, ClosingWhilePouringAndReopeningEmptiesTheWellsAndReturnsTheBottle) {
    // The home position is read before the first drag, to compare with after the reopening.
    const Vector2 home = bottle->dragComponent.Get()->GetInitilAnchoredPosition();
    FillWell(0);
    Carry(AreaOf(1));
    bench.StepFor(2.0f);  // tilt, stream, the start sound's length, then the loop
    ASSERT_TRUE(bottle->isDroppingInk);
    ASSERT_TRUE(TaskSound::IsPlaying(bottle->pourInkLoop));
    w->Hide(true);
    EXPECT_FALSE(bottle->pourInkLoop.Get()) << "disabling the bottle stops its sound";
    EXPECT_FALSE(bottle->rotateTween);
    EXPECT_FALSE(bottle->renderInkStream);
    EXPECT_TRUE(bottle->isPouringInk) << "the flags wait for the reset";
    // The finger from Carry is still down; lifting it while the widget is hidden lets the reopened
    // one start without a press.
    bench.Release(BottleAt());
    w->Show(false);
    bench.StepFor(1);
    EXPECT_EQ(w->filledWellsCount, 0);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Well(i)->IsFilled());
        EXPECT_FLOAT_EQ(Well(i)->GetNormalizedFillProgress(), 0);
    }
    EXPECT_EQ(bottle->GetRectTransform()->AnchoredPosition(), home);
    EXPECT_FALSE(bottle->isPouringInk);
    EXPECT_FALSE(bottle->isDroppingInk);
    EXPECT_FLOAT_EQ(bottle->CompletionValue(), 0);
    EXPECT_NEAR(bottle->GetTransform().LocalEulerAngles().z, 0, 0.01f);
    EXPECT_EQ(w->currentFillingWell, nullptr);
    // A complete pour after the reset shows that nothing of the interrupted one blocks the bottle,
    // and the count starts again from 1.
    FillWell(2);
    EXPECT_EQ(w->filledWellsCount, 1);
    EXPECT_EQ(bench.completed, 0);
}

TEST_F(FillInk, TheWellsLevelProgressAndStartAreaEdges) {
    HUDInkWell* well = Well(0);
    ui::RectTransform* level = well->inkFiller.Get();
    struct Level {
        float y;
        float progress;
        bool full;
    };
    // Empty at -100, full at 0.
    const Level levels[] = {{-150, 0, false}, {-100, 0, false}, {-50, 0.5f, false}, {0, 1, true}, {30, 1, true}};
    for (const Level& c : levels) {
        level->SetAnchoredPosition({level->AnchoredPosition().x, c.y});
        // Progress is the level's way from -100 to 0, clamped to 0..1: -50 gives 0.5, while -150
        // gives 0 and 30 gives 1.
        EXPECT_FLOAT_EQ(well->GetNormalizedFillProgress(), c.progress) << c.y;
        EXPECT_EQ(well->IsFull(), c.full) << c.y;
    }
    // The stream reaches from the bottle to the column, less the filled part of the column.
    ui::RectTransform* b = bottle->GetRectTransform();
    const Vector2 wellAt = well->GetRectTransform()->AnchoredPosition();
    b->SetAnchoredPosition(wellAt + Vector2{0, 190});
    level->SetAnchoredPosition({0, -50});
    bottle->SetInkStreamHeight(*well);
    // The bottle hangs 190 above the well and the 100 high column is half full, so the stream is
    // 190 - 50 = 140 long.
    EXPECT_FLOAT_EQ(bottle->inkBodyRect.Get()->SizeDelta().y, 190 - 100 * 0.5f);

    // The pouring place is 160 x 120 around (0, 190) of the well; its edges count.
    struct Spot {
        Vector2 offset;
        bool inside;
    };
    const Spot spots[] = {{{80, 190}, true},     {{-80, 190}, true},   {{0, 250}, true}, {{0, 130}, true},
                          {{80.5f, 190}, false}, {{0, 129.5f}, false}, {{0, 0}, false}};
    for (const Spot& s : spots) {
        b->SetAnchoredPosition(wellAt + s.offset);
        // Half the size is 80 by 60, so x runs from -80 to 80 and y from 130 to 250. The spots at
        // 80.5 and 129.5 lie just outside.
        EXPECT_EQ(well->IsInFillArea(bottle), s.inside) << s.offset.x << "," << s.offset.y;
    }
    EXPECT_FALSE(well->IsInFillArea(nullptr));

    // A drop step on a well not yet full raises its level and sounds the well.
    well->pourInkSFX = "SFX_InkDrip";
    level->SetAnchoredPosition({0, -60});
    well->OnDropInk();
    EXPECT_GT(level->AnchoredPosition().y, -60);
    // The well holds the bare clip name; the folder is put in front of it when the sound is
    // played.
    EXPECT_TRUE(bench.Played("Sounds/SFX/Minigames/Mansion/SFX_InkDrip"));
    EXPECT_FALSE(well->IsFilled());

    // A drop step on a full well reports it full every time.
    int filled = 0;
    well->AddOnFilled([&](HUDInkWell&) { ++filled; });
    level->SetAnchoredPosition({0, 0});
    well->OnDropInk();
    well->OnDropInk();
    EXPECT_EQ(filled, 2);
    EXPECT_TRUE(well->IsFilled());
}

}  // namespace
