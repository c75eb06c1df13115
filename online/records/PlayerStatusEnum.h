#pragma once
// Presence of a player, sent and compared by name.
#include <optional>
#include <string_view>

enum class PlayerStatusEnum { online = 0, inparty = 1, ingame = 2, offline = 3 };

const char* PlayerStatusName(PlayerStatusEnum status);
std::optional<PlayerStatusEnum> PlayerStatusFromName(std::string_view name);
