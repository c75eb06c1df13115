/*
 * Maps each GameRunnerConfiguration to a field of GameRunnerSettings, so that panels can handle
 * the settings as a uniform list. Get yields a field as JSON, and Set converts JSON back into the
 * field's type with clamping. ListFor picks the options of a mode, and MatchingKey finds an
 * option's name by comparing values as text. A new setting needs a case in both switches and has
 * to fall within the range of IsEditable.
 */
#include "hud/GameSettingValues.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace GameSettingValues {

using C = GameRunnerConfiguration;
using nlohmann::json;

bool IsEditable(GameRunnerConfiguration type) {
    // The numeric bounds reject values outside the enum's range that may come from data, such as
    // -1 or 23.
    return type != C::RequiredPlayers && static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 22;
}

json Get(const GameRunnerSettings& s, GameRunnerConfiguration type) {
    switch (type) {
        case C::Mode:
            // The cast stores the mode as a plain number, which compares as text with a numeric
            // option.
            return static_cast<uint8_t>(s.mode);
        case C::MapId:
            return s.mapId;
        case C::TurncloakCount:
            return s.turncloakCount;
        case C::RequiredPlayers:
            return s.requiredPlayers;
        case C::TaskCount:
            return s.taskCount;
        case C::ShouldConfirmVoteResult:
            return s.shouldConfirmVoteResult;
        case C::MurderCooldown:
            return s.murderCooldown;
        case C::MurderDistance:
            return s.murderDistance;
        case C::SabotageCooldown:
            return s.sabotageCooldown;
        case C::BlindLimit:
            return s.blindLimit;
        case C::BlindCooldown:
            return s.blindCooldown;
        case C::MeetingLimit:
            return s.meetingLimit;
        case C::MeetingCooldown:
            return s.meetingCooldown;
        case C::DiscussionDuration:
            return s.discussionDuration;
        case C::VoteDuration:
            return s.voteDuration;
        case C::SpeedModifier:
            return s.speedModifier;
        case C::VisionNormalModifier:
            return s.visionNormalModifier;
        case C::VisionTurncloakModifier:
            return s.visionTurncloakModifier;
        case C::TaskProgressType:
            return static_cast<uint8_t>(s.taskProgressType);
        case C::ShouldRevealTasks:
            return s.shouldRevealTasks;
        case C::IsAnonymousVote:
            return s.isAnonymousVote;
        case C::JesterRoleEnabled:
            return s.jesterRoleEnabled;
        case C::SheriffRoleEnabled:
            return s.sheriffRoleEnabled;
    }
    // Reached for a type that no case names; the result is a JSON null, which Set would ignore.
    return nullptr;
}

namespace {
// Booleans count as 1 and 0. Strings, null, arrays, objects and non-finite numbers are refused,
// and the caller must not use the output then.
bool ToNumber(const json& v, double& out) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}
// Limits the value before the cast, since converting a double outside the int range is undefined
// behaviour. The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2. NaN must be excluded
// beforehand, which ToNumber does.
int32_t ToInt(double d) {
    if (d >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int literal.
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(d);
}
// 300 becomes 255, -1 becomes 0 and 2.9 becomes 2. The result fits a byte but need not name a
// value of the enum it is cast to.
uint8_t ToByte(double d) { return static_cast<uint8_t>(std::clamp(d, 0.0, 255.0)); }
}  // namespace

void Set(GameRunnerSettings& s, GameRunnerConfiguration type, const json& value) {
    double d = 0;
    if (!ToNumber(value, d)) return;
    // Any nonzero number switches a flag on, so 0.5 is true here although ToInt would make it 0.
    const bool b = d != 0;
    switch (type) {
        case C::Mode:
            s.mode = static_cast<GameMode>(ToByte(d));
            break;
        case C::MapId:
            s.mapId = ToInt(d);
            break;
        case C::TurncloakCount:
            s.turncloakCount = ToInt(d);
            break;
        // Deliberately left unchanged, in line with IsEditable.
        case C::RequiredPlayers:
            break;
        case C::TaskCount:
            s.taskCount = ToInt(d);
            break;
        case C::ShouldConfirmVoteResult:
            s.shouldConfirmVoteResult = b;
            break;
        case C::MurderCooldown:
            s.murderCooldown = ToInt(d);
            break;
        case C::MurderDistance:
            s.murderDistance = ToInt(d);
            break;
        case C::SabotageCooldown:
            s.sabotageCooldown = ToInt(d);
            break;
        case C::BlindLimit:
            s.blindLimit = ToInt(d);
            break;
        case C::BlindCooldown:
            s.blindCooldown = ToInt(d);
            break;
        case C::MeetingLimit:
            s.meetingLimit = ToInt(d);
            break;
        case C::MeetingCooldown:
            s.meetingCooldown = ToInt(d);
            break;
        case C::DiscussionDuration:
            s.discussionDuration = ToInt(d);
            break;
        case C::VoteDuration:
            s.voteDuration = ToInt(d);
            break;
        case C::SpeedModifier:
            s.speedModifier = static_cast<float>(d);
            break;
        case C::VisionNormalModifier:
            s.visionNormalModifier = static_cast<float>(d);
            break;
        case C::VisionTurncloakModifier:
            s.visionTurncloakModifier = static_cast<float>(d);
            break;
        case C::TaskProgressType:
            s.taskProgressType = static_cast<TaskProgressType>(ToByte(d));
            break;
        case C::ShouldRevealTasks:
            s.shouldRevealTasks = b;
            break;
        case C::IsAnonymousVote:
            s.isAnonymousVote = b;
            break;
        case C::JesterRoleEnabled:
            s.jesterRoleEnabled = b;
            break;
        case C::SheriffRoleEnabled:
            s.sheriffRoleEnabled = b;
            break;
    }
}

std::string Text(const json& value) {
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // Tested before the signed case because is_number_integer is also true for unsigned values,
    // and one above the int64 range would not survive that conversion.
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    // Floats read as 32-bit floats, shortest form: 0.75 -> "0.75", 1.0 -> "1".
    if (value.is_number_float()) {
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value.get<double>()));
        // to_chars writes no terminating zero, so the length comes from the returned end pointer.
        return std::string(buffer, r.ptr);
    }
    // A string is returned without quotes, so an option "6" matches a setting 6; dump would keep
    // the quotes.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// The reference points into the given data and is valid as long as that list lives; both widgets
// copy it.
const std::vector<GameConfigurationData>& ListFor(const GameConfigurationsData& data, GameMode mode) {
    switch (mode) {
        case GameMode::HideAndSeek:
            return data.hideAndSeekSettings;
        case GameMode::Hangout:
            return data.hangoutSettings;
        case GameMode::Fishing:
            return data.fishingSettings;
        default:
            return data.wereWolfSettings;
    }
}

std::string MatchingKey(const GameConfigurationData& entry, const json& value) {
    if (!entry.options.is_object()) return {};
    // Text narrows both sides to float, which lets an option 0.1 match a setting 0.1f even though
    // the two differ as doubles. With options Low = 0.75 and High = 1.25, a setting of 1.25 gives
    // "High".
    const std::string wanted = Text(value);
    for (auto it = entry.options.begin(); it != entry.options.end(); ++it)
        if (Text(it.value()) == wanted) return it.key();
    return {};
}

}  // namespace GameSettingValues
