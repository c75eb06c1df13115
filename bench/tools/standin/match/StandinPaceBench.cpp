// The pace of a core round of six played only by stand-ins, on the referee's clock driven in
// fixed steps as the match server does (walls, doors and use ranges of the packaged map): the
// median time from START (the leader's start) to the round's end, the Turncloak's kills per
// round, the meetings per round and per minute and how the rounds end, over a spread of seeds;
// and the same for a round of twelve with two Turncloaks. The wall time
// measured is the simulation's own cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/StandinCrew.h"
#include "tools/standin/match/StandinMapPlan.h"

namespace {

using standin::MatchReferee;
using standin::RefereeMessage;

const std::string kGameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
const std::string kMaps = std::string(CLIENT_SOURCE_DIR) + "/resources/Maps";

struct RoundResult {
    bool ended = false;
    double seconds = 0;  // START to the end
    int turncloakKills = 0;
    int meetings = 0;
    std::string why;
};

// The packaged data, read once.
struct Packaged {
    std::map<int32_t, std::vector<int32_t>> tasks;
    standin::StandinMaps maps;
    std::map<int32_t, std::shared_ptr<const standin::StandinMapPlan>> plans;
    std::map<int32_t, std::map<int32_t, std::vector<engine::Vector2>>> consoles;
    standin::StandinLooks looks;
    std::string error;

    Packaged() {
        tasks = standin::ReadTasksByMap(kGameData, error);
        maps = standin::ReadMaps(kGameData, kMaps, error);
        plans = standin::LoadMapPlans(kGameData, kMaps, error);
        for (const auto& [map, plan] : plans)
            if (plan) consoles[map] = plan->taskSteps;
        looks = standin::StandinLooks::Load(kGameData);
    }
};

RoundResult PlayRound(const Packaged& data, int players, const standin::MatchRules& rules, uint32_t seed) {
    RoundResult r;
    uint64_t startedAt = 0, now = 1000;
    std::unique_ptr<standin::StandinCrew> crew;
    MatchReferee referee(
        [&](const RefereeMessage& m) {
            if (m.call == "OnRoundStarting" && !startedAt) startedAt = now;
            if (m.call == "OnPlayerMurdered") ++r.turncloakKills;
            if (m.call == "OnStateUpdated" && m.args.size() > 1) {
                const auto* from = std::get_if<uint8_t>(&m.args[0]);
                const auto* to = std::get_if<uint8_t>(&m.args[1]);
                if (from && to && *from != *to && (*to == 3 || *to == 4)) ++r.meetings;
            }
            if (m.call == "OnRoundEnded" && !r.ended) {
                r.ended = true;
                r.seconds = double(now - startedAt) / 1000;
                if (m.args.size() > 2)
                    if (const auto* why = std::get_if<std::string>(&m.args[2])) r.why = *why;
            }
            if (crew) crew->Observe(m);
        },
        seed);
    referee.SetRules(rules);
    referee.SetTasks(data.tasks);
    referee.SetSabotages(data.maps.sabotages);
    referee.SetSpawns(data.maps.spawns);
    referee.SetLayouts(data.maps.layouts);
    referee.SetTaskConsoles(data.consoles);
    crew = std::make_unique<standin::StandinCrew>(referee, seed);
    crew->SetPlans(data.plans);
    crew->SetLooks(data.looks);
    for (int i = 1; i <= players; ++i) {
        referee.Join(uint8_t(i), now);
        crew->Add(uint8_t(i), now);
    }
    const uint64_t limit = now + 20 * 60 * 1000;
    while (!r.ended && now < limit) {
        now += standin::StandinCrew::kFixedStep;
        referee.Tick(now);
        crew->Tick(now);
    }
    return r;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Rounds with the default rules (four tasks each), one per seed: six players with one Turncloak,
// or twelve with two.
void BM_CoreRoundOfStandins(benchmark::State& state) {
    static const Packaged data;
    if (!data.error.empty()) {
        state.SkipWithError(data.error.c_str());
        return;
    }
    const int players = int(state.range(0)), seeds = int(state.range(1));
    standin::MatchRules rules;
    rules.requiredPlayers = players;
    rules.turncloakCount = players >= 12 ? 2 : 1;
    double played = 0;
    std::vector<double> seconds, kills;
    int turncloakWins = 0, taskWins = 0, voteWins = 0, unfinished = 0, meetings = 0;
    for (auto _ : state) {
        seconds.clear();
        kills.clear();
        turncloakWins = taskWins = voteWins = unfinished = meetings = 0;
        played = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const RoundResult r = PlayRound(data, players, rules, uint32_t(seed));
            if (!r.ended) {
                ++unfinished;
                continue;
            }
            seconds.push_back(r.seconds);
            played += r.seconds;
            kills.push_back(r.turncloakKills);
            meetings += r.meetings;
            if (r.why == "All tasks completed")
                ++taskWins;
            else if (r.why == "Turncloaks ejected")
                ++voteWins;
            else
                ++turncloakWins;
        }
    }
    const double rounds = std::max<size_t>(1, seconds.size());
    state.counters["round_s_median"] = Median(seconds);
    state.counters["round_s_min"] = seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end());
    state.counters["round_s_max"] = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
    state.counters["turncloak_kills_median"] = Median(kills);
    state.counters["meetings_per_round"] = meetings / rounds;
    state.counters["meetings_per_minute"] = played > 0 ? meetings / (played / 60) : 0;
    state.counters["turncloak_wins"] = turncloakWins;
    state.counters["crew_task_wins"] = taskWins;
    state.counters["crew_vote_wins"] = voteWins;
    state.counters["unfinished"] = unfinished;
}
BENCHMARK(BM_CoreRoundOfStandins)
    ->ArgNames({"players", "seeds"})
    ->Args({6, 12})
    ->Args({12, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
