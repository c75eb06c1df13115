/*
 * Finds each target with one pass over the candidates, keeping the nearest so far. The best
 * distance starts at infinity so that the first candidate in reach is taken, and the strict
 * comparison keeps the earlier one on a tie. Without a local player there is no target.
 */
#include "match/MatchKeyTargets.h"

#include <limits>

#include "core/MatchReach.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"

namespace MatchKeyTargets {

std::optional<uint8_t> MurderTarget(const GameRunner& runner) {
    const GamePlayer* local = runner.LocalPlayer();
    if (!local) return std::nullopt;
    const engine::Vector3 at = local->Position();
    std::optional<uint8_t> victim;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [id, ref] : runner.Players()) {
        const GamePlayer* p = ref.Get();
        if (!p || p == local) continue;
        // Only the candidate's state is tested; whether the local player may kill at all is not
        // decided here.
        if (!MatchReach::MurderReaches(at, p->Position(), runner.MurderDistance()) || p->isDead || p->IsTurncloak())
            continue;
        const float d = MatchReach::Distance(p->Position(), at);
        if (d < best) {
            best = d;
            victim = p->id;
        }
    }
    return victim;
}

std::optional<uint8_t> ReportTarget(const GameRunner& runner) {
    const GamePlayer* local = runner.LocalPlayer();
    if (!local) return std::nullopt;
    const engine::Vector3 at = local->Position();
    // 0 doubles as "no body found", which relies on no victim having that id.
    uint8_t target = 0;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [victimId, position] : runner.Bodies()) {
        if (!MatchReach::ReportReaches(at, position)) continue;
        const float d = MatchReach::Distance(position, at);
        if (d < best) {
            best = d;
            target = victimId;
        }
    }
    if (target == 0) return std::nullopt;
    return target;
}

}  // namespace MatchKeyTargets
