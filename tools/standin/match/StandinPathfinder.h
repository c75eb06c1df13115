#pragma once
// Paths over a stand-in navigation grid: A* over the cells (eight neighbours, no cutting of
// blocked corners), then pulled straight wherever the ground between two waypoints is clear.
#include <optional>
#include <vector>

#include "tools/standin/match/StandinNavGrid.h"

namespace standin {

// Waypoints after from, the last one at to (or the walkable point nearest it); none when no
// walkable ground joins them. from and to are moved onto walkable ground first when close.
std::optional<std::vector<engine::Vector2>> FindPath(const StandinNavGrid& grid, engine::Vector2 from,
                                                     engine::Vector2 to);

// Length of a path from a start through its waypoints.
float PathLength(engine::Vector2 from, const std::vector<engine::Vector2>& path);

}  // namespace standin
