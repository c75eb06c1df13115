// Decode and encode of a fishing inventory of 100 stacks, as the match server sends it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Schema.h"
#include "platform/nrbf/Writer.h"

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

struct Stack {
    uint8_t itemId;
    int32_t quantity;
    float weight;
};

// item and inventory are pointers to what AddClass returned for this schema, so a copy of the
// struct would still point at the first one's classes. item is used after two more types are
// added, so its address has to stay valid while the schema grows.
struct Inventory {
    nrbf::Schema schema{{"GameClient", "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}};
    const nrbf::ClassSchema* item;
    const nrbf::ClassSchema* inventory;
    nrbf::ListSchema list;

    Inventory() {
        nrbf::ClassSchema i;
        i.name = "LocalPlayerFishingInventoryItem";
        i.members = {{"itemId", MemberType::Primitive(PrimitiveType::Byte)},
                     {"quantity", MemberType::Primitive(PrimitiveType::Int32)},
                     {"weight", MemberType::Primitive(PrimitiveType::Single)}};
        i.requiredMembers = 3;
        item = &schema.AddClass(i);
        // The order matters: the list type is made from item, and the inventory's items member
        // below takes its type name from the list.
        list = schema.AddList(*item);
        nrbf::ClassSchema inv;
        inv.name = "LocalPlayerFishingInventory";
        inv.members = {{"items", MemberType::SystemClass({list.list->name})},
                       {"fishLimit", MemberType::Primitive(PrimitiveType::Int32)}};
        inv.requiredMembers = 2;
        inventory = &schema.AddClass(inv);
    }

    // Builds the graph from the leaves up, because Value::Ref needs the id that Add has returned:
    // stacks first, then the list, then the inventory as root.
    std::vector<uint8_t> Stream(int stacks) const {
        nrbf::Graph g;
        std::vector<Value> items;
        for (int k = 0; k < stacks; ++k) {
            // For k = 99 the stack is id 99, quantity 100, weight about 9.9. The id is one byte,
            // so from k = 256 it starts again at 0.
            items.push_back(Value::Ref(
                g.Add(*item, {Value::Byte(static_cast<uint8_t>(k)), Value::Int32(k + 1), Value::Single(k * 0.1f)})));
        }
        int32_t l = nrbf::AddList(g, list, items);
        g.SetRoot(g.Add(*inventory, {Value::Ref(l), Value::Int32(6)}));
        return nrbf::Write(g, schema);
    }
};

const Inventory& Payload() {
    // Built on the first call and shared; both benchmarks call this before their loop, so schema
    // set-up is not timed.
    static const Inventory inventory;
    return inventory;
}

void BM_DecodeInventory100(benchmark::State& state) {
    const Inventory& p = Payload();
    std::vector<uint8_t> bytes = p.Stream(100);
    for (auto _ : state) {
        nrbf::Graph g = nrbf::Read(bytes, p.schema);
        std::vector<Stack> stacks;
        auto elements = nrbf::ListElements(g, *g.Target(*g.Root().Member("items")));
        stacks.reserve(elements.size());
        for (const Value& v : elements) {
            const nrbf::Object* o = g.Target(v);
            // Values are read by position, in the order of the members list in Inventory():
            // itemId, quantity, weight. A change of order there has to be repeated here.
            stacks.push_back({o->values[0].AsByte(), o->values[1].AsInt32(), o->values[2].AsSingle()});
        }
        benchmark::DoNotOptimize(stacks.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeInventory100);

void BM_EncodeInventory100(benchmark::State& state) {
    const Inventory& p = Payload();
    // The time covers building the graph as well as writing it, since Stream does both.
    for (auto _ : state) benchmark::DoNotOptimize(p.Stream(100));
}
BENCHMARK(BM_EncodeInventory100);

}  // namespace
