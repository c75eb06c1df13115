#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/MatchRefereeHost.h"
#include "tools/standin/match/RefereeArgs.h"
#include "tools/standin/match/StandinCrew.h"

namespace {

using standin::MatchReferee;
using standin::RefereeMessage;

// The tests read the packaged files from the source tree, so a change to the game data or the maps
// can change how these rounds turn out.
const std::string kGameData = std::string(CLIENT_SOURCE_DIR) + "/resources/Data/Moltrane-data/game.json";
const std::string kMaps = std::string(CLIENT_SOURCE_DIR) + "/resources/Maps";

// A referee whose every player is a stand-in, on a clock driven by hand in fixed steps.
struct StandinMatch {
    std::vector<RefereeMessage> sent;
    std::unique_ptr<standin::StandinCrew> crew;
    MatchReferee referee{[this](const RefereeMessage& m) {
                             // Record first, then check a murder, then let the crew react, so the
                             // check sees players where they stood when the murder was announced.
                             // The crew is null until the constructor makes it; messages sent
                             // before that are only recorded.
                             sent.push_back(m);
                             if (m.call == "OnPlayerMurdered") CheckUnseen(m.player);
                             if (crew) crew->Observe(m);
                         },
                         11};

    // A stand-in Turncloak murders where no other living crew member sees (8 units, no wall between).
    void CheckUnseen(uint8_t victim) {
        // Throws when the current map has no plan, so a murder can be checked only on a map that
        // LoadMapPlans returned.
        const auto& plan = plans.at(referee.Rules().mapId);
        const auto& v = referee.Players().at(victim).position;
        for (const auto& [id, q] : referee.Players()) {
            // Roles are tested as bits, not by equality. The victim, the dead and fellow
            // Turncloaks do not count as witnesses.
            if (id == victim || q.dead || (q.role & MatchReferee::Turncloak)) continue;
            // The ground plane is x and z; the plan's 2D points carry z in their y.
            const engine::Vector2 a{q.position.x, q.position.z}, b{v.x, v.z};
            // The limit is inclusive: a crew member exactly 8 units away with a free line of sight
            // counts, one at 8.1 does not. Each witness adds one, so a single murder can add
            // several.
            if (engine::Vector2::Distance(a, b) <= 8 && plan->grid->Sight(a, b)) ++witnessedMurders;
        }
    }
    uint64_t now = 1000;
    // Ground distance covered by each player while the round is in play, summed by PlayRound.
    std::map<uint8_t, float> walked;
    std::map<uint8_t, uint8_t> roles;  // of the round, taken at its start
    std::map<int32_t, std::shared_ptr<const standin::StandinMapPlan>> plans;
    int witnessedMurders = 0;

    // With walls, the players walk the map's walls, doors and stairs as the referee steps them.
    StandinMatch(int players, standin::MatchRules rules, uint32_t seed, bool walls = false) {
        std::string error;
        referee.SetRules(rules);
        referee.SetTasks(standin::ReadTasksByMap(kGameData, error));
        auto maps = standin::ReadMaps(kGameData, kMaps, error);
        referee.SetSabotages(maps.sabotages);
        referee.SetSpawns(maps.spawns);
        // Without layouts the referee is not given the walls, though the crew still plans its ways
        // from the same maps.
        if (walls) referee.SetLayouts(maps.layouts);
        crew = std::make_unique<standin::StandinCrew>(referee, seed);
        plans = standin::LoadMapPlans(kGameData, kMaps, error);
        crew->SetPlans(plans);
        crew->SetLooks(standin::StandinLooks::Load(kGameData));
        // One string is handed to the readers above, so this one check stands for the packaged
        // data having loaded.
        EXPECT_EQ(error, "");
        for (int i = 1; i <= players; ++i) {
            // The referee must know a player before the crew takes it over. Ids start at 1, and
            // with zero players the caller adds them later in the same order.
            referee.Join(uint8_t(i), now);
            crew->Add(uint8_t(i), now);
        }
    }

    std::vector<RefereeMessage> Named(const std::string& call) const {
        std::vector<RefereeMessage> out;
        for (const auto& m : sent)
            if (m.call == call) out.push_back(m);
        return out;
    }

    // Runs fixed steps until the first round has ended or the time is up; true when it ended.
    bool PlayRound(uint64_t limit) {
        const uint64_t end = now + limit;
        // Local to the call, so the first step of each call has no earlier position and adds no
        // distance.
        std::map<uint8_t, net::Vector3> last;
        while (now < end) {
            // The clock moves first, then the referee, then the crew, so the crew decides on the
            // state the referee has just reached for the same instant.
            now += standin::StandinCrew::kFixedStep;
            referee.Tick(now);
            crew->Tick(now);
            for (const auto& [id, p] : referee.Players()) {
                // Kept from the first step in play and not overwritten, so later checks use the
                // role a player started with, whatever happens to it during the round.
                if (referee.CurrentState() == MatchReferee::State::InGame && !roles.count(id)) roles[id] = p.role;
                if (last.count(id) && referee.CurrentState() == MatchReferee::State::InGame) {
                    const float dx = p.position.x - last[id].x, dz = p.position.z - last[id].z;
                    const float step = std::sqrt(dx * dx + dz * dz);
                    if (step < 1.0f) walked[id] += step;  // teleports left out
                }
                last[id] = p.position;
            }
            // Looks through all messages since the match was made. Once a round has ended, any
            // further call with time to run returns true after a single step.
            if (!Named("OnRoundEnded").empty()) return true;
        }
        return false;
    }
};

standin::MatchRules CoreRules() {
    standin::MatchRules r;  // the default rules: six players, one Turncloak, four tasks each
    return r;
}

TEST(StandinCrew, CoreRoundOfStandinsEndsByAWinCondition) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        StandinMatch m(6, CoreRules(), seed);
        // The stand-in leader starts the round by itself; the round ends within a few minutes.
        ASSERT_TRUE(m.PlayRound(8 * 60 * 1000)) << "state " << int(m.referee.CurrentState());
        const auto ended = m.Named("OnRoundEnded").front().args;
        const std::string why = std::get<std::string>(ended[2]);
        EXPECT_TRUE(why == "All tasks completed" || why == "Turncloaks ejected" ||
                    why == "Turncloaks outnumber the crew")
            << why;
        // They walked the map and worked at consoles.
        int walkers = 0;
        for (const auto& [id, distance] : m.walked) walkers += distance > 20;
        // One of the six may fall short of 20 units, for instance a player murdered early.
        EXPECT_GE(walkers, 5);
        int completed = 0;
        // The second argument tells whether the task is done. Updates that only hand out a task
        // carry false and add nothing.
        for (const auto& t : m.Named("OnTaskUpdated")) completed += std::get<bool>(t.args[1]);
        EXPECT_GT(completed, 0);
        if (why == "All tasks completed") {
            // Six players less one Turncloak leave five crew members with four tasks each, so 20
            // completions, each reported once.
            EXPECT_EQ(completed, 5 * 4);
        }
    }
}

TEST(StandinCrew, TurncloaksMurderUnseenBodiesAreReportedVotesAndChatFollow) {
    // Over a few seeds, the parts of a round all happen: murders, reports, meetings, chat, votes.
    int murders = 0, reports = 0, votes = 0, chats = 0;
    for (uint32_t seed : {4u, 5u, 6u, 7u}) {
        StandinMatch m(6, CoreRules(), seed);
        // The result is left unused on purpose: a round cut off by the time limit still adds its
        // murders, votes and chat.
        m.PlayRound(8 * 60 * 1000);
        for (const auto& murder : m.Named("OnPlayerMurdered")) {
            ++murders;
            // The message's player is the victim; the killer is its third argument.
            const uint8_t killer = std::get<uint8_t>(murder.args[2]);
            EXPECT_TRUE(m.roles.at(killer) & MatchReferee::Turncloak);
            EXPECT_FALSE(m.roles.at(murder.player) & MatchReferee::Turncloak);
        }
        EXPECT_EQ(m.witnessedMurders, 0) << "no murder in anyone's sight";
        for (const auto& e : m.Named("OnEventTriggered")) reports += std::get<uint8_t>(e.args[0]) == 3;
        votes += int(m.Named("OnVoteCasted").size());
        chats += int(m.Named("OnChatMessage").size());
    }
    EXPECT_GT(murders, 0);
    EXPECT_GT(reports, 0);
    EXPECT_GT(votes, 0);
    EXPECT_GT(chats, 0);
}

// Every task of each packaged map handed to every crew member, and no Turncloak in the way: the
// crew walks the map's corridors (and the mansion's stairs to its roof) to every console and
// finishes them all.
TEST(StandinCrew, EveryTaskOfEachMapIsFinishedByWalkingToIt) {
    for (int32_t map : {1, 2}) {
        SCOPED_TRACE(map);
        standin::MatchRules rules;
        rules.mapId = map;
        // Far above the default of four, so that each crew member is handed the map's whole list.
        // The long cooldowns and zero limits keep murders, sabotages, blinds and meetings from
        // interrupting the walk.
        rules.taskCount = 100;
        rules.murderCooldown = 100000;
        rules.sabotageCooldown = 100000;
        rules.blindLimit = 0;
        rules.meetingLimit = 0;
        StandinMatch m(6, rules, 21, true);
        std::set<int32_t> assigned;
        float highest = -1000;
        bool ended = false;
        // Up to 1800 slices of one second, thirty minutes in all. Running in slices lets the
        // positions be sampled between them.
        for (int i = 0; i < 30 * 60 && !ended; ++i) {
            ended = m.PlayRound(1000);
            // This is the largest z, a ground coordinate like the one used for walking and sight,
            // not a height. On map 2 the roof is recognised by z above 30.
            for (const auto& [id, p] : m.referee.Players())
                if (m.referee.CurrentState() == MatchReferee::State::InGame) highest = std::max(highest, p.position.z);
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(std::get<std::string>(m.Named("OnRoundEnded").front().args[2]), "All tasks completed");
        // Several players hold the same tasks, so a set of ids counts each task once.
        for (const auto& t : m.Named("OnTaskUpdated")) assigned.insert(std::get<int32_t>(t.args[0]));
        EXPECT_GE(assigned.size(), 10u) << "all the map's tasks";
        if (map == 2) EXPECT_GT(highest, 30) << "up the stairs to the roof";
    }
}

TEST(StandinCrew, HideAndSeekRoundOfStandinsEnds) {
    standin::MatchRules rules;
    rules.mode = 2;
    StandinMatch m(6, rules, 9);
    // The countdown and the full length of the round plus 20 seconds to get started: by then the
    // round's own timer must have ended it.
    const uint64_t bound = 20000 + MatchReferee::kStartCountdown + MatchReferee::kHideAndSeekDuration;
    ASSERT_TRUE(m.PlayRound(bound));
    const std::string why = std::get<std::string>(m.Named("OnRoundEnded").front().args[2]);
    EXPECT_TRUE(why == "The crew hid until the end" || why == "Turncloaks outnumber the crew" ||
                why == "All tasks completed")
        << why;
    int walkers = 0;
    for (const auto& [id, distance] : m.walked) walkers += distance > 10;
    EXPECT_GE(walkers, 5) << "hiders ran off and the monster searched";
}

TEST(StandinCrew, TheSameSeedPlaysTheSameRound) {
    auto play = [](uint32_t seed) {
        StandinMatch m(6, CoreRules(), seed);
        m.PlayRound(8 * 60 * 1000);
        std::vector<std::string> calls;
        // Position updates and messages without a call name are left out. Names and their order
        // are compared, along with the final clock, but not the arguments.
        for (const auto& s : m.sent)
            if (!s.call.empty() && s.call != "OnPlayerState") calls.push_back(s.call);
        return std::make_pair(m.now, calls);
    };
    EXPECT_EQ(play(12), play(12));
}

TEST(StandinCrew, NamesAndOutfitsVaryAndFillEverySlot) {
    StandinMatch m(8, CoreRules(), 3);
    std::set<std::string> names;
    std::set<uint8_t> colours;
    std::set<std::vector<int32_t>> outfits;
    for (const auto& [id, p] : m.referee.Players()) {
        // The tests rely on this layout: the name is at index 2, the colour at 3 and the twelve
        // outfit slots at 6 to 17. A negative item counts as a slot left unfilled.
        ASSERT_EQ(p.config.size(), 18u);
        names.insert(std::get<std::string>(p.config[2]));
        colours.insert(std::get<uint8_t>(p.config[3]));
        std::vector<int32_t> items;
        for (size_t i = 6; i < 18; ++i) {
            items.push_back(std::get<int32_t>(p.config[i]));
            EXPECT_GE(items.back(), 0) << "slot " << i;
        }
        outfits.insert(items);
    }
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(colours.size(), 8u);
    // Names and colours must all differ among the eight, while outfits may repeat now and then.
    EXPECT_GE(outfits.size(), 6u);
}

// Stand-in anglers on the fishing map fill their baskets at the lake, walk to the sell counter
// and sell the catch there, then walk to the buy counter and buy and equip a better rod.
TEST(StandinCrew, AnglersSellTheirCatchAndBuyARodAtTheFishShop) {
    standin::MatchRules rules;
    rules.mode = 4;
    rules.mapId = 4;
    // Starts with no players, so that the catalogue and the lake are in place before the anglers
    // join below.
    StandinMatch m(0, rules, 5, true);
    std::string error;
    const auto catalogue = standin::ReadFishingCatalogue(kGameData, error);
    ASSERT_EQ(error, "");
    // The shop and the fishing itself each keep a catalogue, and both must be given the same one.
    m.referee.Fishing().SetCatalogue(catalogue);
    m.referee.Angling().SetCatalogue(catalogue);
    const auto& plan = *m.plans.at(4);
    // The lake and both counters are optional in a plan, and they are dereferenced below.
    ASSERT_TRUE(plan.lake && plan.fishShopSell && plan.fishShopBuy);
    m.referee.Angling().SetWaters({{plan.lake->at.x, plan.lake->at.y, plan.lake->size.x, plan.lake->size.y}});
    constexpr int kAnglers = 4;
    for (int i = 1; i <= kAnglers; ++i) {
        m.referee.Join(uint8_t(i), m.now);
        m.crew->Add(uint8_t(i), m.now);
    }
    using Shop = standin::RefereeFishingShop;
    // True only while the credits are above the starting sum. It turns false again when an angler
    // spends enough of them.
    auto sold = [&](uint8_t id) {
        const Shop::Records* r = m.referee.Fishing().Find(id);
        return r && r->credits > Shop::kStartCredits;
    };
    auto rodBought = [&](uint8_t id) {
        const Shop::Records* r = m.referee.Fishing().Find(id);
        return r && r->equipped.count(Shop::kRod) && r->equipped.at(Shop::kRod) != Shop::kStartRod;
    };
    // Where each stood when its credits first changed: a sale at the sell counter, a buy at the other.
    std::map<uint8_t, int32_t> credits;
    std::map<uint8_t, std::vector<std::pair<bool, float>>> trades;  // rose?, distance to its counter
    for (int step = 0; step < 20 * 60 * 50; ++step) {
        m.now += standin::StandinCrew::kFixedStep;
        m.referee.Tick(m.now);
        m.crew->Tick(m.now);
        bool all = true;
        for (uint8_t id = 1; id <= kAnglers; ++id) {
            const Shop::Records* r = m.referee.Fishing().Find(id);
            ASSERT_NE(r, nullptr);
            // The first pass only stores the starting credits. After that a rise is taken as a
            // sale and a fall as a purchase, measured to the matching counter from where the
            // player stands at the end of that step.
            if (credits.count(id) && credits[id] != r->credits) {
                const bool rose = r->credits > credits[id];
                const auto& p = m.referee.Players().at(id).position;
                const engine::Vector2 at{p.x, p.z};
                trades[id].push_back(
                    {rose, engine::Vector2::Distance(at, rose ? *plan.fishShopSell : *plan.fishShopBuy)});
            }
            credits[id] = r->credits;
            // Both must hold in the same step for every angler, so one who has just spent its
            // credits keeps the loop going until it sells again. Otherwise the loop stops after
            // 60000 steps.
            all &= sold(id) && rodBought(id);
        }
        if (all) break;
    }
    int sellers = 0, buyers = 0;
    for (uint8_t id = 1; id <= kAnglers; ++id) {
        SCOPED_TRACE(int(id));
        // An angler may have spent its earnings by now and fail sold(), so a recorded trade counts
        // as well.
        sellers += sold(id) || !trades[id].empty();
        buyers += rodBought(id);
        for (const auto& [rose, distance] : trades[id])
            EXPECT_LT(distance, 2.5f) << (rose ? "sold" : "bought") << " away from the counter";
    }
    EXPECT_EQ(sellers, kAnglers) << "every angler sold fish";
    EXPECT_GE(buyers, kAnglers / 2) << "anglers spend their credits on a better rod";
}

}  // namespace
