/*
 * Describes the classes, enum, lists and dictionaries that a match payload is built from, and
 * keeps pointers to them for the codec. Get builds the one instance on first use and returns it
 * from then on, so the pointers can serve as class identity. The constructor registers element
 * classes before the collections and classes that refer to them.
 */
#include "match/payloads/MatchPayloadSchema.h"

#include <string>

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;

nrbf::ClassSchema GameClass(std::string name, std::vector<nrbf::MemberSchema> members) {
    nrbf::ClassSchema cls;
    cls.name = std::move(name);
    cls.members = std::move(members);
    // Counted from cls.members because the parameter has already been moved from. The count covers
    // the whole list, so every member is required.
    cls.requiredMembers = cls.members.size();
    return cls;
}

}  // namespace

const MatchPayloadSchema& MatchPayloadSchema::Get() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const MatchPayloadSchema instance;
    return instance;
}

MatchPayloadSchema::MatchPayloadSchema()
    : schema(nrbf::LibraryIdentity{std::string(kLibraryName), std::string(kLibraryIdentity)}) {
    // The address is kept for the life of the instance, so classes added later must not move this
    // one. The member order here is also the order in which the encoder passes its values.
    inputFrame = &schema.AddClass(
        GameClass("LocalPlayerInputFrame", {{"frameNumber", MemberType::Primitive(PrimitiveType::UInt32)},
                                            {"isMoving", MemberType::Primitive(PrimitiveType::Boolean)},
                                            {"horizontal", MemberType::Primitive(PrimitiveType::Single)},
                                            {"vertical", MemberType::Primitive(PrimitiveType::Single)}}));
    inventoryItem = &schema.AddClass(
        GameClass("LocalPlayerFishingInventoryItem", {{"itemId", MemberType::Primitive(PrimitiveType::Byte)},
                                                      {"quantity", MemberType::Primitive(PrimitiveType::Int32)},
                                                      {"weight", MemberType::Primitive(PrimitiveType::Single)}}));
    // This stands between the two classes on purpose: the list needs inventoryItem, and the
    // inventory's items member needs the list's name.
    inventoryItems = schema.AddList(*inventoryItem);
    inventory = &schema.AddClass(
        GameClass("LocalPlayerFishingInventory", {{"items", MemberType::SystemClass({inventoryItems.list->name})},
                                                  {"fishLimit", MemberType::Primitive(PrimitiveType::Int32)}}));
    collectionItem = &schema.AddClass(GameClass("LocalPlayerFishingCollectionItem",
                                                {{"fishId", MemberType::Primitive(PrimitiveType::Byte)},
                                                 {"quantity", MemberType::Primitive(PrimitiveType::Int32)},
                                                 {"highestWeight", MemberType::Primitive(PrimitiveType::Single)}}));
    leaderboardPlayer = &schema.AddClass(
        GameClass("FishingLeaderboardPlayer", {{"playerId", MemberType::Primitive(PrimitiveType::Byte)},
                                               {"fishCaught", MemberType::Primitive(PrimitiveType::Int32)}}));
    leaderboard = schema.AddList(*leaderboardPlayer);
    fishingType = &schema.AddEnum("DataFishingType", PrimitiveType::Byte);
    // In each brace pair one half is in use: a primitive type with a null class, or None with a
    // class. Here the key is the enum class and the value a byte; the collection below has it the
    // other way round.
    equipped = schema.AddDictionary({PrimitiveType::None, fishingType}, {PrimitiveType::Byte, nullptr});
    collection = schema.AddDictionary({PrimitiveType::Byte, nullptr}, {PrimitiveType::None, collectionItem});
}
