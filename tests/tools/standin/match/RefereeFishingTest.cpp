#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/payloads/MatchPayloadCodec.h"
#include "tools/standin/match/RefereeFishing.h"

namespace {

using standin::RefereeFishing;
using standin::StandinFishingItem;

struct Sent {
    uint8_t player;
    std::string call;
    net::Values args;
};

StandinFishingItem Fish(uint8_t id, int32_t sell, int32_t xp) {
    StandinFishingItem i;
    i.id = id;
    i.type = RefereeFishing::kFish;
    i.canSell = true;
    i.sellCredits = sell;
    i.minWeight = 2;
    i.maxWeight = 9;
    i.experienceGain = xp;
    return i;
}

struct Lake {
    std::vector<Sent> sent;
    RefereeFishing fishing{[this](uint8_t p, std::string c, net::Values a) { sent.push_back({p, std::move(c), std::move(a)}); }, 3};
    uint64_t now = 1000;

    Lake() {
        StandinFishingItem rod{20, RefereeFishing::kRod, false, false, true};
        StandinFishingItem basket{30, RefereeFishing::kBackpack, false, false, true};
        basket.backpackFishLimit = 2;
        StandinFishingItem bigBasket{31, RefereeFishing::kBackpack, true, false, true, 50};
        bigBasket.backpackFishLimit = 6;
        fishing.SetItems({Fish(1, 10, 12), Fish(2, 25, 30), rod, basket, bigBasket});
        fishing.Join(1, now);
        fishing.Join(2, now);
    }
    void Call(uint8_t from, const std::string& call, net::Values args = {}) { EXPECT_TRUE(fishing.OnCall(from, call, args, now)); }
    void Advance(uint64_t ms) {
        now += ms;
        fishing.Tick(now);
    }
    std::vector<Sent> Named(const std::string& call, uint8_t player) const {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (s.call == call && s.player == player) out.push_back(s);
        return out;
    }
    const Sent& LastData(uint8_t player) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->call == "OnFishingDataUpdated" && it->player == player) return *it;
        throw std::runtime_error("no data");
    }
    int32_t Credits(uint8_t p) const { return std::get<int32_t>(LastData(p).args[2]); }
    LocalPlayerFishingInventory Inventory(uint8_t p) const {
        return MatchPayloadCodec::DecodeFishingInventory(std::get<std::vector<uint8_t>>(LastData(p).args[3]));
    }
    std::vector<FishingLeaderboardPlayer> Ranking() const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->call == "OnFishingLeaderboard")
                return MatchPayloadCodec::DecodeLeaderboard(std::get<std::vector<uint8_t>>(it->args[0]));
        return {};
    }
    // Cast, wait for the bite and the hook.
    void Hook(uint8_t p, uint8_t fish, float weight) {
        fishing.SetBites({{fish, weight}});
        Call(p, "CastFishingRod", {net::Vector3{4, 0, 2}});
        Advance(RefereeFishing::kBiteAfter);
        Advance(RefereeFishing::kHookAfter);
    }
};

TEST(RefereeFishing, ACastBitesHooksAndACatchFillsBasketCollectionExperienceAndRanking) {
    Lake l;
    l.fishing.SetBites({{2, 7.5f}});
    l.Call(1, "CastFishingRod", {net::Vector3{4, 0, 2}});
    auto state = l.Named("OnFishingStateUpdated", 1);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_TRUE(std::get<bool>(state[0].args[0]));
    l.Call(1, "CastFishingRod", {net::Vector3{1, 0, 1}});
    EXPECT_EQ(l.Named("OnFishingStateUpdated", 1).size(), 1u) << "no second cast while fishing";
    l.Advance(RefereeFishing::kBiteAfter);
    auto bait = l.Named("OnFishBaited", 1);
    ASSERT_EQ(bait.size(), 1u);
    EXPECT_EQ(std::get<uint8_t>(bait[0].args[0]), 2);
    l.Call(1, "CatchHookedFish");
    EXPECT_TRUE(l.Named("OnFishCaught", 1).empty()) << "a bite is not a hook";
    l.Advance(RefereeFishing::kHookAfter);
    auto hook = l.Named("OnFishHooked", 1);
    ASSERT_EQ(hook.size(), 1u);
    EXPECT_EQ(std::get<uint64_t>(hook[0].args[2]), l.now + RefereeFishing::kHookLasts);
    l.Call(1, "CatchHookedFish");
    auto caught = l.Named("OnFishCaught", 1);
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_FLOAT_EQ(std::get<float>(caught[0].args[1]), 7.5f);
    const Sent& data = l.LastData(1);
    EXPECT_EQ(std::get<int32_t>(data.args[1]), 30) << "the fish's experience";
    auto inv = l.Inventory(1);
    EXPECT_EQ(inv.fishLimit, 2);
    ASSERT_EQ(inv.items.size(), 3u) << "rod, basket and the fish";
    EXPECT_EQ(inv.items[2].itemId, 2);
    auto collection = MatchPayloadCodec::DecodeFishingCollection(std::get<std::vector<uint8_t>>(data.args[5]));
    ASSERT_EQ(collection.count(2), 1u);
    EXPECT_FLOAT_EQ(collection[2].highestWeight, 7.5f);
    auto equipped = MatchPayloadCodec::DecodeFishingEquipped(std::get<std::vector<uint8_t>>(data.args[4]));
    EXPECT_EQ(equipped[DataFishingType::Rod], 20);
    auto ranking = l.Ranking();
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0], (FishingLeaderboardPlayer{1, 1}));
    EXPECT_EQ(ranking[1], (FishingLeaderboardPlayer{2, 0}));
    l.Advance(RefereeFishing::kStopAfterCatch);
    EXPECT_FALSE(std::get<bool>(l.Named("OnFishingStateUpdated", 1).back().args[0])) << "the rod comes in after the catch";
}

TEST(RefereeFishing, LossesEndTheCastAndTheBasketHasALimit) {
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
        Lake l;
        l.Hook(1, 1, 3);
        c.lose(l);
        auto state = l.Named("OnFishingStateUpdated", 1);
        EXPECT_FALSE(std::get<bool>(state.back().args[0]));
        EXPECT_EQ(std::get<uint8_t>(l.Named("OnFishHooked", 1).back().args[0]), 0) << "the hook is cleared";
        EXPECT_TRUE(l.Named("OnFishCaught", 1).empty());
        l.Call(1, "CatchHookedFish");
        EXPECT_TRUE(l.Named("OnFishCaught", 1).empty()) << "too late";
    }
    Lake l;
    for (float w : {3.0f, 4.0f, 5.0f}) {
        l.Hook(1, 1, w);
        l.Call(1, "CatchHookedFish");
        l.Advance(RefereeFishing::kStopAfterCatch);
    }
    EXPECT_EQ(l.Inventory(1).items.size(), 4u) << "a basket of two keeps two fish";
    EXPECT_EQ(l.Ranking()[0].fishCaught, 3) << "every catch counts";
}

TEST(RefereeFishing, ShopSellBuyEquipAndRelease) {
    Lake l;
    l.Hook(1, 2, 6);
    l.Call(1, "CatchHookedFish");
    l.Advance(RefereeFishing::kStopAfterCatch);
    l.Hook(1, 1, 3.5f);
    l.Call(1, "CatchHookedFish");
    l.Advance(RefereeFishing::kStopAfterCatch);
    const int32_t start = l.Credits(1);
    struct Step {
        const char* name;
        std::string call;
        net::Values args;
        int32_t credits;     // change
        size_t items;        // after
    };
    const Step steps[] = {
        {"sell at a weight not held", "SellFishingItem", {uint8_t(2), 5.0f, int32_t(1)}, 0, 4},
        {"sell the 6 lb fish", "SellFishingItem", {uint8_t(2), 6.0f, int32_t(1)}, 25, 3},
        {"sell it twice", "SellFishingItem", {uint8_t(2), 6.0f, int32_t(1)}, 25, 3},
        {"a basket beyond the credits", "BuyFishingItem", {uint8_t(31), int32_t(9)}, 25, 3},
        {"release the other fish", "ReleaseFish", {uint8_t(1), 3.5f}, 25, 2},
        {"buy the big basket", "BuyFishingItem", {uint8_t(31), int32_t(1)}, -25, 3},
        {"malformed arguments", "SellFishingItem", {std::string("x")}, -25, 3},
    };
    for (const Step& st : steps) {
        l.Call(1, st.call, st.args);
        EXPECT_EQ(l.Credits(1), start + st.credits) << st.name;
        EXPECT_EQ(l.Inventory(1).items.size(), st.items) << st.name;
    }
    l.Call(1, "EquipFishingItem", {uint8_t(31)});
    EXPECT_EQ(l.Inventory(1).fishLimit, 6);
    EXPECT_FALSE(l.fishing.OnCall(1, "StartRound", {}, l.now)) << "not a fishing call";
}

}  // namespace
