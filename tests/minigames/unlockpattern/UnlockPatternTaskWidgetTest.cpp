/*
 * Tests the unlock pattern minigame and the parser for its stored patterns. A helper opens the
 * widget with a seed, reads the pattern drawn for that opening and traces node paths with small
 * pointer moves. Because a node is picked up when the pointer passes over it, the helper steers
 * through the gaps between nodes so that only the intended ones are touched. Outcomes are read
 * from the selected nodes, node sprites and colours, the line's points, sounds and the bench
 * counters. The last test parses text directly and loads the packaged patterns without opening a
 * widget.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/unlockpattern/UnlockPatternResource.h"
#include "minigames/unlockpattern/UnlockPatternTaskWidget.h"
#include "minigames/unlockpattern/UnlockPatternTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;

constexpr const char* kSuccess = "Sounds/SFX/SFX_KeypadSuccess";
constexpr const char* kFail = "Sounds/SFX/SFX_KeypadFail";
constexpr const char* kInput = "Sounds/SFX/SFX_KeypadInput";

// A plain struct and not a gtest fixture, so that one test can create a fresh bench and widget for
// each seed in a loop.
struct UnlockPattern {
    taskbench::TaskBench bench{UnlockPatternTemplates::Register};
    UnlockPatternTaskWidget* w = nullptr;

    // The seed decides which pattern is drawn, so it must be set before the widget opens. With
    // repair set, the widget is opened on behalf of a repair and ends differently.
    void Open(uint64_t seed, bool repair = false) {
        bench.e.GetRandom().Seed(seed);
        w = repair ? bench.OpenRepair<UnlockPatternTaskWidget>("UnlockPatternTaskWidget")
                   : bench.Open<UnlockPatternTaskWidget>("UnlockPatternTaskWidget");
        ASSERT_NE(w, nullptr);
        bench.Step();
        ASSERT_TRUE(w->HasValidPattern());
    }
    const std::vector<int>& Pattern() const { return w->unlockPattern->pattern; }
    HUDUnlockPatternNode& Node(int i) const { return *w->nodes[static_cast<size_t>(i)].Get(); }
    Vector2 Centre(int i) const { return taskbench::TaskBench::CentreOf(*Node(i).GetRect()); }
    // Judged by the sprite shown: a node counts as reached when it displays its nodeReached
    // sprite.
    bool Reached(int i) const { return Node(i).GetNode()->sprite == Node(i).nodeReached; }
    int Count(const char* clip) const {
        auto s = bench.SoundsPlayed();
        return static_cast<int>(std::count(s.begin(), s.end(), std::string(clip)));
    }
    void Line(Vector2 from, Vector2 to) {
        // Keeps each move at 25 units or less so that no node is jumped over. A distance of 60
        // gives 3 moves of 20, and a distance of 0 still gives one move, which avoids a division
        // by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from).Magnitude() / 25.0f)));
        for (int k = 1; k <= steps; ++k) bench.MoveTo(from + (to - from) * (static_cast<float>(k) / steps));
    }
    // From node a's centre to node b's along the gaps between the nodes, so that no other node's
    // rectangle is crossed: out to a's corner facing b, along the gap lines, in from b's corner.
    void Route(int a, int b) {
        const Vector2 ca = Centre(a), cb = Centre(b);
        const float half = 100;
        // Differences of up to 1 unit count as aligned and give 1 from both ends, so aligned nodes
        // are left and entered on the same side. For centres (0,0) and (0,300) the path runs
        // through (100,100) and (100,200) to the second centre.
        auto toward = [](float from, float to) { return to > from + 1 ? 1.0f : (to < from - 1 ? -1.0f : 1.0f); };
        const Vector2 outA{ca.x + half * toward(ca.x, cb.x), ca.y + half * toward(ca.y, cb.y)};
        const Vector2 inB{cb.x + half * toward(cb.x, ca.x), cb.y + half * toward(cb.y, ca.y)};
        Line(ca, outA);
        // Goes sideways first at the height of a's corner, then up or down at the x of b's corner,
        // so both legs stay on gap lines.
        Line(outA, {inB.x, outA.y});
        Line({inB.x, outA.y}, inB);
        Line(inB, cb);
    }
    // Presses node path[0], routes through the rest and releases on the last.
    void Trace(const std::vector<int>& path) {
        // The path must not be empty. With a single node the loop is skipped, leaving a press and
        // release on the same spot.
        bench.Press(Centre(path.front()));
        for (size_t i = 1; i < path.size(); ++i) Route(path[i - 1], path[i]);
        bench.Release(Centre(path.back()));
        bench.Step();
    }
    int NodeNotIn(const std::vector<int>& p) const {
        // Gives the lowest index that is missing from the path, or -1 when the path covers the
        // whole board.
        for (int i = 0; i < static_cast<int>(w->nodes.size()); ++i)
            if (std::find(p.begin(), p.end(), i) == p.end()) return i;
        return -1;
    }
};

TEST(UnlockPattern, TheBoardMarksTheStartAndEndAndTheHintBreathes) {
    UnlockPattern u;
    u.Open(3);
    const auto& p = u.Pattern();
    for (int i = 0; i < static_cast<int>(u.w->nodes.size()); ++i) {
        const bool start = i == p.front(), end = i == p.back();
        EXPECT_EQ(u.Node(i).lockedLock->ActiveSelf(), start) << i;
        EXPECT_EQ(u.Node(i).unlockedLock->ActiveSelf(), end) << i;
        EXPECT_EQ(u.Node(i).nodeSignaler->ActiveSelf(), start || end) << i;
        // The two ends show the reached sprite from the outset, before any input.
        EXPECT_EQ(u.Reached(i), start || end) << i;
    }
    // The hint line must run through the node positions in pattern order, one point per node.
    const auto& hint = u.w->solutionRenderer->points;
    ASSERT_EQ(hint.size(), p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 expected = u.Node(p[i]).GetRect()->AnchoredPosition();
        EXPECT_NEAR(hint[i].x, expected.x, 1e-3f);
        EXPECT_NEAR(hint[i].y, expected.y, 1e-3f);
    }
    EXPECT_FALSE(u.w->inputConectionRenderer->GetGameObject().ActiveSelf());
    // Hidden during the first delay, then fading in; the label has blinked out by then.
    u.bench.StepFor(1.5f);
    EXPECT_NEAR(u.w->solutionRenderer->GetAlpha(), 0, 1e-3f);
    // Brings the total to 3.6 s, by which time the hint has begun to show.
    u.bench.StepFor(2.1f);
    EXPECT_GT(u.w->solutionRenderer->GetAlpha(), 0.05f);
    EXPECT_NEAR(u.w->loadingLabel->GetAlpha(), 0, 1e-3f);
    EXPECT_FALSE(u.bench.Screenshot("UnlockPatternTaskWidget").empty());
}

TEST(UnlockPattern, TracingThePatternCompletesTheStepForEveryStoredPattern) {
    std::vector<std::vector<int>> seen;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        // A new bench per seed lets every count below start from zero.
        UnlockPattern u;
        u.Open(seed);
        const auto p = u.Pattern();
        u.Trace(p);
        EXPECT_EQ(u.bench.completed, 1) << seed;
        EXPECT_EQ(u.Count(kSuccess), 1) << seed;
        // One sound fewer than there are nodes: a pattern of 5 nodes gives 4.
        EXPECT_EQ(u.Count(kInput), static_cast<int>(p.size()) - 1) << seed;
        EXPECT_EQ(u.w->selectedNodesIndex, p) << seed;
        if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        if (seed == 1) {
            // Red drops while green stays full, which is what tells this flicker from the red one
            // after a failure.
            const engine::Color c = u.Node(p[1]).GetNode()->GetColor();
            EXPECT_TRUE(c.r < 0.99f && c.g > 0.99f) << "flickers green";
            u.bench.StepFor(0.7f);
            EXPECT_FALSE(u.w->IsVisible());
        }
    }
    // The 24 seeds together must draw all six stored patterns, and each was completed by its own
    // trace above.
    EXPECT_EQ(seen.size(), 6u) << "each opening draws one of the six patterns";
}

TEST(UnlockPattern, WrongTracesFlashRedClearTheLineAndLetThePlayerTryAgain) {
    UnlockPattern u;
    u.Open(5);
    const std::vector<int> p = u.Pattern();
    // Four nodes are needed so that swapping positions 1 and 2 changes only the middle and leaves
    // start and end in place.
    ASSERT_GE(p.size(), 4u);
    std::vector<int> swapped = p;
    std::swap(swapped[1], swapped[2]);
    std::vector<int> detour = p;
    // Inserts a foreign node right after the start, while the remaining nodes keep their correct
    // order.
    detour.insert(detour.begin() + 1, u.NodeNotIn(p));
    struct Case {
        const char* what;
        std::vector<int> path;
    };
    const Case cases[] = {
        {"passes over a node outside the pattern", detour},
        {"right nodes in another order", swapped},
        {"stops one node short", std::vector<int>(p.begin(), p.end() - 1)},
        {"released on the start node", {p.front()}},
    };
    // All cases run on the same widget, so the fail sound count rises by exactly one per case,
    // from 1 to 4.
    int fails = 0;
    for (const Case& c : cases) {
        u.Trace(c.path);
        EXPECT_EQ(u.bench.completed, 0) << c.what;
        EXPECT_EQ(u.Count(kFail), ++fails) << c.what;
        EXPECT_TRUE(u.w->selectedNodes.empty()) << c.what;
        EXPECT_FALSE(u.w->inputConectionRenderer->GetGameObject().ActiveSelf()) << c.what;
        // The path released on the start node has no second node whose colour could be checked.
        if (c.path.size() > 1) {
            const engine::Color col = u.Node(c.path[1]).GetNode()->GetColor();
            EXPECT_TRUE(col.g < 0.99f && col.r > 0.99f) << c.what << ": flickers red";
        }
        // After the flash, the nodes touched by the failed trace must have lost the reached
        // sprite, while start and end keep theirs. The next case depends on this clean board.
        u.bench.StepFor(0.55f);
        for (int i = 0; i < static_cast<int>(u.w->nodes.size()); ++i)
            EXPECT_EQ(u.Reached(i), i == p.front() || i == p.back()) << c.what << " node " << i;
    }
    // The correct trace still works after four failures in a row.
    u.Trace(p);
    EXPECT_EQ(u.bench.completed, 1);
}

TEST(UnlockPattern, PressingAnotherNodeStartsNothing) {
    UnlockPattern u;
    u.Open(2);
    const std::vector<int> p = u.Pattern();
    const int other = u.NodeNotIn(p);
    // Puts a foreign node before the complete pattern. The pointer then crosses every correct node
    // in order, yet nothing may be selected, because the press did not begin on the start node.
    std::vector<int> path{other};
    path.insert(path.end(), p.begin(), p.end());
    u.Trace(path);
    EXPECT_FALSE(u.w->isSelectingPattern);
    EXPECT_TRUE(u.w->selectedNodes.empty());
    EXPECT_EQ(u.Count(kInput), 0);
    EXPECT_EQ(u.Count(kFail), 0);
    EXPECT_EQ(u.bench.completed, 0);
}

TEST(UnlockPattern, TheLineFollowsThePointerThroughTheReachedNodes) {
    UnlockPattern u;
    u.Open(4);
    const std::vector<int> p = u.Pattern();
    u.bench.Press(u.Centre(p[0]));
    u.Route(p[0], p[1]);
    u.Line(u.Centre(p[1]), u.Centre(p[1]) + Vector2{0, 60});
    const auto& pts = u.w->inputConectionRenderer->points;
    // Two points for the reached nodes and one for the pointer, which has left the second node's
    // centre but reached no third node.
    ASSERT_EQ(pts.size(), 3u);
    const auto anchored = [&](int i) { return u.Node(i).GetRect()->AnchoredPosition(); };
    EXPECT_NEAR(pts[0].x, anchored(p[0]).x, 1e-3f);
    EXPECT_NEAR(pts[1].y, anchored(p[1]).y, 1e-3f);
    EXPECT_NEAR(pts[2].y, anchored(p[1]).y + 60, 1.5f) << "ends at the pointer";
    u.bench.Screenshot("UnlockPatternTaskWidget_Tracing");
    u.bench.Release(u.Centre(p[1]) + Vector2{0, 60});
    u.bench.Step();
}

TEST(UnlockPattern, OpenedByARepairTheTraceHoldsTheRepairAndClosingReleasesIt) {
    UnlockPattern u;
    u.Open(6, /*repair=*/true);
    u.Trace(u.Pattern());
    // For a repair, a correct trace is reported as held and not as completed.
    EXPECT_EQ(u.bench.held, 1);
    EXPECT_EQ(u.bench.completed, 0);
    // An ordinary opening has already closed itself 0.7 s after success, so 1 s is enough to show
    // the difference.
    u.bench.StepFor(1);
    EXPECT_TRUE(u.w->IsVisible()) << "a repair never closes itself";
    u.w->Hide(false);
    EXPECT_EQ(u.bench.released, 1);
}

TEST(UnlockPatternResource, ReadsThePatternArrayAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> pattern;
    };
    // An empty array is valid, but one bad element refuses the whole text. 4294967296 is 2 to the
    // power of 32 and does not fit a 32-bit int; cut down to 32 bits it would pass as node 0.
    const Case cases[] = {
        {R"({"pattern": [0, 4, 8]})", true, {0, 4, 8}},
        {R"({"pattern": []})", true, {}},
        {R"({"pattern": [0, "1"]})", false, {}},
        {R"({"pattern": [0, 1.5]})", false, {}},
        {R"({"pattern": [4294967296]})", false, {}},
        {R"({"pattern": 3})", false, {}},
        {R"([0, 1])", false, {}},
        {R"({"pattern": [0, 1)", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        std::string why;
        auto got = UnlockPatternResource::Parse(c.text, &why);
        EXPECT_EQ(got.has_value(), c.ok) << c.text;
        if (got) {
            EXPECT_EQ(got->pattern, c.pattern) << c.text;
        } else {
            // Each refusal must also give a reason.
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
    engine::Resources packaged(CLIENT_RESOURCE_DIR);
    // The packaged patterns are numbered from 1 to 6. Each needs at least two nodes, a stricter
    // demand than the parser makes, since an empty array parses.
    for (int n = 1; n <= 6; ++n) {
        auto p = UnlockPatternResource::Load(packaged, n);
        ASSERT_TRUE(p.has_value()) << n;
        EXPECT_GE(p->pattern.size(), 2u) << n;
    }
    // A number past the last pattern gives an empty result.
    EXPECT_FALSE(UnlockPatternResource::Load(packaged, 7).has_value());
}

}  // namespace
