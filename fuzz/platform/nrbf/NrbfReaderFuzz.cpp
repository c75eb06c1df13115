// Reads arbitrary bytes against the match payloads' classes; whatever is accepted must write
// back to a stream that reads again to the same bytes once more.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Schema.h"
#include "platform/nrbf/Writer.h"

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

// Builds a class schema in which every listed member is required.
nrbf::ClassSchema Class(const char* name, std::vector<nrbf::MemberSchema> members) {
    nrbf::ClassSchema c;
    c.name = name;
    c.members = std::move(members);
    // Counted from c.members, because the parameter has been moved from by this point.
    c.requiredMembers = c.members.size();
    return c;
}

// Registers the classes, lists, enum and dictionaries that the reader will accept. Order matters:
// a type must be added before another entry refers to it.
struct PayloadSchema {
    nrbf::Schema schema{{"GameClient", "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"}};
    PayloadSchema() {
        auto p = [](PrimitiveType t) { return MemberType::Primitive(t); };
        schema.AddClass(Class("LocalPlayerInputFrame", {{"frameNumber", p(PrimitiveType::UInt32)},
                                                        {"isMoving", p(PrimitiveType::Boolean)},
                                                        {"horizontal", p(PrimitiveType::Single)},
                                                        {"vertical", p(PrimitiveType::Single)}}));
        const auto& item =
            schema.AddClass(Class("LocalPlayerFishingInventoryItem", {{"itemId", p(PrimitiveType::Byte)},
                                                                      {"quantity", p(PrimitiveType::Int32)},
                                                                      {"weight", p(PrimitiveType::Single)}}));
        // The list is registered before the inventory class, since the items member below takes
        // its type name from this result.
        nrbf::ListSchema items = schema.AddList(item);
        schema.AddClass(Class("LocalPlayerFishingInventory", {{"items", MemberType::SystemClass({items.list->name})},
                                                              {"fishLimit", p(PrimitiveType::Int32)}}));
        // This reference is used again in the last AddDictionary call, after more types have been
        // added, so it has to stay valid while the schema grows.
        const auto& collection =
            schema.AddClass(Class("LocalPlayerFishingCollectionItem", {{"fishId", p(PrimitiveType::Byte)},
                                                                       {"quantity", p(PrimitiveType::Int32)},
                                                                       {"highestWeight", p(PrimitiveType::Single)}}));
        const auto& player =
            schema.AddClass(Class("FishingLeaderboardPlayer",
                                  {{"playerId", p(PrimitiveType::Byte)}, {"fishCaught", p(PrimitiveType::Int32)}}));
        schema.AddList(player);
        const auto& kind = schema.AddEnum("DataFishingType", PrimitiveType::Byte);
        // Each side is a primitive type paired with a pointer to a named type. A plain byte is
        // Byte with a null pointer; an enum or class is None with the pointer set.
        schema.AddDictionary({PrimitiveType::None, &kind}, {PrimitiveType::Byte, nullptr});
        schema.AddDictionary({PrimitiveType::Byte, nullptr}, {PrimitiveType::None, &collection});
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once and only read afterwards, so one input cannot affect the schema seen by the next.
    static const PayloadSchema payload;
    std::span<const uint8_t> input(data, size);
    nrbf::Graph graph;
    try {
        graph = nrbf::Read(input, payload.schema);
    } catch (const nrbf::Error&) {
        // Rejecting malformed input is a correct outcome, so the run ends normally here.
        return 0;
    }
    try {
        std::vector<uint8_t> once = nrbf::Write(graph, payload.schema);
        nrbf::Graph again = nrbf::Read(once, payload.schema);
        // The second write is compared with the first, not with the input, because a stream may
        // encode the same graph differently from this writer. If the first write gives 180 bytes,
        // the second must give the same 180.
        if (nrbf::Write(again, payload.schema) != once) std::abort();
    } catch (const nrbf::Error&) {
        std::abort();  // an accepted graph must write and read back
    }
    return 0;
}
