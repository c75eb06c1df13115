#pragma once
// What may reach the solver. Box2D asserts on a non-finite position or velocity (and loses all
// precision far from the origin), so the worlds refuse such values here, with one log line.
#include <cmath>

namespace physics {

// Farther than any map or screen reaches; a coordinate beyond it is refused.
inline constexpr float kSolverLimit = 1.0e6f;

inline bool SolverAccepts(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kSolverLimit && std::fabs(y) <= kSolverLimit;
}

// Logs one warning naming the refused value (what: "position", "velocity", ...).
void LogRefusedSolverInput(const char* what, float x, float y);

}  // namespace physics
