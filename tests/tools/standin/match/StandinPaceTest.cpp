// Rounds played only by stand-ins on the packaged map with its walls, doors and use ranges, as
// the match server runs them: each side wins some, meetings come for a reason, jammed doors open.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/RefereeArgs.h"
#include "tools/standin/match/StandinCrew.h"
#include "tools/standin/match/StandinMapPlan.h"

namespace {

using standin::MatchReferee;
using standin::RefereeMessage;

const std::string kGameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
const std::string kMaps = std::string(CLIENT_SOURCE_DIR) + "/resources/Maps";
constexpr uint8_t kJammed = 2, kOpen = 1;
constexpr uint8_t kEmergency = 4, kReport = 3;

// Tally of one Play call, filled from the referee's messages, apart from playedMs, which the loop
// in Play adds up step by step.
struct Round {
    std::string why;
    uint64_t playedMs = 0;  // in play, meetings left out
    int murders = 0, emergencies = 0, reports = 0;
    // Sets of door ids, so a door jammed twice counts once. A door enters reopened only if it is
    // already in jammed, which keeps reopened a subset of jammed.
    std::set<uint8_t> jammed, reopened;
    bool ended = false;
};

// Plays one round in simulated time, with no waiting, and returns what the referee's messages
// showed. The one seed feeds both the referee and the crew. The game data is read on the first
// call and reused by later rounds.
Round Play(int players, int turncloaks, uint32_t seed) {
    static const auto tasks = [] {
        std::string e;
        return standin::ReadTasksByMap(kGameData, e);
    }();
    static const auto maps = [] {
        std::string e;
        return standin::ReadMaps(kGameData, kMaps, e);
    }();
    static const auto plans = [] {
        std::string e;
        return standin::LoadMapPlans(kGameData, kMaps, e);
    }();
    Round r;
    uint64_t now = 1000;
    // Declared before the referee because the referee's callback captures it, yet filled after it
    // because the crew needs a built referee. Until then it is null, hence the check before
    // Observe.
    std::unique_ptr<standin::StandinCrew> crew;
    MatchReferee referee(
        [&](const RefereeMessage& m) {
            if (m.call == "OnPlayerMurdered") ++r.murders;
            if (m.call == "OnStateUpdated") {
                uint8_t from = 0, to = 0;
                // A message that repeats the current state (from equals to) is not a new meeting.
                // The comma joins two additions under this one condition.
                if (standin::ArgAt(m.args, 0, from) && standin::ArgAt(m.args, 1, to) && from != to)
                    r.emergencies += to == kEmergency, r.reports += to == kReport;
            }
            if (m.call == "OnDoorUpdated") {
                uint8_t door = 0, state = 0;
                if (standin::ArgAt(m.args, 0, door) && standin::ArgAt(m.args, 1, state)) {
                    // An open message alone proves nothing about jams: the door must have been
                    // reported jammed earlier in the round to count as reopened.
                    if (state == kJammed)
                        r.jammed.insert(door);
                    else if (state == kOpen && r.jammed.count(door))
                        r.reopened.insert(door);
                }
            }
            // The first end message fixes the reason; a later one cannot overwrite it.
            if (m.call == "OnRoundEnded" && !r.ended) {
                r.ended = true;
                standin::ArgAt(m.args, 2, r.why);
            }
            if (crew) crew->Observe(m);
        },
        seed);
    standin::MatchRules rules;
    rules.requiredPlayers = players;
    rules.turncloakCount = turncloaks;
    referee.SetRules(rules);
    referee.SetTasks(tasks);
    referee.SetSabotages(maps.sabotages);
    referee.SetSpawns(maps.spawns);
    referee.SetLayouts(maps.layouts);
    std::map<int32_t, std::map<int32_t, std::vector<engine::Vector2>>> consoles;
    for (const auto& [map, plan] : plans) consoles[map] = plan->taskSteps;
    referee.SetTaskConsoles(consoles);
    crew = std::make_unique<standin::StandinCrew>(referee, seed);
    crew->SetPlans(plans);
    crew->SetLooks(standin::StandinLooks::Load(kGameData));
    // Ids run from 1 to players. Each player joins the referee before the crew takes over the same
    // id.
    for (int i = 1; i <= players; ++i) {
        referee.Join(uint8_t(i), now);
        crew->Add(uint8_t(i), now);
    }
    // Twenty simulated minutes, 1,200,000 ms after the start. A round that is still running then
    // returns with ended false instead of looping forever.
    const uint64_t limit = now + 20 * 60 * 1000;
    while (!r.ended && now < limit) {
        now += standin::StandinCrew::kFixedStep;
        // The referee moves to the new time first, so the crew acts on a match that has already
        // reached the same now.
        referee.Tick(now);
        crew->Tick(now);
        // The state is read after both ticks, so a step counts as play by the state it ends in.
        if (referee.CurrentState() == MatchReferee::State::InGame) r.playedMs += standin::StandinCrew::kFixedStep;
    }
    return r;
}

TEST(StandinPace, InRoundsOfSixEachSideWinsSomeAndTheTurncloakKills) {
    int turncloakWins = 0, crewWins = 0, rounds = 0, kills = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        const Round r = Play(6, 1, seed);
        // A round cut off by the time limit stops the test here, before it could be counted as a
        // crew win below.
        ASSERT_TRUE(r.ended) << "every round ends by a win";
        ++rounds;
        // Summed over the ten rounds: the last check needs at least 11 murders in total, so a
        // single round may have none.
        kills += r.murders;
        // The reason text is what tells the winner apart; any other reason counts for the crew.
        if (r.why == "Turncloaks outnumber the crew")
            ++turncloakWins;
        else
            ++crewWins;
    }
    EXPECT_GE(turncloakWins, 1) << "a Turncloak can win";
    EXPECT_GE(crewWins, 1) << "the crew can win";
    // A Turncloak reaches more than one kill in a round on the whole.
    EXPECT_GT(kills, rounds);
}

TEST(StandinPace, InRoundsOfTwelveMeetingsComeForAReasonNotByTheClock) {
    int emergencies = 0, meetings = 0;
    uint64_t played = 0;
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Round r = Play(12, 2, seed);
        ASSERT_TRUE(r.ended);
        emergencies += r.emergencies;
        meetings += r.emergencies + r.reports;
        // Play time is summed over the three rounds and must exceed 45 s per meeting: with
        // 1,800,000 ms played, 39 meetings pass and 40 fail.
        played += r.playedMs;
    }
    // Meetings follow bodies found and Turncloaks caught at a vent: far fewer than one every half
    // minute of play, and the button is not pressed by each player in turn.
    EXPECT_LT(meetings * 45000.0, double(played)) << meetings << " meetings in " << played / 1000 << " s of play";
    // Two emergency meetings per round on average, checked as a total of six, so one round may
    // have more if another has fewer.
    EXPECT_LE(emergencies, 3 * 2);
}

TEST(StandinPace, AJammedDoorIsWorkedOpenByTheCrew) {
    // Over rounds whose Turncloaks jam doors, every jammed door opens again within its round.
    int jammed = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const Round r = Play(6, 1, seed);
        ASSERT_TRUE(r.ended);
        jammed += int(r.jammed.size());
        // As reopened is a subset of jammed, equality means that no jammed door was left out.
        // Rounds that end for another reason are not compared, since they can stop while a door is
        // still jammed.
        if (r.why == "All tasks completed") EXPECT_EQ(r.reopened, r.jammed);
    }
    // Without a single jam the comparison above would hold for two empty sets and prove nothing.
    EXPECT_GT(jammed, 0) << "the seeds include a door sabotage";
}

}  // namespace
