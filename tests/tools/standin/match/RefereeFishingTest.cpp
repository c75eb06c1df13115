/*
 * Drives the fishing rules by hand, without the referee that normally surrounds them. Two players
 * share one fishing object and one shop of records, and both of those write their messages into a
 * single list that the tests read back. Time moves only when a test moves it, so bites, hooks and
 * expiries fall on known ticks. A cast goes through bite, hook and catch, and each stage is
 * reached by advancing the clock and then looking at the newest messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/payloads/MatchPayloadCodec.h"
#include "tools/standin/match/MatchReferee.h"
#include "tools/standin/match/RefereeFishing.h"

namespace {

using standin::FishingCatalogueItem;
using standin::RefereeFishing;
using standin::RefereeFishingShop;

// One captured message. The shop and the fishing object both end up in this form, so a test can
// search their output together and in the order it was sent.
struct Sent {
    uint8_t player;
    std::string call;
    net::Values args;
};

// Builds a catalogue entry with the weight range 2 to 9, which the weights used below (7.5 and 3)
// lie inside. Experience matters for fish and the limit for baskets, so both default to 0.
FishingCatalogueItem Item(uint8_t id, uint8_t type, int32_t xp = 0, int32_t limit = 0) {
    FishingCatalogueItem i;
    i.id = id;
    i.type = type;
    i.minWeight = 2;
    i.maxWeight = 9;
    i.experienceGain = xp;
    i.backpackFishLimit = limit;
    return i;
}

// The sinks capture this, so a Lake must stay where it was built and not be copied or moved. The
// list is declared before the two objects that write to it, and the shop before the fishing object
// that is given it.
struct Lake {
    std::vector<Sent> sent;
    RefereeFishingShop records{[this](const standin::RefereeMessage& m) {
        sent.push_back({m.player, m.call, m.args});
    }};
    RefereeFishing fishing{[this](uint8_t p, std::string c, net::Values a) {
                               sent.push_back({p, std::move(c), std::move(a)});
                           },
                           records, 3};
    uint64_t now = 1000;

    // Both objects get the same catalogue before anyone joins, and it includes the starting rod
    // and a starting basket with a limit of 2. Each player then joins the records first and the
    // fishing second.
    Lake() {
        std::map<uint8_t, FishingCatalogueItem> items{
            {1, Item(1, RefereeFishingShop::kFish, 12)},
            {2, Item(2, RefereeFishingShop::kFish, 30)},
            {RefereeFishingShop::kStartRod, Item(RefereeFishingShop::kStartRod, RefereeFishingShop::kRod)},
            {RefereeFishingShop::kStartBasket,
             Item(RefereeFishingShop::kStartBasket, RefereeFishingShop::kBackpack, 0, 2)}};
        records.SetCatalogue(items);
        fishing.SetCatalogue(items);
        for (uint8_t id : {1, 2}) {
            records.Join(id, true);
            fishing.Join(id);
        }
    }
    void Call(uint8_t from, const std::string& call, net::Values args = {}) {
        // True means only that the call is one of fishing's own, not that it had an effect. A
        // refused cast also returns true, so tests must look at the messages to see what happened.
        EXPECT_TRUE(fishing.OnCall(from, call, args, now));
    }
    // Jumps the clock and ticks once, however long the jump. Two stages that follow each other
    // need two calls.
    void Advance(uint64_t ms) {
        now += ms;
        fishing.Tick(now);
    }
    // Keeps the sending order, so back() on the result is the player's latest message of that
    // name.
    std::vector<Sent> Named(const std::string& call, uint8_t player) const {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.call == call && s.player == player) out.push_back(s);
        return out;
    }
    // Searches from the newest message backwards, for whichever player it was sent to, and decodes
    // the first ranking found. The result is empty when none was sent, so index it only after
    // something has sent one.
    std::vector<FishingLeaderboardPlayer> Ranking() const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->call == "OnFishingLeaderboard")
                return MatchPayloadCodec::DecodeLeaderboard(std::get<std::vector<uint8_t>>(it->args[0]));
        return {};
    }
    // Brings a player to the hooked stage with a chosen fish. The bite and the hook get a tick
    // each, and the clock is left at the moment of the hook, so a further kHookLasts reaches its
    // expiry exactly.
    void Hook(uint8_t p, uint8_t fish, float weight) {
        fishing.SetBites({{fish, weight}});
        Call(p, "CastFishingRod", {net::Vector3{4, 0, 2}});
        Advance(RefereeFishing::kBiteAfter);
        Advance(RefereeFishing::kHookAfter);
    }
};

TEST(RefereeFishing, ACastBitesHooksAndACatchGoesIntoTheRecordsAndTheRanking) {
    Lake l;
    l.fishing.SetBites({{2, 7.5f}});
    l.Call(1, "CastFishingRod", {net::Vector3{4, 0, 2}});
    ASSERT_EQ(l.Named("OnFishingStateUpdated", 1).size(), 1u);
    EXPECT_TRUE(std::get<bool>(l.Named("OnFishingStateUpdated", 1)[0].args[0]));
    l.Call(1, "CastFishingRod", {net::Vector3{1, 0, 1}});
    EXPECT_EQ(l.Named("OnFishingStateUpdated", 1).size(), 1u) << "no second cast while fishing";
    // One millisecond short of the bite, then the last one: the bite is due at kBiteAfter itself,
    // not after it.
    l.Advance(RefereeFishing::kBiteAfter - 1);
    EXPECT_TRUE(l.Named("OnFishBaited", 1).empty());
    l.Advance(1);
    auto bait = l.Named("OnFishBaited", 1);
    ASSERT_EQ(bait.size(), 1u);
    EXPECT_EQ(std::get<uint8_t>(bait[0].args[0]), 2);
    l.Call(1, "CatchHookedFish");
    EXPECT_TRUE(l.Named("OnFishCaught", 1).empty()) << "a bite is not a hook";
    l.Advance(RefereeFishing::kHookAfter);
    auto hook = l.Named("OnFishHooked", 1);
    ASSERT_EQ(hook.size(), 1u);
    // The third argument is the clock time at which the hook expires, not a duration.
    EXPECT_EQ(std::get<uint64_t>(hook[0].args[2]), l.now + RefereeFishing::kHookLasts);
    l.Call(1, "CatchHookedFish");
    auto caught = l.Named("OnFishCaught", 1);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<float>(caught[0].args[1]), 7.5f);
    const auto* r = l.records.Find(1);
    ASSERT_NE(r, nullptr);
    // Fish 2 was given an experience gain of 30 in the catalogue above.
    EXPECT_EQ(r->experience, 30);
    ASSERT_EQ(r->collection.count(2), 1u);
    EXPECT_FLOAT_EQ(r->collection.at(2).highestWeight, 7.5f);
    // Player 2 has caught nothing but is still listed, with a count of 0.
    EXPECT_EQ(l.Ranking(), (std::vector<FishingLeaderboardPlayer>{{1, 1}, {2, 0}}));
    l.Advance(RefereeFishing::kStopAfterCatch);
    EXPECT_FALSE(std::get<bool>(l.Named("OnFishingStateUpdated", 1).back().args[0]))
        << "the rod comes in after the catch";
    EXPECT_TRUE(l.Named("OnFishBaited", 2).empty()) << "the other player never cast";
}

TEST(RefereeFishing, LossesEndTheCastWithoutACatch) {
    struct Case {
        const char* name;
        std::function<void(Lake&)> lose;
    };
    const Case cases[] = {
        {"pulled while hooked", [](Lake& l) { l.Call(1, "PullFishingRod"); }},
        {"the hook expires", [](Lake& l) { l.Advance(RefereeFishing::kHookLasts); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Lake for each case, so messages of the previous loss cannot satisfy these checks.
        Lake l;
        l.Hook(1, 1, 3);
        c.lose(l);
        EXPECT_FALSE(std::get<bool>(l.Named("OnFishingStateUpdated", 1).back().args[0]));
        // Clearing is itself an OnFishHooked message, with fish id 0.
        EXPECT_EQ(std::get<uint8_t>(l.Named("OnFishHooked", 1).back().args[0]), 0) << "the hook is cleared";
        l.Call(1, "CatchHookedFish");
        EXPECT_TRUE(l.Named("OnFishCaught", 1).empty()) << "too late";
        EXPECT_EQ(l.Ranking()[0].fishCaught, 0);
    }
    Lake l;
    // False leaves the call to someone else: buying belongs to the shop. The malformed cast below
    // is fishing's own, so it is answered with true yet changes no state.
    EXPECT_FALSE(l.fishing.OnCall(1, "BuyFishingItem", {uint8_t(2), int32_t(1)}, l.now)) << "the records' call";
    EXPECT_TRUE(l.fishing.OnCall(1, "CastFishingRod", {std::string("x")}, l.now)) << "malformed: refused";
    EXPECT_TRUE(l.Named("OnFishingStateUpdated", 1).empty());
    l.fishing.Leave(2);
    EXPECT_EQ(l.Ranking().size(), 1u) << "a player who left is off the ranking";
}

TEST(RefereeFishing, OnlyALineInTheWaterGetsABite) {
    // The packaged fishing map's lake: centre (0, 6), 30 by 16.
    Lake l;
    // Centre and size, so the water spans x from -15 to 15 and z from -2 to 14. The cases sit just
    // either side of those edges: z = 13.5 is in, z = 14.5 is out, and so is x = 16.
    l.fishing.SetWaters({{0, 6, 30, 16}});
    struct Case {
        net::Vector3 at;
        bool bites;
    };
    const std::vector<Case> cases = {{{4, 0, 2}, true},
                                     {{-14.5f, 0, 13.5f}, true},
                                     {{0, 0, -3}, false},
                                     {{16, 0, 6}, false},
                                     {{0, 0, 14.5f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.z));
        // Messages pile up over the cases in one Lake, so each case counts only the bites added
        // since its own cast.
        const size_t before = l.Named("OnFishBaited", 1).size();
        l.Call(1, "CastFishingRod", {c.at});
        // Four times the wait, in a single tick: ample for a bite to come, and a dry line must
        // still have none.
        l.Advance(RefereeFishing::kBiteAfter * 4);
        EXPECT_EQ(l.Named("OnFishBaited", 1).size() - before, c.bites ? 1u : 0u);
        // Brings the line in before the next case, because a cast made while still fishing is
        // ignored.
        l.Call(1, "PullFishingRod");
        l.Advance(1);
    }
}

}  // namespace
