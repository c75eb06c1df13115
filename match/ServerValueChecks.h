#pragma once
// The values of the match server's calls that the game computes with are checked here before
// they are used. A refused value is logged once with the call's name and the call does nothing;
// the match goes on.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

struct GameRunnerSettings;

namespace ServerValueChecks {

// World units from the origin: no map reaches this far.
inline constexpr float kWorldLimit = 100000.0f;
// Effect durations, in seconds.
inline constexpr float kMaxEffectSeconds = 3600.0f;
// Speed and vision modifiers of a match configuration.
inline constexpr float kMaxModifier = 100.0f;
// Fish weights.
inline constexpr float kMaxFishWeight = 1.0e6f;
// Counts, cooldowns and durations of a configuration (seconds, tasks, players, metres).
inline constexpr int32_t kMaxSetting = 86400;
// Times of the server's clock (ms): none lies further ahead of now than a day.
inline constexpr uint64_t kMaxTimeAheadMs = 86400000;

bool IsPosition(const engine::Vector3& p);
// Finite, not zero and not far from unit length.
bool IsRotation(const engine::Quaternion& q);

// Each returns true when the value may be used and logs the refusal otherwise.
bool Position(const char* call, const engine::Vector3& p);
bool Rotation(const char* call, const engine::Quaternion& q);
bool EffectSeconds(const char* call, float seconds);
bool FishWeight(const char* call, float weight);
// A time of the server's clock, with `now` that clock's reading (0 before it has one). A time
// further ahead than kMaxTimeAheadMs, or that is no clock reading, is logged and taken as
// kMaxTimeAheadMs ahead; 0 (no time) and past times pass as they are.
uint64_t Time(const char* call, uint64_t time, uint64_t now);

// What is wrong with a configuration (empty when nothing is).
std::optional<std::string> ConfigProblem(const GameRunnerSettings& s);

// A count from the wire that the game shows or adds to: below 0 counts as 0.
inline int32_t NotNegative(int32_t v) { return v < 0 ? 0 : v; }

// Logs one refusal: "Refused <call> from the match server: <why>".
void LogRefused(const char* call, const std::string& why);

}  // namespace ServerValueChecks
