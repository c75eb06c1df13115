/*
 * Checks that ways over the ground exist where they should, keep clear of solids and are missing
 * where a room is closed. Boxes are turned into a grid, FindPath answers with the points to walk
 * through or with nothing, and the result is tested against the boxes themselves by a separate
 * segment test. Small hand-made fields come first, then the packaged maps, where each console is
 * sought from the spawn room.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/standin/match/StandinMapPlan.h"
#include "tools/standin/match/StandinPathfinder.h"

namespace {

using engine::Vector2;
using standin::FindPath;
using standin::NavBox;
using standin::StandinNavGrid;

// True when the segment a-b passes through the box (slab test), grown by margin.
bool Crosses(Vector2 a, Vector2 b, NavBox box, float margin) {
    // Boxes are given by centre and full size. A 10 by 0.4 wall at the origin with margin 0.2
    // becomes x from -5.2 to 5.2 and y from -0.4 to 0.4.
    const float lo[2] = {box.at.x - box.size.x / 2 - margin, box.at.y - box.size.y / 2 - margin};
    const float hi[2] = {box.at.x + box.size.x / 2 + margin, box.at.y + box.size.y / 2 + margin};
    const float from[2] = {a.x, a.y}, delta[2] = {b.x - a.x, b.y - a.y};
    // The part of the segment still inside the box, as fractions of its length. Starting at 0 to 1
    // keeps out crossings that lie beyond its two ends.
    float t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        // A segment parallel to this axis cannot be divided by its length here. It is either
        // within the slab all along, and the other axis decides, or it misses the box.
        if (std::abs(delta[k]) < 1e-6f) {
            if (from[k] < lo[k] || from[k] > hi[k]) return false;
            continue;
        }
        // Where the segment enters and leaves this slab. Going from (0,-3) to (0,3) through the
        // wall above gives 2.6/6 = 0.43 and 3.4/6 = 0.57, so it crosses. The swap covers segments
        // that run the other way.
        float u = (lo[k] - from[k]) / delta[k], v = (hi[k] - from[k]) / delta[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u), t1 = std::min(t1, v);
        // Strict, so a segment that only touches the grown box already counts as crossing.
        if (t0 > t1) return false;
    }
    return true;
}

void ExpectClearOf(Vector2 from, const std::vector<Vector2>& path, const std::vector<NavBox>& solids, float margin) {
    // A path does not include its starting point, so the first segment has to be drawn from there.
    // An empty path checks nothing, so callers must make sure there is one.
    Vector2 at = from;
    for (const Vector2& p : path) {
        for (const NavBox& s : solids)
            EXPECT_FALSE(Crosses(at, p, s, margin)) << "segment (" << at.x << "," << at.y << ")-(" << p.x << "," << p.y
                                                    << ") crosses the solid at (" << s.at.x << "," << s.at.y << ")";
        at = p;
    }
}

// Reaches from -10 to 10 on both axes, which leaves room to walk around everything placed in it.
const NavBox kField{{0, 0}, {20, 20}};

TEST(StandinNavigation, WalksAroundAWallAndNotThroughIt) {
    // A wall across the middle from x = -5 to 5.
    const std::vector<NavBox> walls{{{0, 0}, {10, 0.4f}}};
    StandinNavGrid grid(kField, walls);
    const Vector2 from{0, -3}, to{0, 3};
    // The straight line must be blocked, or the path found below would say nothing about walking
    // around.
    EXPECT_FALSE(grid.Clear(from, to));
    auto path = FindPath(grid, from, to);
    ASSERT_TRUE(path.has_value());
    ASSERT_FALSE(path->empty());
    EXPECT_NEAR(path->back().x, to.x, 0.01f);
    EXPECT_NEAR(path->back().y, to.y, 0.01f);
    // Around an end of the wall, clear of it all the way.
    ExpectClearOf(from, *path, walls, 0.2f);
    // A way past a point 5.3 out from the middle is twice the root of 5.3² + 3², about 12.2, so
    // anything above 11.7 must really have gone round the end.
    EXPECT_GT(standin::PathLength(from, *path), 2 * std::sqrt(5.3f * 5.3f + 3 * 3) - 0.5f);
    EXPECT_LT(standin::PathLength(from, *path), 15.0f) << "no detour beyond the wall's end";
}

TEST(StandinNavigation, NoPathOutOfAClosedRoomOrThroughAClosedDoor) {
    // A room from -4 to 4 with a doorway in its east wall (z from -1.5 to 1.5).
    const std::vector<NavBox> walls{{{0, -4}, {8.4f, 0.4f}},
                                    {{0, 4}, {8.4f, 0.4f}},
                                    {{-4, 0}, {0.4f, 8.4f}},
                                    {{4, -2.85f}, {0.4f, 2.7f}},
                                    {{4, 2.85f}, {0.4f, 2.7f}}};
    StandinNavGrid grid(kField, walls);
    const Vector2 inside{0, 0}, outside{8, 0};
    auto open = FindPath(grid, inside, outside);
    ASSERT_TRUE(open.has_value()) << "out through the doorway";
    ExpectClearOf(inside, *open, walls, 0.2f);
    // The door fills the gap exactly, 3 long between z = -1.5 and 1.5, and starts closed. Its id,
    // 1, is what SetBlocked uses to open it in the same grid.
    grid.AddSwitchable(1, {{4, 0}, {0.4f, 3}}, true);
    EXPECT_FALSE(FindPath(grid, inside, outside).has_value()) << "the closed door seals the room";
    EXPECT_FALSE(FindPath(grid, outside, inside).has_value());
    grid.SetBlocked(1, false);
    EXPECT_TRUE(FindPath(grid, inside, outside).has_value()) << "open again";
    // A goal inside a wall is moved onto the ground next to it; one far inside solid ground is not.
    EXPECT_TRUE(FindPath(grid, inside, {-4, 0}).has_value());
    // The block spans 3 to 9 on both axes, so its centre lies 3 units from the nearest free
    // ground, too far for the goal to be moved.
    StandinNavGrid walled(kField, {{{6, 6}, {6, 6}}});
    EXPECT_FALSE(FindPath(walled, {0, 0}, {6, 6}).has_value());
}

TEST(StandinNavigation, EveryConsoleOfTheSpaceshipIsReachedAlongItsCorridors) {
    const std::string path = std::string(CLIENT_SOURCE_DIR) + "/resources/Maps/map-spaceship.json";
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    auto layout = MapLayout::Parse(text.str(), path);
    ASSERT_TRUE(layout) << layout.Error();
    auto plan = standin::BuildMapPlan(layout.Value(), {});
    // Taken from the layout and not from the grid, so a solid that the grid missed would still
    // show up as a crossing.
    std::vector<NavBox> walls;
    for (const auto& o : layout.Value().objects)
        if (o.kind == MapLayoutKind::Wall || o.kind == MapLayoutKind::Obstacle) walls.push_back({o.at, o.size});
    const auto* spawn = plan->RoomOf(GameRoomType::Spawn);
    ASSERT_NE(spawn, nullptr);
    ASSERT_FALSE(spawn->spawns.empty());
    const Vector2 from = spawn->spawns.front();
    // Without a minimum, a plan with few or no consoles would let the loop below pass with little
    // checked.
    ASSERT_GE(plan->consoles.size(), 20u);
    for (const auto& [name, at] : plan->consoles) {
        SCOPED_TRACE(name);
        auto way = FindPath(*plan->grid, from, at);
        ASSERT_TRUE(way.has_value());
        // The way may stop short of the console itself, so its last point is compared with a
        // tolerance and not for equality.
        EXPECT_LT(Vector2::Distance(way->back(), at), 1.2f) << "within reach of the console";
        ExpectClearOf(from, *way, walls, 0.2f);
    }
    // The meeting hall has no doorway: nothing walks in from the cafeteria.
    const auto* meeting = plan->RoomOf(GameRoomType::Meeting);
    ASSERT_NE(meeting, nullptr);
    EXPECT_FALSE(FindPath(*plan->grid, from, meeting->spawns.front()).has_value());
}

}  // namespace

namespace {

// Every step of every task of a packaged map, from the map's spawn room: a way within reach of
// its console, over the floor or, to the mansion's roof, up its stairs.
TEST(StandinNavigation, EveryTaskConsoleOfEveryMapIsReachedFromTheSpawnRoom) {
    const std::string data = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
    std::string error;
    auto plans = standin::LoadMapPlans(data, std::string(CLIENT_SOURCE_DIR) + "/resources/Maps", error);
    ASSERT_EQ(error, "");
    std::ifstream file(data);
    std::stringstream text;
    text << file.rdbuf();
    const auto game = nlohmann::json::parse(text.str());
    struct Case {
        int32_t map;
        const char* upstairs;  // a console only the stairs reach, if any
    };
    // Map 2 also has a console that can be reached only by the stairs; map 1 has none, and the
    // null skips the last part for it.
    for (const Case& c : {Case{1, nullptr}, Case{2, "Roof_Gargoyles"}}) {
        SCOPED_TRACE(c.map);
        ASSERT_TRUE(plans.count(c.map));
        const standin::StandinMapPlan& plan = *plans.at(c.map);
        const auto* spawn = plan.RoomOf(GameRoomType::Spawn);
        ASSERT_TRUE(spawn && !spawn->spawns.empty());
        const Vector2 from = spawn->spawns.front();
        size_t steps = 0;
        // Sabotages are repaired at consoles too, so their steps are checked along with the
        // ordinary tasks.
        for (const char* list : {"tasks", "sabotageTask"})
            for (const auto& task : game[list]) {
                if (task["mapId"] != c.map) continue;
                for (const auto& action : task["actions"]) {
                    const std::string name = action["attachTo"];
                    SCOPED_TRACE(name);
                    ++steps;
                    ASSERT_TRUE(plan.consoles.count(name)) << "the map has the console";
                    const Vector2 at = plan.consoles.at(name);
                    auto way = FindPath(*plan.grid, from, at);
                    ASSERT_TRUE(way.has_value());
                    EXPECT_LT(Vector2::Distance(way->back(), at), 1.2f) << "within reach of the console";
                }
            }
        // Guards against the map filter matching nothing, which would leave every check above
        // unrun.
        EXPECT_GT(steps, 10u);
        if (!c.upstairs) continue;
        // The way upstairs crosses the stairs' pad and goes on from its target.
        ASSERT_FALSE(plan.grid->Hops().empty());
        const auto& hop = plan.grid->Hops().front();
        auto way = FindPath(*plan.grid, from, plan.consoles.at(c.upstairs));
        ASSERT_TRUE(way.has_value());
        bool onPad = false;
        // Looks at the points of the way, not at the stretches between them, so using the stairs
        // must put a point on the pad itself. The pad's edges count as on it.
        for (const Vector2& p : *way)
            onPad = onPad || (std::abs(p.x - hop.pad.at.x) <= hop.pad.size.x / 2 &&
                              std::abs(p.y - hop.pad.at.y) <= hop.pad.size.y / 2);
        EXPECT_TRUE(onPad);
    }
}

}  // namespace
