/*
 * Generates mazes on a 16 by 8 tile grid, solves them with a search of its own and draws the
 * solution with the simulated pointer. The maze is built when the widget is shown, so the seed is
 * set just before. Route reads the live tile types and has to run before drawing starts, since
 * drawn tiles no longer count as empty. A press on the start begins a path, each move to an
 * adjacent empty tile extends it, reaching the end completes the task, and an earlier release
 * wipes the path.
 */
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <string>
#include <vector>

#include "minigames/maze/MazeConectTaskWidget.h"
#include "minigames/maze/MazeTemplates.h"
#include "tests/support/TaskBench.h"

namespace {

using engine::Vector2;
using T = HUDMazeTileFlag;
constexpr const char* kDraw = "Sounds/SFX/SFX_Labyrinth";
constexpr const char* kDone = "Sounds/SFX/SFX_MinigameStepDone";

struct MazeFixture : ::testing::Test {
    taskbench::TaskBench bench{MazeTemplates::Register};
    MazeConectTaskWidget* w = nullptr;

    void Open(uint64_t seed) {
        bench.e.GetRandom().Seed(seed);
        w = bench.Open<MazeConectTaskWidget>(MazeTemplates::kName);
        ASSERT_NE(w, nullptr);
        bench.Step();
    }
    // Shows the same widget object again with a new seed, so fields that the widget does not reset
    // on showing keep their values. The seed goes between Hide and Show because Show builds the
    // maze.
    void Reopen(uint64_t seed) {
        w->Hide(true);
        bench.e.GetRandom().Seed(seed);
        w->Show(false);
        bench.Step();
    }
    // Dereferences the lookup directly, so callers must pass a position inside the grid; the tests
    // loop within its size or ask IsValidIndex first.
    MazeTile& Tile(int x, int y) { return *w->TileAt({x, y}); }
    T Type(int x, int y) { return Tile(x, y).GetMazeTileType(); }
    Vector2 At(MazeGridPosition p) {
        return taskbench::TaskBench::CentreOf(*Tile(p.x, p.y).GetGameObject().GetComponent<ui::RectTransform>());
    }
    int Heard(const char* clip) const {
        int n = 0;
        for (const auto& p : bench.audio->started) n += p.clip == clip;
        return n;
    }
    // Shortest open route from start to end through empty tiles, both ends included; empty when none.
    std::vector<MazeGridPosition> Route() {
        const auto s = w->mazeStart, e = w->mazeEnd;
        // Holds the tile each position was reached from and also serves as the visited set. The
        // start is entered as its own predecessor so that the search does not come back to it.
        std::map<std::pair<int, int>, MazeGridPosition> from;
        std::queue<MazeGridPosition> q;
        q.push(s);
        from[{s.x, s.y}] = s;
        while (!q.empty()) {
            auto p = q.front();
            q.pop();
            // Tiles leave the queue in order of distance from the start, so the route found to the
            // end is a shortest one.
            if (p == e) break;
            for (MazeGridPosition d : {MazeGridPosition{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                auto n = p + d;
                if (!w->IsValidIndex(n) || from.count({n.x, n.y})) continue;
                const T t = Type(n.x, n.y);
                // Walls, posts and tiles already drawn all block the search; only the end is let
                // through besides empty tiles.
                if (t != T::Empty && t != T::End) continue;
                from[{n.x, n.y}] = p;
                q.push(n);
            }
        }
        if (!from.count({e.x, e.y})) return {};
        // Follows the predecessors from the end back to the start, then returns the list reversed
        // so that it runs in drawing order.
        std::vector<MazeGridPosition> out{e};
        while (!(out.back() == s)) out.push_back(from[{out.back().x, out.back().y}]);
        return {out.rbegin(), out.rend()};
    }
    // Snapshot of the whole grid, row by row, for comparing two moments or two mazes in a single
    // check.
    std::vector<T> Types() {
        std::vector<T> out;
        for (int y = 0; y < w->mazeSize.y; ++y)
            for (int x = 0; x < w->mazeSize.x; ++x) out.push_back(Type(x, y));
        return out;
    }
};

TEST_F(MazeFixture, EveryGeneratedMazeIsSolvableWithPostsAndOpenCellsWhereTheyBelong) {
    for (uint64_t seed : {1u, 2u, 3u, 17u, 99u, 1234u}) {
        SCOPED_TRACE(seed);
        Open(seed);
        ASSERT_EQ(w->mazeSize.x, 16);
        ASSERT_EQ(w->mazeSize.y, 8);
        EXPECT_FLOAT_EQ(w->tileSize, w->mazeContainer->GetRect().width / 16);
        EXPECT_FALSE(Route().empty()) << "an open route from start to end";
        int walls = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const MazeGridPosition p{x, y};
                // The start and end tiles carry types of their own and may lie where the pattern
                // below would expect something else.
                if (p == w->mazeStart || p == w->mazeEnd) continue;
                const T t = Type(x, y);
                walls += t == T::Wall;
                // Parity fixes the layout: both coordinates even is a post, such as (2,4), and
                // both odd is open, such as (3,5). Cells of mixed parity, such as (2,3), may be
                // wall or open.
                if (x % 2 == 0 && y % 2 == 0) {
                    EXPECT_EQ(t, T::Corner) << x << "," << y;
                }
                if (x % 2 == 1 && y % 2 == 1) {
                    EXPECT_EQ(t, T::Empty) << x << "," << y;
                }
                // The two differences add up to one only for a direct neighbour, not a diagonal
                // one. Such a cell may not be a wall, or the start or end could be shut in.
                const bool besideEnds = (std::abs(x - w->mazeStart.x) + std::abs(y - w->mazeStart.y) == 1) ||
                                        (std::abs(x - w->mazeEnd.x) + std::abs(y - w->mazeEnd.y) == 1);
                if (besideEnds) {
                    EXPECT_NE(t, T::Wall) << x << "," << y;
                }
                EXPECT_FALSE(Tile(x, y).GetVisited());
            }
        // A grid without walls would be solvable too, so the route check alone is not enough.
        EXPECT_GT(walls, 0);
        EXPECT_EQ(Type(w->mazeStart.x, w->mazeStart.y), T::Start);
        EXPECT_EQ(Type(w->mazeEnd.x, w->mazeEnd.y), T::End);
        w->Hide(true);
    }
}

TEST_F(MazeFixture, WallsAreOrientedTowardsTheirFirstPostAndDrawnLongerThanATile) {
    Open(5);
    bench.Step();
    const float s = w->tileSize;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            if (Type(x, y) != T::Wall) continue;
            // The first post among +x, +y, -x, -y.
            float expected = 0;
            // The order matters where a wall lies between two posts: (3,2) has posts on both sides
            // and takes the one at +x, giving 0. At (15,2) the +x neighbour is off the grid, so
            // the post at (14,2) gives 180. A wall at (2,3) finds (2,4) and gives 90.
            if (x + 1 < 16 && Type(x + 1, y) == T::Corner)
                expected = 0;
            else if (y + 1 < 8 && Type(x, y + 1) == T::Corner)
                expected = 90;
            else if (x > 0 && Type(x - 1, y) == T::Corner)
                expected = 180;
            else if (y > 0 && Type(x, y - 1) == T::Corner)
                expected = -90;
            EXPECT_FLOAT_EQ(Tile(x, y).tileRotation, expected) << x << "," << y;
            auto* rt = Tile(x, y).GetGameObject().GetComponent<ui::RectTransform>();
            EXPECT_FLOAT_EQ(rt->SizeDelta().x, 1.5f * s);
            EXPECT_FLOAT_EQ(rt->SizeDelta().y, s);
        }
    // Empty tiles are drawn invisible, the others opaque.
    EXPECT_FLOAT_EQ(Tile(1, 1).tileImage->color.a, 0);
    EXPECT_FLOAT_EQ(Tile(0, 0).tileImage->color.a, 1);
}

TEST_F(MazeFixture, DraggingAlongTheRouteCompletesAndALaterReleaseKeepsThePath) {
    for (uint64_t seed : {4u, 21u, 77u}) {
        SCOPED_TRACE(seed);
        bench.completed = bench.closed = 0;
        bench.audio->started.clear();
        bench.haptics->played.clear();
        Open(seed);
        if (seed == 4) {
            EXPECT_FALSE(bench.Screenshot("MazeConectTaskWidget").empty());
        }
        const auto route = Route();
        ASSERT_GE(route.size(), 2u);
        bench.Press(At(route.front()));
        EXPECT_TRUE(w->isDraging);
        // Visits the tiles one by one, because a tile that is not next to the head would be
        // ignored.
        for (size_t i = 1; i < route.size(); ++i) bench.MoveTo(At(route[i]));
        EXPECT_EQ(bench.completed, 1);
        EXPECT_FALSE(w->isDraging);
        EXPECT_EQ(Heard(kDone), 1);
        // The start and the end do not sound the drawing clip or give a haptic. A route of 10
        // tiles gives 8 of each, while the path holds 9 entries, since it leaves out the start but
        // includes the end.
        EXPECT_EQ(Heard(kDraw), static_cast<int>(route.size()) - 2);
        EXPECT_EQ(bench.haptics->played.size(), route.size() - 2);
        EXPECT_TRUE(w->currentPosition == w->mazeEnd);
        EXPECT_EQ(w->path.size(), route.size() - 1);
        if (seed == 4) {
            bench.Step();
            EXPECT_FALSE(bench.Screenshot("MazeConectTaskWidgetSolved").empty());
        }
        // A release normally wipes the path; once the end has been reached it must leave
        // everything as it is.
        bench.Release(At(route.back()));
        EXPECT_EQ(w->path.size(), route.size() - 1) << "a release after the end keeps the path";
        EXPECT_EQ(Type(w->mazeEnd.x, w->mazeEnd.y), T::Current);
        ASSERT_TRUE(bench.StepUntil([&] { return !w->IsVisible(); }, 30));
        EXPECT_EQ(bench.closed, 1);
    }
}

TEST_F(MazeFixture, TilesThatAreNotAnEmptyNeighbourOfTheHeadAreIgnored) {
    Open(8);
    const auto route = Route();
    ASSERT_GE(route.size(), 4u);
    bench.Press(At(route[0]));
    bench.MoveTo(At(route[1]));
    bench.MoveTo(At(route[2]));
    ASSERT_EQ(w->path.size(), 2u);
    const MazeGridPosition head = w->currentPosition;
    struct Case {
        const char* what;
        MazeGridPosition cell;
    };
    std::vector<Case> cases;
    // Candidates that fall off the grid are dropped, so the number of cases depends on where the
    // head lies; the assertion below makes sure that at least three remain.
    for (MazeGridPosition d : {MazeGridPosition{1, 1}, {1, -1}, {-1, 1}, {-1, -1}})
        if (w->IsValidIndex(head + d)) cases.push_back({"diagonal", head + d});
    for (MazeGridPosition d : {MazeGridPosition{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const auto n = head + d;
        if (!w->IsValidIndex(n)) continue;
        if (Type(n.x, n.y) == T::Wall) cases.push_back({"wall", n});
        if (Type(n.x, n.y) == T::Corner) cases.push_back({"post", n});
    }
    cases.push_back({"drawn", route[1]});
    // Picks a cell two columns away, to the left when the right one would be off the grid: a head
    // at x = 14 uses x = 12.
    cases.push_back({"far empty", {head.x + 2 < 16 ? head.x + 2 : head.x - 2, head.y}});
    ASSERT_GE(cases.size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const T before = Type(c.cell.x, c.cell.y);
        Tile(c.cell.x, c.cell.y).OnAttempSelect(Tile(c.cell.x, c.cell.y));  // as the pointer entering it
        EXPECT_EQ(Type(c.cell.x, c.cell.y), before);
        EXPECT_TRUE(w->currentPosition == head);
        EXPECT_EQ(w->path.size(), 2u);
    }
    // Without a press nothing is drawn either.
    bench.Release(At(route[2]));
    // The release put the head back on the start and cleared this tile, so it is an empty
    // neighbour again; the missing press is the only thing that stops it.
    Tile(route[1].x, route[1].y).OnAttempSelect(Tile(route[1].x, route[1].y));
    EXPECT_TRUE(w->path.empty());
    EXPECT_EQ(bench.completed, 0);
}

TEST_F(MazeFixture, ReleasingBeforeTheEndClearsThePathAndKeepsTheWalls) {
    Open(12);
    const auto walls = Types();
    const auto route = Route();
    ASSERT_GE(route.size(), 4u);
    bench.Press(At(route[0]));
    // Stops one tile short of the end, so the path is as long as it can be without completing the
    // task.
    for (size_t i = 1; i < route.size() - 1; ++i) bench.MoveTo(At(route[i]));
    EXPECT_EQ(Type(route[route.size() - 2].x, route[route.size() - 2].y), T::Current);
    bench.Release(At(route[route.size() - 2]));
    EXPECT_FALSE(w->isDraging);
    EXPECT_TRUE(w->path.empty());
    EXPECT_TRUE(w->currentPosition == w->mazeStart);
    // Comparing the whole grid covers the drawn tiles, the start and the walls in one go.
    EXPECT_EQ(Types(), walls);
    for (size_t i = 1; i < route.size() - 1; ++i) EXPECT_FLOAT_EQ(Tile(route[i].x, route[i].y).tileRotation, 0);
    EXPECT_EQ(bench.completed, 0);
    // Drawing again from the start still works.
    bench.Press(At(route[0]));
    for (size_t i = 1; i < route.size(); ++i) bench.MoveTo(At(route[i]));
    EXPECT_EQ(bench.completed, 1);
}

TEST_F(MazeFixture, PathRotationsAndCornersFollowTheDrawingDirection) {
    Open(30);
    const auto route = Route();
    ASSERT_GE(route.size(), 3u);
    // Sets the previous direction to +x so that the outcome of the first step is known: a step
    // left or right stays in line and gives a straight piece, a step up or down gives a corner.
    w->lastMovmentDirrection = {1, 0};
    bench.Press(At(route[0]));
    bench.MoveTo(At(route[1]));
    const auto d = route[1] - route[0];
    // Turns the step into degrees: (1,0) gives 0, (0,1) gives 90, (-1,0) gives 180 and (0,-1)
    // gives -90. The tile at the head is turned 90 further, so after a step of (0,1) the start
    // stands at 90 and the head at 180.
    const float angle = std::atan2(static_cast<float>(d.y), static_cast<float>(d.x)) * 180 / 3.14159265f;
    EXPECT_NEAR(Tile(route[0].x, route[0].y).tileRotation, angle, 1e-3);
    EXPECT_NEAR(Tile(route[1].x, route[1].y).tileRotation, angle + 90, 1e-3);
    // A first step up or down from the start turns the start into a corner piece.
    EXPECT_EQ(Type(route[0].x, route[0].y), d.x == 0 ? T::PathCorner : T::Path);
    EXPECT_EQ(w->lastMovmentDirrection.x, static_cast<float>(d.x));
    EXPECT_EQ(w->lastMovmentDirrection.y, static_cast<float>(d.y));
    bench.Release(At(route[1]));
    // Reopening makes a new maze but keeps the last direction.
    const auto before = Types();
    Reopen(31);
    EXPECT_NE(Types(), before);
    EXPECT_EQ(w->lastMovmentDirrection.x, static_cast<float>(d.x));
    EXPECT_EQ(w->lastMovmentDirrection.y, static_cast<float>(d.y));
}

}  // namespace
