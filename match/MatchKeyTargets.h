#pragma once
// The targets of the kill and report keys, seen from the match's local player.
#include <cstdint>
#include <optional>

class GameRunner;

namespace MatchKeyTargets {

// The nearest other player within the match's murder distance who is alive and not a Turncloak.
std::optional<uint8_t> MurderTarget(const GameRunner& runner);
// The victim's id of the nearest body within report reach.
std::optional<uint8_t> ReportTarget(const GameRunner& runner);

}  // namespace MatchKeyTargets
