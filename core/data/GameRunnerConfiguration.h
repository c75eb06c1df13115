/*
 * Numbers the match settings and gives each one a text name through a specialisation of EnumNames.
 * GameConfigurationData uses the enum to say which setting its options belong to. The enum and the
 * table are kept in step by hand, so a new setting needs a line in both.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/serialization/JsonEnum.h"

// The match settings a lobby can choose.
enum class GameRunnerConfiguration : int32_t {
    // The values are written out, so moving a line changes no number; they run from 0 to 22
    // without a gap. Mode is also the initial type of a GameConfigurationData.
    Mode = 0,
    MapId = 1,
    TurncloakCount = 2,
    RequiredPlayers = 3,
    TaskCount = 4,
    ShouldConfirmVoteResult = 5,
    MurderCooldown = 6,
    MurderDistance = 7,
    SabotageCooldown = 8,
    BlindLimit = 9,
    BlindCooldown = 10,
    MeetingLimit = 11,
    MeetingCooldown = 12,
    DiscussionDuration = 13,
    VoteDuration = 14,
    SpeedModifier = 15,
    VisionNormalModifier = 16,
    VisionTurncloakModifier = 17,
    TaskProgressType = 18,
    ShouldRevealTasks = 19,
    IsAnonymousVote = 20,
    JesterRoleEnabled = 21,
    SheriffRoleEnabled = 22,
};

template <>
struct EnumNames<GameRunnerConfiguration> {
    using E = GameRunnerConfiguration;
    // Each row carries its own enumerator, so the pairing does not rest on row order: "TaskCount"
    // means 4 wherever the row stands. The views point at string literals, which live as long as
    // the program.
    static constexpr std::pair<std::string_view, E> entries[] = {
        {"Mode", E::Mode},
        {"MapId", E::MapId},
        {"TurncloakCount", E::TurncloakCount},
        {"RequiredPlayers", E::RequiredPlayers},
        {"TaskCount", E::TaskCount},
        {"ShouldConfirmVoteResult", E::ShouldConfirmVoteResult},
        {"MurderCooldown", E::MurderCooldown},
        {"MurderDistance", E::MurderDistance},
        {"SabotageCooldown", E::SabotageCooldown},
        {"BlindLimit", E::BlindLimit},
        {"BlindCooldown", E::BlindCooldown},
        {"MeetingLimit", E::MeetingLimit},
        {"MeetingCooldown", E::MeetingCooldown},
        {"DiscussionDuration", E::DiscussionDuration},
        {"VoteDuration", E::VoteDuration},
        {"SpeedModifier", E::SpeedModifier},
        {"VisionNormalModifier", E::VisionNormalModifier},
        {"VisionTurncloakModifier", E::VisionTurncloakModifier},
        {"TaskProgressType", E::TaskProgressType},
        {"ShouldRevealTasks", E::ShouldRevealTasks},
        {"IsAnonymousVote", E::IsAnonymousVote},
        {"JesterRoleEnabled", E::JesterRoleEnabled},
        {"SheriffRoleEnabled", E::SheriffRoleEnabled},
    };
};
