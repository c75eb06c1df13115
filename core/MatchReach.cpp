/*
 * Decides whether one position is in reach of another, with plain functions that keep no state.
 * Murder and report both end in Reaches, which compares squared 3D distances and so needs no
 * square root. Use is measured on the ground instead, from the edge of a square around the
 * console.
 */
#include "core/MatchReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MatchReach {

namespace {
bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

float MurderReach(int32_t murderDistance) { return static_cast<float>(murderDistance); }

float Distance(const engine::Vector3& a, const engine::Vector3& b) { return std::sqrt((a - b).SqrMagnitude()); }

bool Reaches(const engine::Vector3& from, const engine::Vector3& to, float reach) {
    // Checked before squaring: a reach of -2 would otherwise pass as 4. Writing the test as a
    // negated >= also catches NaN.
    if (!(reach >= 0) || !Finite(from) || !Finite(to)) return false;
    return (from - to).SqrMagnitude() <= reach * reach;
}

bool MurderReaches(const engine::Vector3& killer, const engine::Vector3& victim, int32_t murderDistance) {
    return Reaches(killer, victim, MurderReach(murderDistance));
}

bool ReportReaches(const engine::Vector3& reporter, const engine::Vector3& body, float reach) {
    return Reaches(reporter, body, reach);
}

float DistanceToUseVolume(engine::Vector2 at, engine::Vector2 console) {
    // std::max(0.0f, NaN) gives 0, so without this check a NaN position would count as inside the
    // volume.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return std::numeric_limits<float>::infinity();
    constexpr float half = kUseVolumeSide / 2;
    // Vector2's y carries the ground z. Standing 1.5 off in x and 0.5 in z gives dx 0.5 and dz 0,
    // so the distance is 0.5.
    const float dx = std::max(0.0f, std::fabs(at.x - console.x) - half);
    const float dz = std::max(0.0f, std::fabs(at.y - console.y) - half);
    return std::sqrt(dx * dx + dz * dz);
}

bool UseReaches(engine::Vector2 at, engine::Vector2 console, float reach) {
    return DistanceToUseVolume(at, console) <= reach;
}

}  // namespace MatchReach
