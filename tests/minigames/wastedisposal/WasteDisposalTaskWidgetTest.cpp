/*
 * Tests the waste disposal minigame, where pieces appear, sink through a field and are shot by
 * clicking them. The fixture opens the widget with a fixed seed, and its helpers wait for the
 * newest piece and click its current centre. Each hit adds 10 points, moves the gauge and returns
 * the piece to a pool; 100 points complete the step and stop the spawning. Because pieces are
 * pooled, a test can still ask a piece about its state after it has left the field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "minigames/wastedisposal/WasteDisposalTaskWidget.h"
#include "minigames/wastedisposal/WasteDisposalTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kShot = "Sounds/SFX/SFX_LaserShot";
constexpr const char* kBurn = "Sounds/SFX/SFX_FireBurn";
constexpr const char* kPoints = "Sounds/SFX/SFX_WastePoints";

struct WasteDisposal : ::testing::Test {
    taskbench::TaskBench bench{WasteDisposalTemplates::Register};
    WasteDisposalTaskWidget* w = nullptr;
    void SetUp() override {
        // Seeding before the widget opens makes the random course of the game repeatable.
        bench.e.GetRandom().Seed(11);
        w = bench.Open<WasteDisposalTaskWidget>("WasteDisposalTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    int Count(const char* clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), std::string(clip)));
    }
    // Steps until the newest entry holds a live piece or the limit is reached. The result can be
    // null, so callers check it before use.
    HUDWasteDisposalItem* WaitForPiece() {
        bench.StepUntil([&] { return !w->spawnedItems.empty() && w->spawnedItems.back().Get(); }, 5);
        return w->spawnedItems.empty() ? nullptr : w->spawnedItems.back().Get();
    }
    // Presses the newest piece where it is.
    bool ShootPiece() {
        HUDWasteDisposalItem* item = WaitForPiece();
        if (!item) return false;
        // The centre is read right before the click because pieces keep moving. True means only
        // that a click was made; whether it hit shows in the score.
        bench.Click(taskbench::TaskBench::CentreOf(*item->rectTransform.Get()));
        return true;
    }
    float Needle() const {
        float z = w->scoreNeedle->LocalEulerAngles().z;
        // Maps angles above 180 to negative ones so the needle's two sides can be compared
        // directly: 256 becomes -104, while 104 stays.
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(WasteDisposal, TenHitsFillTheGaugeTurnTheNeedleAndComplete) {
    EXPECT_FLOAT_EQ(w->scoreFill->FillAmount(), 0);
    EXPECT_NEAR(Needle(), 130, 1e-3f);
    ASSERT_NE(WaitForPiece(), nullptr);
    EXPECT_FALSE(bench.Screenshot("WasteDisposalTaskWidget").empty());
    struct Expect {
        int hits;
        float fill;
        float needle;
    };
    // After a hit the fill is 0.1 + 0.08 per hit, so 5 hits give 0.5 and 10 give 0.9, though the
    // gauge starts at 0. The needle turns 26 degrees per hit from 130: 5 hits give 0 and 10 give
    // -130.
    const Expect marks[] = {{1, 0.18f, 104}, {5, 0.5f, 0}, {9, 0.82f, -104}, {10, 0.9f, -130}};
    int hits = 0;
    for (const Expect& m : marks) {
        // The hit count carries over between the marks, so the loop fires 1, 4, 4 and then 1 shot.
        while (hits < m.hits) {
            ASSERT_TRUE(ShootPiece()) << hits;
            ++hits;
            ASSERT_EQ(w->currentScore, hits * 10);
        }
        EXPECT_NEAR(w->scoreFill->FillAmount(), m.fill, 1e-4f) << m.hits;
        EXPECT_NEAR(Needle(), m.needle, 1e-2f) << m.hits;
        EXPECT_EQ(bench.completed, m.hits == 10 ? 1 : 0) << m.hits;
    }
    EXPECT_TRUE(w->isCompleted);
    EXPECT_FALSE(w->isSpawning);
    EXPECT_TRUE(w->spawnedItems.empty());
    EXPECT_EQ(Count(kBurn), 10);
    // Nothing spawns or scores any more.
    bench.StepFor(2);
    EXPECT_TRUE(w->spawnedItems.empty());
    EXPECT_EQ(w->currentScore, 100);
    EXPECT_TRUE(bench.StepUntil([&] { return bench.closed == 1; }, 2));
    // The background sound's handle is empty once the widget has closed.
    EXPECT_FALSE(w->backgroundAudioSource);
}

TEST_F(WasteDisposal, AMissPlaysOnlyTheShotAndAHitPlaysShotBurnAndPoints) {
    HUDWasteDisposalItem* item = WaitForPiece();
    ASSERT_NE(item, nullptr);
    // A spot 250 units below the field's centre, meant to hold no piece while the first one is
    // still up.
    const Vector2 empty = bench.CentreOf("Field") + Vector2{0, -250};
    bench.Click(empty);
    EXPECT_EQ(Count(kShot), 1);
    EXPECT_EQ(Count(kBurn), 0);
    EXPECT_EQ(Count(kPoints), 0);
    EXPECT_EQ(w->currentScore, 0);
    ASSERT_TRUE(ShootPiece());
    EXPECT_EQ(Count(kShot), 2);
    EXPECT_EQ(Count(kBurn), 1);
    EXPECT_EQ(Count(kPoints), 1);
    EXPECT_EQ(w->currentScore, 10);
    // The piece found before the miss is the one that was hit, and it is back in the pool.
    EXPECT_TRUE(item->IsPooled());
}

TEST_F(WasteDisposal, TheCrosshairFollowsThePointerInsideItsArea) {
    const Vector2 centre = bench.CentreOf("CrosshairContainer");
    struct Case {
        Vector2 pointer;
        Vector2 expected;
    };
    // Inside the area the crosshair takes the pointer's offset unchanged. Outside, each axis is
    // limited on its own: 2000 becomes 410 with y still 0, and -900 becomes -280 with x still -30.
    const Case cases[] = {
        {centre + Vector2{100, -50}, {100, -50}},
        {centre + Vector2{2000, 0}, {410, 0}},
        {centre + Vector2{-30, -900}, {-30, -280}},
    };
    for (const Case& c : cases) {
        bench.MoveTo(c.pointer);
        bench.Step();
        const Vector2 at = w->crosshair->GetRectTransform()->AnchoredPosition();
        EXPECT_NEAR(at.x, c.expected.x, 0.5f);
        EXPECT_NEAR(at.y, c.expected.y, 0.5f);
    }
}

TEST_F(WasteDisposal, PiecesThatSinkOutOfTheAreaVanishWithoutScore) {
    HUDWasteDisposalItem* item = WaitForPiece();
    ASSERT_NE(item, nullptr);
    // No shot is fired, so sinking out of the area is the only way this piece can reach the pool.
    EXPECT_TRUE(bench.StepUntil([&] { return item->IsPooled(); }, 10));
    EXPECT_EQ(w->currentScore, 0);
    EXPECT_EQ(Count(kBurn), 0);
}

TEST_F(WasteDisposal, ReopeningClearsThePiecesAndTheScore) {
    // Scores first, so that the reset to 0 after reopening is a visible change.
    ASSERT_TRUE(ShootPiece());
    // A second piece is left in the field on purpose, to be cleared by the reopening.
    HUDWasteDisposalItem* left = WaitForPiece();
    ASSERT_NE(left, nullptr);
    w->Hide(false);
    EXPECT_FALSE(w->backgroundAudioSource);
    w->Show(false);
    bench.Step();
    EXPECT_TRUE(left->IsPooled());
    EXPECT_EQ(w->currentScore, 0);
    EXPECT_FLOAT_EQ(w->scoreFill->FillAmount(), 0);
    EXPECT_TRUE(w->backgroundAudioSource);
}

}  // namespace

namespace {

// Removing one listener of a piece keeps the others, even those made by the same code.
TEST_F(WasteDisposal, RemovingOneListenerOfAPieceKeepsTheOthers) {
    HUDWasteDisposalItem* item = WaitForPiece();
    ASSERT_NE(item, nullptr);
    std::vector<int> heard;
    // Callbacks from this helper share one closure type and differ only in the captured number, so
    // removal has to tell them apart by something other than their type.
    auto make = [&](int n) { return IClickable::Callback([&heard, n](IClickable&) { heard.push_back(n); }); };
    const IClickable::Callback first = make(1), second = make(2);
    item->AddOnClicked(first);
    item->AddOnClicked(second);
    item->RemoveOnClicked(first);
    item->RemoveOnClicked(make(3));  // never added: nothing
    heard.clear();
    // Raises the click directly, without the pointer. A list of just 2 shows that the second
    // listener ran once and the removed one did not run.
    item->OnClicked();
    EXPECT_EQ(heard, std::vector<int>{2});
}

}  // namespace
