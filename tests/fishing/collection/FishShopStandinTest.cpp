#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataService.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tools/standin/match/MatchReferee.h"

namespace {

using standin::MatchReferee;
using standin::RefereeMessage;
using Stack = LocalPlayerFishingInventoryItem;

// The stand-in server's fishing answers reach a client player object through its own reader.
struct StandinShop : ::testing::Test {
    engine::Engine e;
    GamePlayer* local = nullptr;
    // Declared before the referee, whose callback writes to it, so it exists for the referee's
    // whole life.
    std::vector<RefereeMessage> out;
    MatchReferee referee{[this](const RefereeMessage& m) { out.push_back(m); }};
    // Counts the updates applied to the player, which lets a test tell a request that was answered
    // from one that was ignored.
    int updates = 0;

    void SetUp() override {
        DataService::Instance()->FetchGameData();
        auto* runner = e.CreateObject("Runner")->AddComponent<GameRunner>();
        e.Step(0.02f);
        runner->NetworkStart();
        local = e.CreateObject("Local")->AddComponent<GamePlayer>();
        local->networkObject.Attach(1, true, {}, {});
        local->isOwner = true;
        runner->localPlayer = local;
        standin::MatchRules rules;
        rules.mode = 4;
        referee.SetRules(rules);
        std::string error;
        referee.Fishing().SetCatalogue(
            standin::ReadFishingCatalogue(CLIENT_RESOURCE_DIR "/Data/Moltrane-data/game.json", error));
        // A catalogue that cannot be read ends SetUp before the join, and gtest then skips the
        // test body.
        ASSERT_TRUE(error.empty()) << error;
        referee.Join(1, 0);
        Deliver();
    }

    // Applies the fishing data sent to player 1 since the last delivery.
    void Deliver() {
        for (const RefereeMessage& m : out) {
            if (m.object != RefereeMessage::Object::Player || m.player != 1 || m.call != "OnFishingDataUpdated")
                continue;
            const auto& a = m.args;
            // The argument order here is the message's wire order. std::get throws when an
            // argument holds another type, so a changed message layout fails the test instead of
            // passing wrong values on.
            local->OnFishingDataUpdated(std::get<bool>(a[0]), std::get<int32_t>(a[1]), std::get<int32_t>(a[2]),
                                        std::get<std::vector<uint8_t>>(a[3]), std::get<std::vector<uint8_t>>(a[4]),
                                        std::get<std::vector<uint8_t>>(a[5]));
            ++updates;
        }
        // Messages skipped above are dropped too, so the next delivery holds nothing from before.
        out.clear();
    }
    void Call(const std::string& call, net::Values args) {
        referee.OnCall(1, RefereeMessage::Object::Player, call, args, 0);
        Deliver();
    }
};

TEST_F(StandinShop, ASaleAndABuyChangeTheClientsRecords) {
    ASSERT_EQ(updates, 1) << "a newcomer of a fishing match gets its fishing data";
    EXPECT_EQ(local->fishing.fishingCredits, 100);
    // The default rod 1 and basket 37 of the fishing mode.
    EXPECT_EQ(local->fishing.fishingInventory.items, (std::vector<Stack>{{1, 1, 0}, {37, 1, 0}}));
    EXPECT_EQ(local->fishing.fishingInventory.fishLimit, 6);
    EXPECT_EQ(local->fishing.fishingEquipped,
              (std::map<DataFishingType, uint8_t>{{DataFishingType::Rod, 1}, {DataFishingType::Backpack, 37}}));

    // Three salmon (5 to 15 lb, 25 credits): two of 10 lb, one of 12.5 lb.
    for (float w : {10.0f, 10.0f, 12.5f}) referee.Fishing().AddCatch(1, 3, w);
    // One delivery applies the three catches. The two 10 lb fish share a stack because their
    // weights are equal, while 12.5 lb starts its own; the collection instead keeps one record
    // with the count 3 and the heaviest weight.
    Deliver();
    EXPECT_EQ(local->fishing.fishingInventory.GetFishItems(), (std::vector<Stack>{{3, 2, 10.0f}, {3, 1, 12.5f}}));
    ASSERT_TRUE(local->fishing.fishingCollection.count(3));
    EXPECT_EQ(local->fishing.fishingCollection.at(3), (LocalPlayerFishingCollectionItem{3, 3, 12.5f}));
    EXPECT_EQ(local->fishing.fishingLevel, 3) << "75 experience";

    // The steps share one inventory, so credits and items are the full state after the step, with
    // the earlier steps' results included. Reordering them changes the expected values.
    struct Step {
        const char* name;
        std::string call;
        net::Values args;
        int credits;
        std::vector<Stack> items;
    };
    // Credits run 100 + 2 x 25 = 150, then 150 - 150 = 0, then 0 + 31 = 31. The price grows from
    // half to one and a half times the base over the weight range: 12.5 lb in 5 to 15 gives 25 x
    // (0.5 + 7.5 / 10) = 31.25, cut to 31.
    const Step steps[] = {
        {"two 10 lb salmon at 25 each",
         "SellFishingItem",
         {uint8_t{3}, 10.0f, int32_t{2}},
         150,
         {{1, 1, 0}, {37, 1, 0}, {3, 1, 12.5f}}},
        {"a weight not held sells nothing",
         "SellFishingItem",
         {uint8_t{3}, 10.0f, int32_t{1}},
         150,
         {{1, 1, 0}, {37, 1, 0}, {3, 1, 12.5f}}},
        {"the bamboo rod for 150",
         "BuyFishingItem",
         {uint8_t{61}, int32_t{1}},
         0,
         {{1, 1, 0}, {37, 1, 0}, {3, 1, 12.5f}, {61, 1, 0}}},
        {"too few credits: refused",
         "BuyFishingItem",
         {uint8_t{62}, int32_t{1}},
         0,
         {{1, 1, 0}, {37, 1, 0}, {3, 1, 12.5f}, {61, 1, 0}}},
        {"12.5 lb sells for 31",
         "SellFishingItem",
         {uint8_t{3}, 12.5f, int32_t{1}},
         31,
         {{1, 1, 0}, {37, 1, 0}, {61, 1, 0}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Call(s.call, s.args);
        EXPECT_EQ(local->fishing.fishingCredits, s.credits);
        EXPECT_EQ(local->fishing.fishingInventory.items, s.items);
    }
    EXPECT_EQ(local->fishing.fishingCollection.at(3).quantity, 3) << "selling keeps the collection";

    // Rod 61 was bought in the steps above, so this equip is accepted; rod 63 never entered the
    // inventory, so the slot keeps 61.
    Call("EquipFishingItem", {uint8_t{61}});
    EXPECT_EQ(local->fishing.fishingEquipped.at(DataFishingType::Rod), 61);
    Call("EquipFishingItem", {uint8_t{63}});
    EXPECT_EQ(local->fishing.fishingEquipped.at(DataFishingType::Rod), 61) << "a rod not owned";
    // Malformed arguments are ignored.
    const int before = updates;
    Call("SellFishingItem", {std::string("3")});
    Call("BuyFishingItem", {uint8_t{61}, int32_t{-4}});
    // An unchanged count shows that neither the text in place of an id nor the quantity of -4 drew
    // a fishing update.
    EXPECT_EQ(updates, before);
}

}  // namespace
