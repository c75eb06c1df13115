/*
 * Tests numbers received from the match server against fixed ranges before the game computes with
 * them. Small predicates decide whether a value fits, and the named checks wrap them, logging the
 * call and the offending value on refusal. Times are handled differently: one too far ahead is
 * replaced by the limit instead of being refused. A configuration is examined field by field, and
 * the first problem comes back as text, leaving the logging to the caller.
 */
#include "match/ServerValueChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Logger.h"
#include "match/GameRunner.h"
#include "platform/net/NetworkClock.h"

namespace ServerValueChecks {

namespace {

std::string Text(float v) {
    // Six significant digits, a sign and an exponent fit easily in 32 characters. Infinity and NaN
    // print as words, so the log shows why such a value was refused.
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

std::string Text(const engine::Vector3& p) { return "(" + Text(p.x) + ", " + Text(p.y) + ", " + Text(p.z) + ")"; }

// Both bounds are allowed values; NaN and infinity fail at the first test.
bool Within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

}  // namespace

void LogRefused(const char* call, const std::string& why) {
    Logger::Warning("Refused {0} from the match server: {1}", std::string(call), why);
}

bool IsPosition(const engine::Vector3& p) {
    return Within(p.x, -kWorldLimit, kWorldLimit) && Within(p.y, -kWorldLimit, kWorldLimit) &&
           Within(p.z, -kWorldLimit, kWorldLimit);
}

bool IsRotation(const engine::Quaternion& q) {
    // Bounding each part to 2 first keeps the sum of squares at 16 or less, so it can't overflow.
    for (float c : {q.x, q.y, q.z, q.w})
        if (!Within(c, -2.0f, 2.0f)) return false;
    // This is the squared length, so the limits 0.25 and 4 accept lengths between 0.5 and 2. The
    // zero quaternion gives 0 and is refused, as it describes no rotation.
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return norm > 0.25f && norm < 4.0f;
}

bool Position(const char* call, const engine::Vector3& p) {
    if (IsPosition(p)) return true;
    LogRefused(call, "position " + Text(p) + " is not finite or out of range");
    return false;
}

bool Rotation(const char* call, const engine::Quaternion& q) {
    if (IsRotation(q)) return true;
    LogRefused(call, "rotation (" + Text(q.x) + ", " + Text(q.y) + ", " + Text(q.z) + ", " + Text(q.w) +
                         ") is not a finite unit rotation");
    return false;
}

bool EffectSeconds(const char* call, float seconds) {
    if (Within(seconds, 0.0f, kMaxEffectSeconds)) return true;
    LogRefused(call, "duration " + Text(seconds) + " is not finite or out of range");
    return false;
}

bool FishWeight(const char* call, float weight) {
    if (Within(weight, 0.0f, kMaxFishWeight)) return true;
    LogRefused(call, "weight " + Text(weight) + " is not finite or out of range");
    return false;
}

uint64_t Time(const char* call, uint64_t time, uint64_t now) {
    const uint64_t clockEnd = net::NetworkClock::kMaxTimeMs;
    // A reading beyond the clock's end counts as the end, so the limit below starts from a value
    // within the clock's range.
    now = std::min(now, clockEnd);
    // Without a reading there is nothing to measure a day from, so only the clock's own end limits
    // the time. Otherwise now = 1000000 gives a limit of 87400000, if the clock reaches that far,
    // and a time of 90000000 comes back as 87400000.
    const uint64_t limit = now == 0 ? clockEnd - 1 : std::min(clockEnd - 1, now + kMaxTimeAheadMs);
    if (time <= limit) return time;
    LogRefused(call,
               "time " + std::to_string(time) + " is further ahead than a day; taken as " + std::to_string(limit));
    return limit;
}

std::optional<std::string> ConfigProblem(const GameRunnerSettings& s) {
    // Each value is paired with its field name so the message can say which setting is wrong. A
    // new float setting needs an entry here to be checked.
    const std::pair<const char*, float> modifiers[] = {{"speedModifier", s.speedModifier},
                                                       {"visionNormalModifier", s.visionNormalModifier},
                                                       {"visionTurncloakModifier", s.visionTurncloakModifier}};
    for (const auto& [name, v] : modifiers)
        if (!Within(v, 0.0f, kMaxModifier)) return std::string(name) + " " + Text(v) + " is not finite or out of range";
    const std::pair<const char*, int32_t> counts[] = {{"turncloakCount", s.turncloakCount},
                                                      {"requiredPlayers", s.requiredPlayers},
                                                      {"taskCount", s.taskCount},
                                                      {"murderCooldown", s.murderCooldown},
                                                      {"murderDistance", s.murderDistance},
                                                      {"sabotageCooldown", s.sabotageCooldown},
                                                      {"blindLimit", s.blindLimit},
                                                      {"blindCooldown", s.blindCooldown},
                                                      {"meetingLimit", s.meetingLimit},
                                                      {"meetingCooldown", s.meetingCooldown},
                                                      {"discussionDuration", s.discussionDuration},
                                                      {"voteDuration", s.voteDuration}};
    // Both 0 and kMaxSetting itself are accepted.
    for (const auto& [name, v] : counts)
        if (v < 0 || v > kMaxSetting) return std::string(name) + " " + std::to_string(v) + " is out of range";
    return std::nullopt;
}

}  // namespace ServerValueChecks
