#pragma once
// How near a player must stand to murder another, report a body or use a console. The client's
// keys and interactables and the match server all ask here, so a lit target is one the server
// takes.
#include <cstdint>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace MatchReach {

// A body is reported from this far, in world units.
inline constexpr float kReportDistance = 4.0f;
// Radius of the actor's action capsule: how far outside a use volume the player may stand.
inline constexpr float kUseReach = 0.8f;
// Side of the square trigger volume a console, machine, vent or button is used through.
inline constexpr float kUseVolumeSide = 2.0f;

// The match's murder distance (whole world units) as a reach.
float MurderReach(int32_t murderDistance);

// The straight distance between two positions, height included.
float Distance(const engine::Vector3& a, const engine::Vector3& b);
// Within reach: a squared distance not above the reach squared (the limit counts). A negative or
// NaN reach, or a position that is not finite, reaches nothing.
bool Reaches(const engine::Vector3& from, const engine::Vector3& to, float reach);
// A murder of the player at `victim` by the one at `killer` under the match's murder distance.
bool MurderReaches(const engine::Vector3& killer, const engine::Vector3& victim, int32_t murderDistance);
// A report of the body at `body` by the player at `reporter`.
bool ReportReaches(const engine::Vector3& reporter, const engine::Vector3& body, float reach = kReportDistance);

// Ground distance (x, z) from a point to the square use volume centred on a console (0 inside);
// infinite for a point that is not finite.
float DistanceToUseVolume(engine::Vector2 at, engine::Vector2 console);
// The action capsule at `at` touches the console's use volume.
bool UseReaches(engine::Vector2 at, engine::Vector2 console, float reach = kUseReach);

}  // namespace MatchReach
