/*
 * Drags the jar out of its holder with a simulated pointer and checks that the task completes the
 * moment the jar passes an edge, and just once. Positions are offsets from the holder's centre,
 * which match the jar's anchored position because the jar rests at zero there. Each game is
 * followed by closing and opening the widget again, which has to put the jar back.
 */
#include <gtest/gtest.h>

#include "minigames/grablava/GrabLavaContainerTaskWidget.h"
#include "minigames/grablava/GrabLavaTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

struct GrabLavaFixture : ::testing::Test {
    taskbench::TaskBench bench{GrabLavaTemplates::Register};
    GrabLavaContainerTaskWidget* w = nullptr;
    Vector2 holder;  // screen centre of the holder, where the jar rests
    void SetUp() override {
        w = bench.Open<GrabLavaContainerTaskWidget>("GrabLavaContainerTaskWidget");
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->lavaContainer.Get(), nullptr);
        ASSERT_NE(w->dragBounds.Get(), nullptr);
        bench.Step();
        holder = bench.CentreOf("Holder");
    }
    Vector2 Jar() const { return w->lavaContainer->GetRectTransform()->AnchoredPosition(); }
    void Reopen() {
        w->Hide(true);
        w->Show(false);
        bench.Step();
    }
    // Grabs the jar at its centre and moves it through the given offsets from the holder's centre.
    void Pull(std::initializer_list<Vector2> path, bool release = true) {
        // Presses wherever the jar lies now, while the path is measured from the holder. The two
        // agree only when the jar is at rest, so a pull should start from there.
        bench.Press(taskbench::TaskBench::CentreOf(*w->lavaContainer->GetRectTransform()));
        for (Vector2 p : path) bench.MoveTo(holder + p);
        // Releases at the last offset, so the path must not be empty.
        if (release) bench.Release(holder + *(path.end() - 1));
    }
};

TEST_F(GrabLavaFixture, PullingTheJarAcrossAnyEdgeCompletes) {
    EXPECT_FALSE(bench.Screenshot("GrabLavaContainerTaskWidget").empty());
    // The holder's area is 220 x 260 around the jar's rest.
    struct Case {
        const char* name;
        Vector2 edge, beyond;
    };
    // Half of 220 is 110 and half of 260 is 130. Each case stops exactly on an edge and then goes
    // 1 beyond it.
    const Case cases[] = {
        {"right", {110, 0}, {111, 0}},
        {"left", {-110, 20}, {-111, 20}},
        {"top", {-30, 130}, {-30, 131}},
        {"bottom", {40, -130}, {40, -131}},
    };
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pull({c.edge * 0.3f, c.edge * 0.6f, c.edge}, false);
        EXPECT_NEAR(Jar().x, c.edge.x, 0.01f);
        EXPECT_NEAR(Jar().y, c.edge.y, 0.01f);
        EXPECT_EQ(bench.completed, done) << "on the very edge it is still in the holder";
        // Completion comes from the move itself, while the pointer is still down.
        bench.MoveTo(holder + c.beyond);
        EXPECT_EQ(bench.completed, ++done);
        EXPECT_FALSE(w->lavaContainer->GetCanDrag());
        // The jar's place at completion, against which the further move and the release are
        // compared.
        const Vector2 left = Jar();
        bench.MoveTo(holder + c.beyond * 2);
        bench.Release(holder + c.beyond * 2);
        EXPECT_NEAR(Jar().x, left.x, 0.01f) << "no more dragging";
        EXPECT_EQ(bench.completed, done) << "once";
        // The first round waits for the widget to close by itself, the later ones close it at
        // once, so both ways of closing are followed by a reset.
        if (done == 1) {
            bench.Step();
            bench.Screenshot("GrabLavaContainerTaskWidget_Out");
            EXPECT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 10));
            EXPECT_EQ(bench.closed, 1);
            w->Show(false);
            bench.Step();
        } else {
            Reopen();
        }
        EXPECT_NEAR(Jar().x, 0, 0.01f);
        EXPECT_NEAR(Jar().y, 0, 0.01f);
    }
}

TEST_F(GrabLavaFixture, AJarLeftInsideStaysUntilTheNextOpening) {
    Pull({{30, 30}, {60, 90}});
    // Time enough for a jar that sprang back to the holder to be noticed.
    bench.StepFor(0.5f);
    EXPECT_NEAR(Jar().x, 60, 0.01f);
    EXPECT_NEAR(Jar().y, 90, 0.01f);
    EXPECT_EQ(bench.completed, 0);
    EXPECT_TRUE(w->lavaContainer->GetCanDrag());
    Reopen();
    EXPECT_NEAR(Jar().x, 0, 0.01f);
    EXPECT_NEAR(Jar().y, 0, 0.01f);
    EXPECT_NEAR(w->lavaContainer->GetTransform().LocalScale().x, 1, 0.01f);
    EXPECT_TRUE(w->lavaContainer->GetCanDrag());
}

}  // namespace
