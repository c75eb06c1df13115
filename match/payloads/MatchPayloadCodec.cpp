/*
 * Turns match payloads into binary formatter streams and back by way of an nrbf::Graph. An encoder
 * adds the inner objects first, then the object or collection that refers to them by id, and
 * WriteRoot marks the root and serialises the graph. A decoder reads the bytes against the same
 * schema, checks the root through Root and fetches members by name, with Member and Entry turning
 * a missing member or a null entry into an nrbf::Error. Nothing is kept between calls; both
 * directions share only the schema singleton.
 */
#include "match/payloads/MatchPayloadCodec.h"

#include <string>

#include "match/payloads/MatchPayloadSchema.h"
#include "platform/nrbf/Collections.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace {

using nrbf::Value;

const MatchPayloadSchema& S() { return MatchPayloadSchema::Get(); }

// The root id must come from this same graph: it is what Add, AddList or AddDictionary returned
// for the outermost object.
std::vector<uint8_t> WriteRoot(nrbf::Graph& graph, int32_t root) {
    graph.SetRoot(root);
    return nrbf::Write(graph, S().schema);
}

// The root object, which must be of the expected class.
const nrbf::Object& Root(const nrbf::Graph& graph, const nrbf::ClassSchema& expected) {
    const nrbf::Object& root = graph.Root();
    // Classes are compared by address, not by name. This works because each decoder reads with
    // S().schema and takes the expected class from that same instance. The result refers into the
    // graph, so the graph must outlive it.
    if (root.isArray || root.cls != &expected) {
        throw nrbf::Error("payload root is a " + root.TypeName() + ", expected " + expected.name);
    }
    return root;
}

// Looking members up by name frees the decoders from member order, which the encoders do depend
// on. The reference points into the object and lasts no longer than its graph.
const Value& Member(const nrbf::Object& o, const char* name) {
    const Value* v = o.Member(name);
    if (v == nullptr) throw nrbf::Error(o.TypeName() + " has no member " + name);
    return *v;
}

// A non-null element or value of a collection.
const nrbf::Object& Entry(const nrbf::Graph& graph, const Value& v, const char* what) {
    // Target yields a null pointer for a null reference. The text in what serves only to name the
    // culprit in the error.
    const nrbf::Object* o = graph.Target(v);
    if (o == nullptr) throw nrbf::Error(std::string("null ") + what + " in payload");
    return *o;
}

}  // namespace

std::vector<uint8_t> MatchPayloadCodec::EncodeInputFrame(const LocalPlayerInputFrame& frame) {
    nrbf::Graph graph;
    // Values are matched to the class's members by position, so they must follow the order given
    // in MatchPayloadSchema. Swapping horizontal and vertical would go unnoticed, as both are
    // singles. isDirty is left out here.
    int32_t root = graph.Add(*S().inputFrame, {Value::UInt32(frame.frameNumber), Value::Boolean(frame.isMoving),
                                               Value::Single(frame.horizontal), Value::Single(frame.vertical)});
    return WriteRoot(graph, root);
}

LocalPlayerInputFrame MatchPayloadCodec::DecodeInputFrame(std::span<const uint8_t> bytes) {
    nrbf::Graph graph = nrbf::Read(bytes, S().schema);
    const nrbf::Object& root = Root(graph, *S().inputFrame);
    LocalPlayerInputFrame frame;
    // The fields are assigned directly because the setters would mark the frame dirty:
    // Horizontal(0.5f) on a fresh frame differs from the default 0 and raises isDirty.
    frame.frameNumber = Member(root, "frameNumber").AsUInt32();
    frame.isMoving = Member(root, "isMoving").AsBoolean();
    frame.horizontal = Member(root, "horizontal").AsSingle();
    frame.vertical = Member(root, "vertical").AsSingle();
    return frame;
}

std::vector<uint8_t> MatchPayloadCodec::EncodeFishingInventory(const LocalPlayerFishingInventory& inventory) {
    nrbf::Graph graph;
    std::vector<Value> items;
    items.reserve(inventory.items.size());
    for (const LocalPlayerFishingInventoryItem& item : inventory.items) {
        // Each stack becomes an object of its own, and the list holds references to these objects
        // in inventory order.
        items.push_back(Value::Ref(graph.Add(
            *S().inventoryItem, {Value::Byte(item.itemId), Value::Int32(item.quantity), Value::Single(item.weight)})));
    }
    // The list has to be added before the inventory, whose items member needs the list's id.
    int32_t list = nrbf::AddList(graph, S().inventoryItems, items);
    int32_t root = graph.Add(*S().inventory, {Value::Ref(list), Value::Int32(inventory.fishLimit)});
    return WriteRoot(graph, root);
}

LocalPlayerFishingInventory MatchPayloadCodec::DecodeFishingInventory(std::span<const uint8_t> bytes) {
    nrbf::Graph graph = nrbf::Read(bytes, S().schema);
    const nrbf::Object& root = Root(graph, *S().inventory);
    LocalPlayerFishingInventory inventory;
    inventory.fishLimit = Member(root, "fishLimit").AsInt32();
    if (const nrbf::Object* list = graph.Target(Member(root, "items"))) {
        std::span<const Value> elements = nrbf::ListElements(graph, *list);
        inventory.items.reserve(elements.size());
        for (const Value& v : elements) {
            // A null list is accepted above, but a null element inside a list is an error.
            const nrbf::Object& o = Entry(graph, v, "inventory item");
            inventory.items.push_back(
                {Member(o, "itemId").AsByte(), Member(o, "quantity").AsInt32(), Member(o, "weight").AsSingle()});
        }
    }
    return inventory;
}

std::vector<uint8_t> MatchPayloadCodec::EncodeFishingEquipped(const FishingEquippedMap& equipped) {
    nrbf::Graph graph;
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(equipped.size());
    for (const auto& [type, itemId] : equipped) {
        // The enum key is an object holding one byte, so it needs its own Add and a reference,
        // while the item id is stored inline as a plain byte. This matches the key and value types
        // the schema gives for equipped.
        int32_t key = graph.Add(*S().fishingType, {Value::Byte(static_cast<uint8_t>(type))});
        pairs.emplace_back(Value::Ref(key), Value::Byte(itemId));
    }
    return WriteRoot(graph, nrbf::AddDictionary(graph, S().equipped, pairs));
}

FishingEquippedMap MatchPayloadCodec::DecodeFishingEquipped(std::span<const uint8_t> bytes) {
    nrbf::Graph graph = nrbf::Read(bytes, S().schema);
    // The dictionary itself is the root here; no game class wraps it, unlike the inventory's list.
    const nrbf::Object& root = Root(graph, *S().equipped.dictionary);
    FishingEquippedMap equipped;
    for (const nrbf::PairValues& pair : nrbf::DictionaryPairs(graph, root)) {
        const nrbf::Object& key = Entry(graph, *pair.key, "dictionary key");
        // "value__" is the field in which .NET enums keep their number.
        auto type = static_cast<DataFishingType>(Member(key, "value__").AsByte());
        // emplace keeps the first entry and returns false for a repeated key. If two pairs both
        // carry type 1, the second one throws instead of being dropped silently.
        if (!equipped.emplace(type, pair.value->AsByte()).second) {
            throw nrbf::Error("duplicate key in payload dictionary");
        }
    }
    return equipped;
}

std::vector<uint8_t> MatchPayloadCodec::EncodeFishingCollection(const FishingCollectionMap& collection) {
    nrbf::Graph graph;
    std::vector<std::pair<Value, Value>> pairs;
    pairs.reserve(collection.size());
    for (const auto& [fishId, item] : collection) {
        // The fish id travels twice, as the dictionary key and inside the item. The key is written
        // from the map's key and the member from item.fishId, and decoding restores each from its
        // own place.
        int32_t value = graph.Add(*S().collectionItem, {Value::Byte(item.fishId), Value::Int32(item.quantity),
                                                        Value::Single(item.highestWeight)});
        pairs.emplace_back(Value::Byte(fishId), Value::Ref(value));
    }
    return WriteRoot(graph, nrbf::AddDictionary(graph, S().collection, pairs));
}

FishingCollectionMap MatchPayloadCodec::DecodeFishingCollection(std::span<const uint8_t> bytes) {
    nrbf::Graph graph = nrbf::Read(bytes, S().schema);
    const nrbf::Object& root = Root(graph, *S().collection.dictionary);
    FishingCollectionMap collection;
    for (const nrbf::PairValues& pair : nrbf::DictionaryPairs(graph, root)) {
        // The layout is the reverse of the equipped map: here the value is the object that must
        // not be null, and the key is an inline byte.
        const nrbf::Object& o = Entry(graph, *pair.value, "collection item");
        LocalPlayerFishingCollectionItem item{Member(o, "fishId").AsByte(), Member(o, "quantity").AsInt32(),
                                              Member(o, "highestWeight").AsSingle()};
        if (!collection.emplace(pair.key->AsByte(), item).second) {
            throw nrbf::Error("duplicate key in payload dictionary");
        }
    }
    return collection;
}

std::vector<uint8_t> MatchPayloadCodec::EncodeLeaderboard(const std::vector<FishingLeaderboardPlayer>& players) {
    nrbf::Graph graph;
    std::vector<Value> elements;
    elements.reserve(players.size());
    for (const FishingLeaderboardPlayer& p : players) {
        elements.push_back(
            Value::Ref(graph.Add(*S().leaderboardPlayer, {Value::Byte(p.playerId), Value::Int32(p.fishCaught)})));
    }
    // The list is the root, and its elements keep the order of the players vector, so a ranking
    // expressed by position survives the trip.
    return WriteRoot(graph, nrbf::AddList(graph, S().leaderboard, elements));
}

std::vector<FishingLeaderboardPlayer> MatchPayloadCodec::DecodeLeaderboard(std::span<const uint8_t> bytes) {
    nrbf::Graph graph = nrbf::Read(bytes, S().schema);
    const nrbf::Object& root = Root(graph, *S().leaderboard.list);
    std::vector<FishingLeaderboardPlayer> players;
    // The span is a view that the graph backs, so the graph has to stay alive through the loop.
    // Unlike the two maps, the list is not checked for repeated ids: two entries with the same
    // playerId both come through.
    std::span<const Value> elements = nrbf::ListElements(graph, root);
    players.reserve(elements.size());
    for (const Value& v : elements) {
        const nrbf::Object& o = Entry(graph, v, "leaderboard player");
        players.push_back({Member(o, "playerId").AsByte(), Member(o, "fishCaught").AsInt32()});
    }
    return players;
}
