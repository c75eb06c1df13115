/*
 * Plays the task of taking a crashed satellite apart: one A screw, a connector, four B screws and
 * a data card, each unlocked by the step before. The fixture opens the widget and offers helpers
 * to hold a screw, drag a part and count sounds, and one helper plays the whole sequence while
 * checking each lock. The tests use it for the normal order, for different B orders and for
 * reopening, and check early releases, locked parts and short drops on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/satellite/CrashedSateliteTaskWidget.h"
#include "minigames/satellite/SatelliteTemplates.h"
#include "tasks/pieces/UIOutline.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
constexpr const char* kTurn = "Sounds/SFX/Minigames/Spaceship/SFX_DissassemblyScrewTurnLoop";
constexpr const char* kDrop = "Sounds/SFX/Minigames/Spaceship/SFX_DissassemblyScrewDrop";
constexpr const char* kCase = "Sounds/SFX/Minigames/Spaceship/SFX_DissassemblyCase";
constexpr const char* kPull = "Sounds/SFX/Minigames/Spaceship/SFX_LavaJarSuction";

struct SatelliteFixture : ::testing::Test {
    taskbench::TaskBench bench{SatelliteTemplates::Register};
    CrashedSateliteTaskWidget* w = nullptr;

    // Not part of SetUp, because one test opens the widget twice on the same bench.
    void Open() {
        w = bench.Open<CrashedSateliteTaskWidget>(SatelliteTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    // Counts starts since the log was last cleared, so a loop that goes on playing counts once for
    // each hold.
    int Heard(const char* clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip;
        return n;
    }
    static Vector2 At(const engine::Component& c) {
        return taskbench::TaskBench::CentreOf(*c.GetGameObject().GetComponent<ui::RectTransform>());
    }
    // A missing image or material also counts as not highlighted, so a false result does not prove
    // that the picture exists.
    bool Highlighted(CrashedSateliteScrew& s) {
        auto* image = s.highlighterComponent->imageReference.Get();
        return image && image->Material() && image->Material()->IsKeywordEnabled(UIOutline::kOn);
    }
    bool BarShown() { return w->progressBarContainer->GetGameObject().ActiveInHierarchy(); }
    float Fill() { return w->progressBarFill->FillAmount(); }
    // A screw needs 3 s. The tests use 3.1 to get it out and 2.9 to stop just short.
    void HoldScrew(CrashedSateliteScrew& s, float seconds) {
        bench.Press(At(s));
        bench.StepFor(seconds);
        bench.Release(At(s));
        bench.Step();  // the hold helper reports the release a frame later
    }
    void DragTo(CrashedSateliteDraggablePart& part, const char* target) {
        bench.Drag(At(part), bench.CentreOf(target), 20);
    }
    // A screws, the connector, B screws and the card in order, checking each phase.
    void PlayThrough(const std::vector<int>& bOrder) {
        // Needs a freshly opened satellite and a sound log without pull, drop or case sounds,
        // since the counts below are absolute.
        auto& a = *w->componentAScrew.Get();
        HoldScrew(a, 3.1f);
        EXPECT_FALSE(a.canScrew);
        bench.StepFor(0.5f);
        EXPECT_FALSE(a.GetGameObject().ActiveSelf()) << "the A screw faded out";
        EXPECT_TRUE(w->connection->GetCanDrag());
        for (auto& b : w->componentBScrews) EXPECT_FALSE(b->canScrew) << "B waits for the connector";
        DragTo(*w->connection.Get(), "UnplugPosition");
        EXPECT_EQ(Heard(kPull), 1) << "the connector's grab sound from its resting height";
        EXPECT_FALSE(w->connection->GetCanDrag());
        // The B screws unlock only after part A has faded away, so the wait must come before they
        // are checked.
        ASSERT_TRUE(bench.StepUntil([&] { return !w->componentAFader->GetGameObject().ActiveSelf(); }, 3));
        for (auto& b : w->componentBScrews) {
            EXPECT_TRUE(b->canScrew);
            EXPECT_TRUE(Highlighted(*b.Get()));
        }
        int done = 0;
        for (int i : bOrder) {
            // The order holds indexes into the four B screws; at() throws on a wrong one.
            auto& s = *w->componentBScrews.at(static_cast<size_t>(i)).Get();
            EXPECT_EQ(Heard(kCase), 0) << "the case waits for the last screw";
            HoldScrew(s, 3.1f);
            // The A screw made the first drop sound, so the first B screw brings the count to 2
            // and the fourth to 5.
            EXPECT_EQ(Heard(kDrop), 2 + done++);
        }
        EXPECT_EQ(Heard(kCase), 1);
        EXPECT_FALSE(w->dataCard->GetCanDrag()) << "until the case has faded";
        // The case sound starts with the last screw, but the card stays locked while the case
        // fades, so dragging at once would do nothing.
        ASSERT_TRUE(bench.StepUntil([&] { return w->dataCard->GetCanDrag(); }, 3));
        EXPECT_FALSE(w->componentBFader->GetGameObject().ActiveSelf());
        DragTo(*w->dataCard.Get(), "ExtractDataPosition");
    }
};

TEST_F(SatelliteFixture, TakingTheSatelliteApartInOrderCompletes) {
    Open();
    ASSERT_NE(w->componentAScrew.Get(), nullptr);
    ASSERT_EQ(w->componentBScrews.size(), 4u);
    EXPECT_TRUE(Highlighted(*w->componentAScrew.Get()));
    EXPECT_FALSE(BarShown());
    EXPECT_FALSE(bench.Screenshot("CrashedSateliteTaskWidget").empty());
    // Half-way through the first screw the bar sits on it and shows the progress.
    bench.Press(At(*w->componentAScrew.Get()));
    // 1.5 s of the 3 s needed is a fill of 0.5.
    bench.StepFor(1.5f);
    EXPECT_TRUE(BarShown());
    EXPECT_NEAR(Fill(), 0.5f, 0.05f);
    // The bar is moved under the screw being turned, so a single bar can serve different screws.
    EXPECT_EQ(w->progressBarContainer->GetTransform().Parent(), &w->componentAScrew->GetTransform());
    EXPECT_EQ(Heard(kTurn), 1);
    // Turned clockwise at 45 degrees a second.
    const float z = std::fmod(w->componentAScrew->screw->GetTransform().LocalEulerAngles().z + 540.0f, 360.0f) - 180.0f;
    // The engine may give the angle as 292.5. Adding 540 and taking the remainder by 360 leaves
    // 112.5, and subtracting 180 gives -67.5, which is 1.5 s at 45 degrees clockwise.
    EXPECT_NEAR(z, -1.5f * 45, 4);
    EXPECT_FALSE(bench.Screenshot("CrashedSateliteTaskWidgetUnscrewing").empty());
    // Letting go here throws the half turn away, so PlayThrough can begin with a full hold on the
    // same screw.
    bench.Release(At(*w->componentAScrew.Get()));
    PlayThrough({0, 1, 2, 3});
    EXPECT_EQ(bench.completed, 1);
    ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
    EXPECT_EQ(bench.closed, 1);
}

TEST_F(SatelliteFixture, ReleasingAScrewEarlyStartsItOverAndHidesTheBar) {
    Open();
    auto& a = *w->componentAScrew.Get();
    HoldScrew(a, 2.9f);
    EXPECT_FLOAT_EQ(a.screwProgress, 0);
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(a.canScrew);
    EXPECT_EQ(Heard(kDrop), 0);
    bench.Press(At(a));
    bench.StepFor(0.5f);
    // 0.5 s of 3 is about 0.17. Had the 2.9 s been kept, the screw would already be out.
    EXPECT_NEAR(Fill(), 0.5f / 3, 0.03f) << "the next hold starts from 0";
    // Makes 3.2 s in one unbroken hold, enough to get the screw out while the pointer is still
    // down.
    bench.StepFor(2.7f);
    EXPECT_EQ(Heard(kDrop), 1);
    bench.Release(At(a));
}

TEST_F(SatelliteFixture, BScrewsDoNothingBeforeTheConnectorIsUnplugged) {
    Open();
    auto& b = *w->componentBScrews.at(0).Get();
    // Starts the hold on the component itself, so the screw has to refuse it even when the hold
    // gets through. The 4 s are more than an unlocked screw would need.
    b.holdComponent->StartHold();  // as a press on it would
    bench.StepFor(4);
    b.holdComponent->StopHold();
    bench.Step();
    EXPECT_EQ(Heard(kTurn), 0);
    EXPECT_FALSE(BarShown());
    EXPECT_FLOAT_EQ(b.screwProgress, 0);
    EXPECT_TRUE(b.GetGameObject().ActiveSelf());
    // The connector does not move before its screw is out.
    const Vector2 before = At(*w->connection.Get());
    DragTo(*w->connection.Get(), "UnplugPosition");
    // The distance between the two centres is compared, so a move in either direction would show.
    EXPECT_NEAR((At(*w->connection.Get()) - before).Magnitude(), 0, 1e-2);
}

TEST_F(SatelliteFixture, TheCaseFadesOnlyAfterTheLastScrewInAnyOrder) {
    for (const std::vector<int>& order : {std::vector<int>{2, 0, 3, 1}, std::vector<int>{3, 2, 1, 0}}) {
        // Both rounds share one bench, so the completion count and sound log are cleared before
        // each; otherwise the first round's sounds would break the totals in PlayThrough.
        bench.completed = 0;
        bench.audio->started.clear();
        Open();
        PlayThrough(order);
        EXPECT_EQ(bench.completed, 1);
        bench.StepFor(1);
    }
}

TEST_F(SatelliteFixture, AConnectorDroppedShortOfItsPlaceStaysDraggable) {
    Open();
    HoldScrew(*w->componentAScrew.Get(), 3.1f);
    auto& plug = *w->connection.Get();
    const Vector2 target = bench.CentreOf("UnplugPosition");
    // Ends 45 units left of the target, outside the landing distance of 30. The part must stay
    // free to be picked up again, and part A must not start to go.
    bench.Drag(At(plug), target + Vector2{-45, 0}, 20);
    EXPECT_TRUE(plug.GetCanDrag());
    EXPECT_FALSE(plug.GetIsInSnapPosition());
    EXPECT_TRUE(w->componentAFader->GetGameObject().ActiveSelf());
    // Picked up from wherever it now lies and dropped 25 units away, which is near enough to land
    // and lock.
    bench.Drag(At(plug), target + Vector2{-25, 0}, 20);
    EXPECT_TRUE(plug.GetIsInSnapPosition()) << "within 30 it lands";
    EXPECT_FALSE(plug.GetCanDrag());
}

TEST_F(SatelliteFixture, ReopeningAfterCompletionAssemblesTheSatelliteAgain) {
    Open();
    PlayThrough({0, 1, 2, 3});
    ASSERT_EQ(bench.completed, 1);
    ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
    // Shows the same widget object again without Open, so everything faded, unscrewed or moved in
    // the first run has to be restored by the widget.
    w->Show(false);
    bench.Step();
    EXPECT_TRUE(w->componentAFader->GetGameObject().ActiveSelf());
    EXPECT_TRUE(w->componentBFader->GetGameObject().ActiveSelf());
    // Being active is not enough: the fade may have left the part transparent, so its alpha is
    // checked too.
    EXPECT_FLOAT_EQ(w->componentAFader->graficReference->GetAlpha(), 1);
    EXPECT_TRUE(w->componentAScrew->GetGameObject().ActiveSelf());
    EXPECT_TRUE(w->componentAScrew->canScrew);
    EXPECT_TRUE(Highlighted(*w->componentAScrew.Get()));
    for (auto& b : w->componentBScrews) {
        EXPECT_TRUE(b->GetGameObject().ActiveSelf());
        // The B screws are back in place but locked and unlit, so only the A screw invites a hold,
        // as at the first opening.
        EXPECT_FALSE(b->canScrew);
        EXPECT_FALSE(Highlighted(*b.Get()));
    }
    EXPECT_TRUE(w->connection->GetGameObject().ActiveSelf());
    EXPECT_FALSE(w->connection->GetCanDrag());
    EXPECT_TRUE(w->dataCard->GetGameObject().ActiveSelf());
    EXPECT_FALSE(w->dataCard->GetCanDrag());
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_FALSE(BarShown());
}

}  // namespace
