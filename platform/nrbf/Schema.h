#pragma once
// The allow-list of a reader and the metadata of a writer: every class a stream may hold, with
// its members in order. Names are canonical: generic arguments carry only their library's
// simple name ("System.Collections.Generic.List`1[[Item, GameClient]]"); arrays end in "[]".
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/RecordTypes.h"

namespace nrbf {

struct LibraryIdentity {
    std::string simpleName;  // "GameClient"
    std::string fullName;    // "GameClient, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
};

struct MemberType {
    BinaryType binaryType = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;
    // Class and SystemClass: the canonical names accepted; the first is written for a null member.
    std::vector<std::string> classNames;

    static MemberType Primitive(PrimitiveType type);
    static MemberType Class(std::string name);
    static MemberType SystemClass(std::vector<std::string> names);
};

struct MemberSchema {
    std::string name;
    MemberType type;
};

struct ClassSchema {
    std::string name;
    bool system = false;     // core library class (no library record) or a class of the game library
    bool valueType = false;  // written inline where it is used, under a negative id
    std::vector<MemberSchema> members;
    size_t requiredMembers = 0;  // the leading members every record must carry; the rest may be left off

    // Index of a member, or -1.
    int MemberIndex(std::string_view member) const;
};

// An argument of a runtime generic: a primitive or a class of the schema.
struct TypeArgument {
    PrimitiveType primitive = PrimitiveType::None;
    const ClassSchema* cls = nullptr;
};

struct ListSchema {
    const ClassSchema* list = nullptr;
    const ClassSchema* element = nullptr;
};

struct DictionarySchema {
    const ClassSchema* dictionary = nullptr;
    const ClassSchema* pair = nullptr;
    const ClassSchema* comparer = nullptr;  // the one written; readers accept every comparer of the key
    TypeArgument key;
    TypeArgument value;
};

class Schema {
public:
    explicit Schema(LibraryIdentity gameLibrary);
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    const LibraryIdentity& GameLibrary() const { return game_; }
    const LibraryIdentity& SystemLibrary() const { return system_; }

    // Throws Error when a class of that name is already there.
    const ClassSchema& AddClass(ClassSchema cls);
    // An enumeration of the game library: a value record with the single member "value__".
    const ClassSchema& AddEnum(std::string name, PrimitiveType underlying);
    // The runtime's List<T> of a class: "_items" (T[]), "_size", "_version".
    ListSchema AddList(const ClassSchema& element);
    // The runtime's Dictionary<K,V>: "Version", "Comparer", "HashSize", optional "KeyValuePairs",
    // with its KeyValuePair<K,V> and the key's equality comparers.
    DictionarySchema AddDictionary(TypeArgument key, TypeArgument value);

    const ClassSchema* Find(std::string_view canonicalName) const;

    // "Item, GameClient" or "System.Byte, mscorlib".
    std::string Qualified(TypeArgument argument) const;
    // A name as a stream carries it, in canonical form; throws Error for a malformed name or a
    // generic argument from a library other than the game's and the core library.
    std::string Canonical(std::string_view streamName) const;
    // A canonical name with each library written out in full, as a writer puts it in a stream.
    std::string Expand(std::string_view canonicalName) const;
    // Whether a library record's identity names the game library.
    bool IsGameLibrary(std::string_view identity) const;

private:
    const ClassSchema& AddSystemClassIfMissing(ClassSchema cls);

    LibraryIdentity game_;
    LibraryIdentity system_;
    std::deque<ClassSchema> classes_;
    std::unordered_map<std::string_view, const ClassSchema*> byName_;
};

}  // namespace nrbf
