/*
 * Finds a walking route as a short list of waypoints. FindPath first asks Walk for a route over
 * the floor alone and tries the pads only when there is none. Walk moves both ends onto walkable
 * ground, returns a straight line if that is clear, and otherwise searches the cells and hands the
 * chain to Pull for straightening. The grid is only read, so a path holds for the doors as they
 * stood during the call.
 */
#include "tools/standin/match/StandinPathfinder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace standin {

namespace {

// How far a start or goal off the walkable ground is moved onto it.
constexpr float kSnapStart = 1.5f;
constexpr float kSnapGoal = 2.0f;

// Greedy: from each anchor it jumps to the farthest visible waypoint and goes on from there. The
// scan does not stop at the first blocked waypoint, since a later one may be in clear view again.
std::vector<engine::Vector2> Pull(const StandinNavGrid& grid, engine::Vector2 from,
                                  const std::vector<engine::Vector2>& cells) {
    std::vector<engine::Vector2> out;
    engine::Vector2 anchor = from;
    size_t i = 0;
    while (i < cells.size()) {
        // The farthest waypoint still in a straight, clear line from the anchor.
        size_t far = i;
        for (size_t j = i + 1; j < cells.size(); ++j)
            if (grid.Clear(anchor, cells[j])) far = j;
        out.push_back(cells[far]);
        anchor = cells[far];
        i = far + 1;
    }
    return out;
}

std::optional<std::vector<engine::Vector2>> Walk(const StandinNavGrid& grid, engine::Vector2 from, engine::Vector2 to);

}  // namespace

std::optional<std::vector<engine::Vector2>> FindPath(const StandinNavGrid& grid, engine::Vector2 from,
                                                     engine::Vector2 to) {
    // A floor route wins even where a pad would make the way shorter.
    if (auto way = Walk(grid, from, to)) return way;
    // Ground the floor alone does not join may be joined by one pad: up to it, onto it, and on
    // from where it sets the walker down.
    std::optional<std::vector<engine::Vector2>> best;
    float shortest = 0;
    for (const StandinNavGrid::Hop& hop : grid.Hops()) {
        // AddHop blocks the pad's own cells, so this walk ends at walkable ground within kSnapGoal
        // of the pad's centre. The centre and the arrival point are therefore added by hand below.
        auto there = Walk(grid, from, hop.pad.at);
        if (!there) continue;
        // Both legs use Walk, not FindPath, so a route takes at most one pad.
        auto on = Walk(grid, hop.arrival, to);
        if (!on) continue;
        there->push_back(hop.pad.at);
        there->push_back(hop.arrival);
        there->insert(there->end(), on->begin(), on->end());
        // The jump from pad to arrival counts as its straight distance, like any other leg.
        const float length = PathLength(from, *there);
        if (!best || length < shortest) best = std::move(there), shortest = length;
    }
    return best;
}

namespace {

std::optional<std::vector<engine::Vector2>> Walk(const StandinNavGrid& grid, engine::Vector2 from, engine::Vector2 to) {
    const auto start = grid.NearestWalkable(from, kSnapStart);
    const auto goal = grid.NearestWalkable(to, kSnapGoal);
    if (!start || !goal) return std::nullopt;
    if (grid.Clear(*start, *goal)) {
        std::vector<engine::Vector2> direct;
        // Only a start that was moved becomes a waypoint; otherwise the walker already stands on
        // it.
        if (engine::Vector2::Distance(from, *start) > 1e-3f) direct.push_back(*start);
        direct.push_back(*goal);
        return direct;
    }
    const int columns = grid.Columns();
    const int sc = grid.ColumnOf(start->x), sr = grid.RowOf(start->y);
    const int gc = grid.ColumnOf(goal->x), gr = grid.RowOf(goal->y);
    if (!grid.WalkableCell(sc, sr) || !grid.WalkableCell(gc, gr)) return std::nullopt;
    const size_t n = size_t(columns) * size_t(grid.Rows());
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> parent(n, -1);
    std::vector<uint8_t> done(n, 0);
    auto index = [columns](int c, int r) { return r * columns + c; };
    // Length of the shortest eight-way route with nothing in the way. For 3 columns and 1 row it
    // is 4 - 0.586 = 3.414: two straight steps and one diagonal. It does not exceed the real cost,
    // so the search may stop when the goal is taken from the queue; a larger estimate could lose
    // the shortest way.
    auto heuristic = [&](int c, int r) {
        const float dx = float(std::abs(c - gc)), dz = float(std::abs(r - gr));
        return (dx + dz) + (std::sqrt(2.0f) - 2) * std::min(dx, dz);
    };
    using Entry = std::pair<float, int>;
    // std::greater puts the smallest estimate on top; the default order would give the largest.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int first = index(sc, sr), last = index(gc, gr);
    cost[size_t(first)] = 0;
    open.push({heuristic(sc, sr), first});
    // The four straight steps come first and the four diagonal ones last; the k >= 4 tests below
    // depend on that order.
    constexpr int kDc[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    constexpr int kDr[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    bool found = false;
    while (!open.empty()) {
        const int at = open.top().second;
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, so older entries remain in
        // the queue and are dropped here.
        if (done[size_t(at)]) continue;
        done[size_t(at)] = 1;
        if (at == last) {
            found = true;
            break;
        }
        const int c = at % columns, r = at / columns;
        for (int k = 0; k < 8; ++k) {
            const int nc = c + kDc[k], nr = r + kDr[k];
            if (!grid.WalkableCell(nc, nr)) continue;
            // A diagonal step needs both sides free.
            if (k >= 4 && (!grid.WalkableCell(c + kDc[k], r) || !grid.WalkableCell(c, r + kDr[k]))) continue;
            const int next = index(nc, nr);
            const float g = cost[size_t(at)] + (k >= 4 ? std::sqrt(2.0f) : 1.0f);
            if (g >= cost[size_t(next)]) continue;
            cost[size_t(next)] = g;
            parent[size_t(next)] = at;
            open.push({g + heuristic(nc, nr), next});
        }
    }
    if (!found) return std::nullopt;
    std::vector<engine::Vector2> cells;
    // Follows the parents back from the goal, leaving out both end cells: the exact goal point is
    // added below, and the start is the anchor. If both ends share a cell, the goal has no parent
    // and the list stays empty.
    for (int at = parent[size_t(last)]; at != -1 && at != first; at = parent[size_t(at)])
        cells.push_back(grid.Centre(at % columns, at / columns));
    std::reverse(cells.begin(), cells.end());
    cells.push_back(*goal);
    // Clear tests its first point as well, so a start off the walkable ground fails here. The path
    // is then pulled from the moved start, which is put in front as the first waypoint.
    const engine::Vector2 origin = grid.Clear(from, *start) ? from : *start;
    std::vector<engine::Vector2> path = Pull(grid, origin, cells);
    if (origin.x != from.x || origin.y != from.y) path.insert(path.begin(), *start);
    return path;
}

}  // namespace

// from is a copy that moves along as the previous point. From (0, 0) through (3, 4) to (3, 10)
// gives 5 + 6 = 11, and an empty path gives 0.
float PathLength(engine::Vector2 from, const std::vector<engine::Vector2>& path) {
    float length = 0;
    for (const engine::Vector2& p : path) {
        length += engine::Vector2::Distance(from, p);
        from = p;
    }
    return length;
}

}  // namespace standin
