/*
 * Turns boxes into per-cell layers and answers walking and sight queries from them. The
 * constructor fills the fixed layers, blocked_ and solid_; doors and pads add to closed_, a count
 * that SetBlocked alone changes afterwards. Point queries map a position to its cell, and segment
 * queries sample points along the line. The y of a Vector2 holds the map's z throughout.
 */
#include "tools/standin/match/StandinNavGrid.h"

#include <algorithm>
#include <cmath>

namespace standin {

StandinNavGrid::StandinNavGrid(NavBox bounds, const std::vector<NavBox>& solids, float clearance)
    : clearance_(clearance) {
    origin_ = bounds.at - bounds.size / 2;
    // Rounded up so that the cells cover the whole extent: a width of 10.1 gives 40.4, so 41
    // columns.
    columns_ = std::max(1, int(std::ceil(bounds.size.x / kCell)));
    rows_ = std::max(1, int(std::ceil(bounds.size.y / kCell)));
    // A map's extent is a few hundred units at most; anything larger is refused as empty.
    if (!std::isfinite(bounds.size.x) || !std::isfinite(bounds.size.y) || size_t(columns_) * size_t(rows_) > 16'000'000)
        columns_ = rows_ = 1;
    // A refused size leaves one cell, which is also rim and so blocked: nothing on such a grid is
    // walkable.
    const size_t n = size_t(columns_) * size_t(rows_);
    blocked_.assign(n, 0);
    solid_.assign(n, 0);
    closed_.assign(n, 0);
    // The grid's rim is never walkable: nothing leaves the map.
    for (int c = 0; c < columns_; ++c) blocked_[size_t(c)] = blocked_[size_t((rows_ - 1) * columns_ + c)] = 1;
    for (int r = 0; r < rows_; ++r) blocked_[size_t(r * columns_)] = blocked_[size_t(r * columns_ + columns_ - 1)] = 1;
    for (const NavBox& s : solids) {
        // The same box is entered twice: grown for where a body's centre may go, ungrown for what
        // stops sight.
        for (int i : CellsCovering(s, clearance_)) blocked_[size_t(i)] = 1;
        for (int i : CellsCovering(s, 0)) solid_[size_t(i)] = 1;
    }
}

std::vector<int> StandinNavGrid::CellsCovering(NavBox box, float grow) const {
    std::vector<int> out;
    const float x0 = box.at.x - box.size.x / 2 - grow, x1 = box.at.x + box.size.x / 2 + grow;
    const float z0 = box.at.y - box.size.y / 2 - grow, z1 = box.at.y + box.size.y / 2 + grow;
    // Written as negations so that NaN coordinates also give an empty list.
    if (!(x1 >= x0) || !(z1 >= z0)) return out;
    // Cells whose centre lies inside the grown box.
    const int c0 = std::max(0, int(std::ceil((x0 - origin_.x) / kCell - 0.5f)));
    // Cell c has its centre at (c + 0.5) * kCell from the origin, hence the 0.5. With the origin
    // at 0, a box from 0.75 to 1.25 gives ceil(2.5) = 3 to floor(4.5) = 4, whose centres are 0.875
    // and 1.125. Clamping leaves an empty range for a box wholly off the grid.
    const int c1 = std::min(columns_ - 1, int(std::floor((x1 - origin_.x) / kCell - 0.5f)));
    const int r0 = std::max(0, int(std::ceil((z0 - origin_.y) / kCell - 0.5f)));
    const int r1 = std::min(rows_ - 1, int(std::floor((z1 - origin_.y) / kCell - 0.5f)));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) out.push_back(r * columns_ + c);
    return out;
}

void StandinNavGrid::AddSwitchable(int key, NavBox box, bool blocked) {
    // Entered as open whatever blocked says, so that SetBlocked sees a change and does the
    // counting.
    Switchable s{key, CellsCovering(box, clearance_), false};
    switchables_.push_back(std::move(s));
    SetBlocked(key, blocked);
}

void StandinNavGrid::SetBlocked(int key, bool blocked) {
    for (Switchable& s : switchables_) {
        // Skipping an unchanged state keeps repeated calls from counting twice. Two closed doors
        // over one cell make its count 2, and opening one leaves 1, so the cell stays shut.
        // Switchables that share a key switch together.
        if (s.key != key || s.blocked == blocked) continue;
        s.blocked = blocked;
        for (int i : s.cells) closed_[size_t(i)] = uint8_t(closed_[size_t(i)] + (blocked ? 1 : -1));
    }
}

void StandinNavGrid::AddHop(NavBox pad, engine::Vector2 arrival) {
    // The pad's own area is off the ground the paths cross: a body's centre stays out of it.
    const NavBox area{pad.at,
                      {std::max(0.0f, pad.size.x - 2 * clearance_), std::max(0.0f, pad.size.y - 2 * clearance_)}};
    // Pads take the keys -1, -2 and so on, so door keys must not be negative. The key is taken
    // before hops_ grows.
    const int key = -1 - int(hops_.size());
    // The shrinking above cancels this growth: a pad 2 wide becomes 1.2 and is grown by 0.4 a side
    // back to 2. A pad under 0.8 wide shrinks to 0 and still blocks 0.8.
    switchables_.push_back({key, CellsCovering(area, clearance_), false});
    SetBlocked(key, true);
    hops_.push_back({pad, arrival});
}

// Floor rather than a plain cast, which would round a point just below the origin up into column 0
// instead of giving -1.
int StandinNavGrid::ColumnOf(float x) const { return int(std::floor((x - origin_.x) / kCell)); }
int StandinNavGrid::RowOf(float z) const { return int(std::floor((z - origin_.y) / kCell)); }

engine::Vector2 StandinNavGrid::Centre(int column, int row) const {
    return {origin_.x + (float(column) + 0.5f) * kCell, origin_.y + (float(row) + 0.5f) * kCell};
}

bool StandinNavGrid::WalkableCell(int column, int row) const {
    if (!Inside(column, row)) return false;
    const size_t i = size_t(row * columns_ + column);
    return !blocked_[i] && !closed_[i];
}

bool StandinNavGrid::Walkable(engine::Vector2 p) const {
    // Checked before the cell is worked out, because converting NaN or infinity to int is
    // undefined.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return WalkableCell(ColumnOf(p.x), RowOf(p.y));
}

bool StandinNavGrid::Solid(engine::Vector2 p) const {
    const int c = ColumnOf(p.x), r = RowOf(p.y);
    // Off the grid counts as solid. closed_ is read too, so a closed door or a pad stops sight
    // over the same cells that stop walking.
    return !Inside(c, r) || solid_[size_t(r * columns_ + c)] || closed_[size_t(r * columns_ + c)];
}

namespace {

// Calls at(point) along a-b every eighth of a cell and at b; false as soon as at answers false.
template <class At>
bool Along(engine::Vector2 a, engine::Vector2 b, At at) {
    const float length = engine::Vector2::Distance(a, b);
    if (!std::isfinite(length)) return false;
    // A length of 1 gives 32 steps of 0.03125, so 33 points with both ends. At least one step
    // avoids dividing by zero when a and b coincide.
    const int steps = std::max(1, int(std::ceil(length / (StandinNavGrid::kCell / 8))));
    for (int i = 0; i <= steps; ++i)
        if (!at(engine::Vector2::Lerp(a, b, float(i) / float(steps)))) return false;
    return true;
}

}  // namespace

bool StandinNavGrid::Sight(engine::Vector2 a, engine::Vector2 b) const {
    return Along(a, b, [this](engine::Vector2 p) { return !Solid(p); });
}

bool StandinNavGrid::Clear(engine::Vector2 a, engine::Vector2 b) const {
    return Along(a, b, [this](engine::Vector2 p) { return Walkable(p); });
}

std::optional<engine::Vector2> StandinNavGrid::NearestWalkable(engine::Vector2 p, float within) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(within >= 0)) return std::nullopt;
    // A walkable point comes back unchanged, not moved to its cell's centre; FindPath relies on
    // this to tell whether a start was moved.
    if (Walkable(p)) return p;
    const int c = ColumnOf(p.x), r = RowOf(p.y);
    const int reach = int(std::ceil(within / kCell));
    std::optional<engine::Vector2> best;
    float bestDistance = within;
    for (int dr = -reach; dr <= reach; ++dr)
        for (int dc = -reach; dc <= reach; ++dc) {
            if (!WalkableCell(c + dc, r + dr)) continue;
            const engine::Vector2 centre = Centre(c + dc, r + dr);
            const float d = engine::Vector2::Distance(centre, p);
            // A centre exactly at the limit still counts, and among equally near ones the last
            // scanned wins.
            if (d <= bestDistance) bestDistance = d, best = centre;
        }
    return best;
}

}  // namespace standin
