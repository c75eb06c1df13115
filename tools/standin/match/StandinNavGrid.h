#pragma once
// The walkable ground of a map for the stand-in players: square cells over the map's extent,
// blocked where a solid footprint (wall, obstacle, counter, water, closed door) grown by a
// body's clearance covers the cell's centre. A second, ungrown layer answers lines of sight.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/engine/Vector2.h"

namespace standin {

struct NavBox {
    engine::Vector2 at;    // centre (x, z)
    engine::Vector2 size;  // extents along x and z
};

class StandinNavGrid {
public:
    static constexpr float kCell = 0.25f;
    // A body's radius (0.3) and a margin: every point of a free cell lies 0.22 or more from a
    // solid, so a body along a path at most brushes a wall; gaps of 0.8 units stay open.
    static constexpr float kClearance = 0.4f;

    // bounds: the area the grid covers; solids stop walking and sight.
    StandinNavGrid(NavBox bounds, const std::vector<NavBox>& solids, float clearance = kClearance);

    // A door: its box blocks walking while closed (switchable by key, e.g. the door's number).
    void AddSwitchable(int key, NavBox box, bool blocked);
    void SetBlocked(int key, bool blocked);

    // A pad that carries whoever steps onto it to the arrival point (stairs between floors). Paths
    // keep off it unless they take it.
    struct Hop {
        NavBox pad;
        engine::Vector2 arrival;
    };
    void AddHop(NavBox pad, engine::Vector2 arrival);
    const std::vector<Hop>& Hops() const { return hops_; }

    bool Walkable(engine::Vector2 p) const;
    // No solid between a and b (walls block sight; bodies' clearance does not).
    bool Sight(engine::Vector2 a, engine::Vector2 b) const;
    // Every point of the segment a-b is walkable.
    bool Clear(engine::Vector2 a, engine::Vector2 b) const;
    // The walkable cell centre nearest p within the distance, if any.
    std::optional<engine::Vector2> NearestWalkable(engine::Vector2 p, float within) const;

    // Cells, for the path search.
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
    bool WalkableCell(int column, int row) const;
    engine::Vector2 Centre(int column, int row) const;
    int ColumnOf(float x) const;
    int RowOf(float z) const;

private:
    struct Switchable {
        int key;
        std::vector<int> cells;
        bool blocked;
    };
    std::vector<int> CellsCovering(NavBox box, float grow) const;
    bool Solid(engine::Vector2 p) const;

    engine::Vector2 origin_;  // lower corner
    int columns_ = 0, rows_ = 0;
    float clearance_;
    std::vector<uint8_t> blocked_;  // grown: walking
    std::vector<uint8_t> solid_;    // ungrown: sight
    std::vector<uint8_t> closed_;   // count of closed switchables over the cell
    std::vector<Switchable> switchables_;
    std::vector<Hop> hops_;
};

}  // namespace standin
