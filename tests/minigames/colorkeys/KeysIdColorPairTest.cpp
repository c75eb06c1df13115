/*
 * Checks how colours and ids are dealt, from the default record through the shuffle by itself to
 * whole games that are closed and reopened to get fresh deals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "minigames/colorkeys/ColorKeysTaskWidget.h"
#include "minigames/colorkeys/ColorKeysTemplates.h"
#include "minigames/colorkeys/KeysIdColorPair.h"
#include "minigames/pieces/RandomKeyOrder.h"
#include "tests/support/TaskBench.h"

namespace {

TEST(KeysIdColorPair, ANewRecordHasIdZeroAndAnAllZeroColour) {
    // A const object without an initialiser compiles only if the type itself supplies the starting
    // values.
    const KeysIdColorPair p;
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(p.color, (engine::Color{0, 0, 0, 0}));
}

TEST(RandomKeyOrder, EveryOrderComesUpAndNothingIsLostOrDoubled) {
    engine::Random random(3);
    std::map<std::vector<int>, int> seen;
    // Four values have 4! = 24 orders, so 2400 rounds give about 100 each. Chance spreads that by
    // about 10, which leaves the limit of 50 far out of reach for a fair shuffle.
    for (int i = 0; i < 2400; ++i) {
        std::vector<int> v{1, 2, 3, 4};
        RandomKeyOrder::Sort(v, random);
        EXPECT_EQ(std::set<int>(v.begin(), v.end()), (std::set<int>{1, 2, 3, 4}));
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 24u);
    for (const auto& [order, n] : seen) EXPECT_GT(n, 50) << "close to uniform (100 each expected)";
    // This vector hands out proxy objects instead of real bool references, so the shuffle has to
    // swap those correctly too.
    std::vector<bool> flags{false, true, false, false};
    RandomKeyOrder::Sort(flags, random);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

// Slots and keys take entry i of two independent shuffles: the colour of slot i and of key i
// differ in some deals, and each key still matches the slot of its id and colour.
TEST(KeysIdColorPair, SlotsAndKeysAreDealtInUnrelatedOrders) {
    taskbench::TaskBench bench(ColorKeysTemplates::Register);
    bench.e.GetRandom().Seed(12);
    auto* w = bench.Open<ColorKeysTaskWidget>("ColorKeysTaskWidget");
    ASSERT_NE(w, nullptr);
    int unrelated = 0;
    std::set<int> firstSlotIds;
    for (int round = 0; round < 12; ++round) {
        bool differs = false;
        for (size_t i = 0; i < w->keys.size(); ++i) {
            // One position with different ids is enough to call the deal unrelated.
            differs |= w->keys[i]->GetId() != w->keySlots[i]->GetId();
            int matching = 0;
            for (auto& s : w->keySlots)
                if (s->GetId() == w->keys[i]->GetId()) {
                    ++matching;
                    EXPECT_EQ(s->GetColor(), w->keys[i]->GetColor());
                }
            EXPECT_EQ(matching, 1);
        }
        unrelated += differs;
        firstSlotIds.insert(w->keySlots[0]->GetId());
        // Closing and showing again produces the deal that the next round examines.
        w->Hide(true);
        w->Show(false);
        bench.Step();
    }
    // Two independent orders of four agree once in 24 deals, so about 11 or 12 of the 12 rounds
    // should differ.
    EXPECT_GT(unrelated, 6);
    EXPECT_GT(firstSlotIds.size(), 2u) << "the slots' order changes between games";
}

}  // namespace
