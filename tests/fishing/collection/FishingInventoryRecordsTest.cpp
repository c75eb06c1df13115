/*
 * Checks the client's fishing inventory as a plain list of stacks, each with an item id, a
 * quantity and a weight, without any screen. A stack does not know its item's type, so the fixture
 * first puts a small catalogue into the data service, from which the inventory looks it up. The
 * tests cover the lists by type, adding, removing and searching.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/data/DataService.h"
#include "match/payloads/LocalPlayerFishingInventory.h"
#include "platform/engine/Engine.h"

namespace {

// Sets just the id and the type, which is what these tests need to sort stacks into fish, rods and
// baskets.
std::shared_ptr<DataFishingItem> Item(uint8_t id, DataFishingType type) {
    auto item = std::make_shared<DataFishingItem>();
    item->id = id;
    item->type = type;
    return item;
}

struct Records : ::testing::Test {
    engine::Engine e;
    std::shared_ptr<DataFishingItem> rod = Item(1, DataFishingType::Rod);
    std::shared_ptr<DataFishingItem> perch = Item(4, DataFishingType::Fish);
    std::shared_ptr<DataFishingItem> pike = Item(9, DataFishingType::Fish);
    std::shared_ptr<DataFishingItem> basket = Item(37, DataFishingType::Backpack);

    void SetUp() override {
        GameDataDocument doc;
        doc.fishingItems = {rod, perch, pike, basket};
        // Has to happen before a test uses an inventory; an id that is missing from this catalogue
        // belongs to no type.
        DataService::Instance()->TakeIn(doc);
    }
};

using Stacks = std::vector<LocalPlayerFishingInventoryItem>;

TEST_F(Records, TypeListsKeepListOrderAndLeaveUnknownItemsOut) {
    // Id 200 is not in the catalogue, and no limit is given, so the default of 6 applies.
    LocalPlayerFishingInventory inv({{9, 1, 3.5f}, {1, 1, 0}, {200, 4, 1.0f}, {4, 2, 2.0f}, {37, 1, 0}});
    EXPECT_EQ(inv.fishLimit, 6);
    EXPECT_EQ(inv.GetFishItems(), (Stacks{{9, 1, 3.5f}, {4, 2, 2.0f}}));
    EXPECT_EQ(inv.GetRodItems(), (Stacks{{1, 1, 0}}));
    EXPECT_EQ(inv.GetBackpackItems(), (Stacks{{37, 1, 0}}));
    EXPECT_TRUE(inv.GetItemsByType(DataFishingType::Bait).empty());
    EXPECT_EQ(inv.GetAllItems().size(), 5u) << "the unknown stack stays in the list";
    inv.SetFishLimit(9);
    // Clearing drops the stacks but keeps the limit set just before.
    inv.Clear();
    EXPECT_TRUE(inv.items.empty());
    EXPECT_EQ(inv.GetFishLimit(), 9);
}

TEST_F(Records, AddingMergesByIdAndExactWeightUnderTheCapAndTheFishLimit) {
    // Six fish of one kind with the weights 1.0 to 6.0. As the weights differ they form six
    // stacks, exactly the default limit.
    auto sixFish = [] {
        Stacks s;
        for (int i = 0; i < 6; ++i) s.push_back({4, 1, 1.0f + i});
        return s;
    };
    struct Case {
        const char* name;
        Stacks start;
        std::shared_ptr<DataFishingItem> item;
        float weight;
        int quantity;
        Stacks want;
    };
    // Two fish share a stack only when id and weight are exactly equal. The cap applies to
    // merging: 9998 + 5 = 10003 becomes 9999, while a new stack keeps the 12000 it was given.
    const Case cases[] = {
        {"same weight merges", {{4, 1, 3.5f}}, perch, 3.5f, 1, {{4, 2, 3.5f}}},
        {"another weight is another stack", {{4, 1, 3.5f}}, perch, 3.6f, 1, {{4, 1, 3.5f}, {4, 1, 3.6f}}},
        {"a merge stops at 9999", {{4, 9998, 3.5f}}, perch, 3.5f, 5, {{4, 9999, 3.5f}}},
        {"a new stack is not capped", {}, perch, 2.0f, 12000, {{4, 12000, 2.0f}}},
        {"no item adds nothing", {{4, 1, 3.5f}}, nullptr, 3.5f, 1, {{4, 1, 3.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalPlayerFishingInventory inv(c.start);
        inv.AddItem(c.item.get(), c.weight, c.quantity);
        EXPECT_EQ(inv.items, c.want);
    }

    // Six fish stacks fill a limit of 6: a new weight is refused, an existing one still merges,
    // rods and baskets are never refused.
    LocalPlayerFishingInventory full(sixFish());
    // The pike would be a seventh fish stack, so the list must stay as it was.
    full.AddItem(pike.get(), 7.5f, 1);
    EXPECT_EQ(full.items, sixFish());
    // The limit counts stacks and not fish: this merge makes seven fish, yet they still fill six
    // stacks.
    full.AddItem(perch.get(), 1.0f, 1);
    EXPECT_EQ(full.items[0].quantity, 2);
    full.AddItem(rod.get(), 0, 1);
    full.AddItem(basket.get(), 0, 1);
    // Six fish stacks, the rod and the basket.
    EXPECT_EQ(full.items.size(), 8u);
}

TEST_F(Records, RemovingTakesPiecesAndDropsAnEmptiedStack) {
    struct Case {
        const char* name;
        uint8_t id;
        float weight;
        int quantity;
        Stacks want;
    };
    // Asking for more than the stack holds takes what is there, so 5 of 3 ends like 3 of 3 and no
    // quantity drops to zero or below. The weight must match exactly, so 3.4 leaves the 3.5 stack
    // alone.
    const Case cases[] = {
        {"3 of 3 removes the stack", 4, 3.5f, 3, {{9, 1, 2.0f}}},
        {"5 of 3 removes it too", 4, 3.5f, 5, {{9, 1, 2.0f}}},
        {"1 of 3 leaves 2", 4, 3.5f, 1, {{4, 2, 3.5f}, {9, 1, 2.0f}}},
        {"another weight is not there", 4, 3.4f, 1, {{4, 3, 3.5f}, {9, 1, 2.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own inventory, so the order of the cases does not matter.
        LocalPlayerFishingInventory inv({{4, 3, 3.5f}, {9, 1, 2.0f}});
        inv.RemoveItem(c.id, c.weight, c.quantity);
        EXPECT_EQ(inv.items, c.want);
    }
}

TEST_F(Records, AConditionMatchingTwoStacksIsAnError) {
    LocalPlayerFishingInventory inv({{4, 1, 3.5f}, {4, 1, 3.6f}});
    auto byId = [](uint8_t id) { return [id](const LocalPlayerFishingInventoryItem& s) { return s.itemId == id; }; };
    // No match gives null, one match gives the stack, and a second match throws, since an id alone
    // does not identify a fish stack.
    EXPECT_EQ(inv.GetItemByCondition(byId(9)), nullptr);
    EXPECT_THROW(inv.GetItemByCondition(byId(4)), std::logic_error);
    ASSERT_NE(inv.GetItemByCondition([](const auto& s) { return s.weight == 3.6f; }), nullptr);
}

}  // namespace
