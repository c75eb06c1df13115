/*
 * Turns plain fishing structs and maps into serialized object graphs. Each writer starts a fresh
 * graph, adds one object for each element, gathers them in a list or dictionary and passes the id
 * of the outermost object to Written, which makes it the root. The schema behind all of them is
 * built once on first use, and the writers pick their classes from it through S().
 */
#include "tools/standin/match/StandinFishingRecords.h"

#include <string>
#include <utility>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/Schema.h"
#include "platform/nrbf/Writer.h"

namespace standin {

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

// Marks all members as required. The count is read from cls.members, because the parameter is
// empty once it has been moved from.
nrbf::ClassSchema Record(std::string name, std::vector<nrbf::MemberSchema> members) {
    nrbf::ClassSchema cls;
    cls.name = std::move(name);
    cls.members = std::move(members);
    cls.requiredMembers = cls.members.size();
    return cls;
}

// The server's own description of the client's classes, in the game library.
struct FishingSchema {
    // Registration order matters: a list or dictionary takes the class it holds, and the inventory
    // takes the name of the list class, so each must exist before what refers to it.
    FishingSchema()
        : schema(nrbf::LibraryIdentity{"GameClient",
                                       "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}) {
        stack = &schema.AddClass(
            Record("LocalPlayerFishingInventoryItem", {{"itemId", MemberType::Primitive(PrimitiveType::Byte)},
                                                       {"quantity", MemberType::Primitive(PrimitiveType::Int32)},
                                                       {"weight", MemberType::Primitive(PrimitiveType::Single)}}));
        stacks = schema.AddList(*stack);
        inventory = &schema.AddClass(
            Record("LocalPlayerFishingInventory", {{"items", MemberType::SystemClass({stacks.list->name})},
                                                   {"fishLimit", MemberType::Primitive(PrimitiveType::Int32)}}));
        caught = &schema.AddClass(Record("LocalPlayerFishingCollectionItem",
                                         {{"fishId", MemberType::Primitive(PrimitiveType::Byte)},
                                          {"quantity", MemberType::Primitive(PrimitiveType::Int32)},
                                          {"highestWeight", MemberType::Primitive(PrimitiveType::Single)}}));
        kind = &schema.AddEnum("DataFishingType", PrimitiveType::Byte);
        // Each side is a primitive type or, with None, a class. Here the key is an enum object and
        // the value a plain byte; the collection below has it the other way round.
        equipped = schema.AddDictionary({PrimitiveType::None, kind}, {PrimitiveType::Byte, nullptr});
        collection = schema.AddDictionary({PrimitiveType::Byte, nullptr}, {PrimitiveType::None, caught});
    }
    // The pointers below come from this schema's own entries, so the struct must not be copied or
    // moved; S() keeps one instance in place.
    nrbf::Schema schema;
    const nrbf::ClassSchema* stack = nullptr;
    nrbf::ListSchema stacks;
    const nrbf::ClassSchema* inventory = nullptr;
    const nrbf::ClassSchema* caught = nullptr;
    const nrbf::ClassSchema* kind = nullptr;
    nrbf::DictionarySchema equipped, collection;
};

const FishingSchema& S() {
    static const FishingSchema s;
    return s;
}

std::vector<uint8_t> Written(nrbf::Graph& graph, int32_t root) {
    graph.SetRoot(root);
    return nrbf::Write(graph, S().schema);
}

}  // namespace

// Built from the inside out, since an object can only refer to ids already handed out: stacks,
// then the list, then the inventory as root. Two stacks with the same itemId stay two records.
std::vector<uint8_t> WriteFishingInventory(const std::vector<StandinFishingStack>& stacks, int32_t fishLimit) {
    nrbf::Graph graph;
    std::vector<Value> items;
    for (const auto& s : stacks)
        items.push_back(Value::Ref(
            graph.Add(*S().stack, {Value::Byte(s.itemId), Value::Int32(s.quantity), Value::Single(s.weight)})));
    const int32_t list = nrbf::AddList(graph, S().stacks, items);
    return Written(graph, graph.Add(*S().inventory, {Value::Ref(list), Value::Int32(fishLimit)}));
}

std::vector<uint8_t> WriteFishingEquipped(const std::map<uint8_t, uint8_t>& equipped) {
    nrbf::Graph graph;
    std::vector<std::pair<Value, Value>> pairs;
    // An entry {1, 7} becomes an enum object holding 1, stored by reference, paired with the byte
    // 7.
    for (const auto& [kind, item] : equipped)
        pairs.emplace_back(Value::Ref(graph.Add(*S().kind, {Value::Byte(kind)})), Value::Byte(item));
    return Written(graph, nrbf::AddDictionary(graph, S().equipped, pairs));
}

std::vector<uint8_t> WriteFishingCollection(const std::map<uint8_t, StandinFishingCaught>& collection) {
    nrbf::Graph graph;
    std::vector<std::pair<Value, Value>> pairs;
    // The dictionary key is the map's key while the record's fishId comes from the struct, so they
    // agree only if the caller fills both alike.
    for (const auto& [fish, c] : collection)
        pairs.emplace_back(Value::Byte(fish),
                           Value::Ref(graph.Add(*S().caught, {Value::Byte(c.fishId), Value::Int32(c.quantity),
                                                              Value::Single(c.highestWeight)})));
    return Written(graph, nrbf::AddDictionary(graph, S().collection, pairs));
}

}  // namespace standin
