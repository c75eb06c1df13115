#pragma once
// Reading and writing the match settings by their GameRunnerConfiguration, as option values of
// the game data, and picking the option list of a mode.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/data/GameConfigurationsData.h"
#include "match/GameRunner.h"

namespace GameSettingValues {
// Every setting but RequiredPlayers, which no panel edits.
bool IsEditable(GameRunnerConfiguration type);
// The setting in its own type (byte, int, float, bool) as a JSON value.
nlohmann::json Get(const GameRunnerSettings& s, GameRunnerConfiguration type);
// Converts the value to the setting's wire type; a value of the wrong kind is ignored.
void Set(GameRunnerSettings& s, GameRunnerConfiguration type, const nlohmann::json& value);
// The value written as text, so that an option 6 matches a setting 6 whatever their types.
std::string Text(const nlohmann::json& value);
// The option list of the mode; "wereWolfSettings" for any mode but the three others.
const std::vector<GameConfigurationData>& ListFor(const GameConfigurationsData& data, GameMode mode);
// The key of the first option whose value reads as the given one; empty when none does.
std::string MatchingKey(const GameConfigurationData& entry, const nlohmann::json& value);
}  // namespace GameSettingValues
