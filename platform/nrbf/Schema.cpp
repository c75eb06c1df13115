/*
 * Builds the table of classes a stream may contain and translates type names between their stream
 * and canonical forms. AddList and AddDictionary derive the runtime's generic classes from an
 * argument and register them through AddClass, the single place where entries are stored and
 * indexed. Element, key and value classes come first, since the generic ones take their names and
 * keep pointers to them. Canonical and Expand share one parser and differ only in how they map a
 * library name.
 */
#include "platform/nrbf/Schema.h"

#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/TypeName.h"

namespace nrbf {
namespace {

const std::string kGeneric = "System.Collections.Generic.";

// A null cls marks the argument as a primitive; otherwise the class's system flag picks the binary
// type, and its name becomes the only one accepted.
MemberType ArgumentMember(const TypeArgument& arg) {
    if (arg.cls == nullptr) return MemberType::Primitive(arg.primitive);
    return arg.cls->system ? MemberType::SystemClass({arg.cls->name}) : MemberType::Class(arg.cls->name);
}

}  // namespace

MemberType MemberType::Primitive(PrimitiveType type) {
    MemberType t;
    t.binaryType = BinaryType::Primitive;
    t.primitive = type;
    return t;
}

MemberType MemberType::Class(std::string name) {
    MemberType t;
    t.binaryType = BinaryType::Class;
    t.classNames.push_back(std::move(name));
    return t;
}

// Takes several names because a member such as a dictionary's comparer can hold different classes;
// their order matters, as the first is written for a null member.
MemberType MemberType::SystemClass(std::vector<std::string> names) {
    MemberType t;
    t.binaryType = BinaryType::SystemClass;
    t.classNames = std::move(names);
    return t;
}

// A linear scan that returns the first match; the position is also what requiredMembers is
// measured against.
int ClassSchema::MemberIndex(std::string_view member) const {
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == member) return static_cast<int>(i);
    }
    return -1;
}

Schema::Schema(LibraryIdentity gameLibrary)
    : game_(std::move(gameLibrary)),
      system_{"mscorlib", "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"} {}

const ClassSchema& Schema::AddClass(ClassSchema cls) {
    if (byName_.count(cls.name)) throw Error("class \"" + cls.name + "\" is already in the schema");
    // Keeps the required count within the member list: 5 required of 3 members becomes 3.
    if (cls.requiredMembers > cls.members.size()) cls.requiredMembers = cls.members.size();
    classes_.push_back(std::move(cls));
    const ClassSchema& added = classes_.back();
    // The key is a view into the stored name, not into the argument, which is gone after the call.
    // A deque does not move its elements on push_back, so these keys and the references handed out
    // stay valid as classes are added.
    byName_.emplace(added.name, &added);
    return added;
}

// Two dictionaries with the same key type need the same comparers, and AddClass would throw on the
// second registration. An existing entry is returned as it is, without comparing members.
const ClassSchema& Schema::AddSystemClassIfMissing(ClassSchema cls) {
    if (const ClassSchema* found = Find(cls.name)) return *found;
    return AddClass(std::move(cls));
}

const ClassSchema& Schema::AddEnum(std::string name, PrimitiveType underlying) {
    ClassSchema cls;
    cls.name = std::move(name);
    cls.valueType = true;
    cls.members.push_back({"value__", MemberType::Primitive(underlying)});
    cls.requiredMembers = 1;
    return AddClass(std::move(cls));
}

// The element must outlive the returned pointers, so pass a reference obtained from this schema. A
// second list of the same element throws, because its name is already taken.
ListSchema Schema::AddList(const ClassSchema& element) {
    ClassSchema list;
    // For a game class Item this gives "System.Collections.Generic.List`1[[Item, GameClient]]".
    list.name = kGeneric + "List`1[[" + Qualified({PrimitiveType::None, &element}) + "]]";
    list.system = true;
    std::string arrayName = element.name + "[]";
    // The array follows its element's library. Only its name is recorded here; "Item[]" does not
    // become a class of its own.
    list.members.push_back(
        {"_items", element.system ? MemberType::SystemClass({arrayName}) : MemberType::Class(arrayName)});
    list.members.push_back({"_size", MemberType::Primitive(PrimitiveType::Int32)});
    list.members.push_back({"_version", MemberType::Primitive(PrimitiveType::Int32)});
    list.requiredMembers = 3;
    return {&AddClass(std::move(list)), &element};
}

DictionarySchema Schema::AddDictionary(TypeArgument key, TypeArgument value) {
    std::string args = "[[" + Qualified(key) + "],[" + Qualified(value) + "]]";
    std::string keyArg = "[[" + Qualified(key) + "]]";

    ClassSchema pair;
    pair.name = kGeneric + "KeyValuePair`2" + args;
    pair.system = true;
    pair.valueType = true;
    pair.members.push_back({"key", ArgumentMember(key)});
    pair.members.push_back({"value", ArgumentMember(value)});
    pair.requiredMembers = 2;
    // Registered before the comparers, so repeating a key and value pair throws here and leaves
    // the schema unchanged.
    const ClassSchema& pairClass = AddClass(std::move(pair));

    // Runtimes differ in the comparer they record for a key type; all are accepted.
    std::vector<std::string> comparers = {kGeneric + "ObjectEqualityComparer`1" + keyArg,
                                          kGeneric + "EnumEqualityComparer`1" + keyArg,
                                          kGeneric + "GenericEqualityComparer`1" + keyArg};
    // The first entry becomes the comparer that is written. A Byte key puts the non-generic
    // ByteEqualityComparer in front, other primitives swap GenericEqualityComparer into first
    // place, and class keys, enumerations included, keep ObjectEqualityComparer there.
    if (key.cls == nullptr && key.primitive == PrimitiveType::Byte) {
        comparers.insert(comparers.begin(), kGeneric + "ByteEqualityComparer");
    } else if (key.cls == nullptr) {
        std::swap(comparers[0], comparers[2]);
    }
    const ClassSchema* written = nullptr;
    for (const std::string& name : comparers) {
        ClassSchema comparer;
        comparer.name = name;
        comparer.system = true;
        const ClassSchema& added = AddSystemClassIfMissing(std::move(comparer));
        if (written == nullptr) written = &added;
    }
    // The interface joins the names allowed for the member but is not registered as a class, since
    // no object can be an instance of it. Appending it last leaves the written comparer first.
    std::vector<std::string> comparerTypes = comparers;
    comparerTypes.push_back(kGeneric + "IEqualityComparer`1" + keyArg);

    ClassSchema dictionary;
    dictionary.name = kGeneric + "Dictionary`2" + args;
    dictionary.system = true;
    dictionary.members.push_back({"Version", MemberType::Primitive(PrimitiveType::Int32)});
    dictionary.members.push_back({"Comparer", MemberType::SystemClass(comparerTypes)});
    dictionary.members.push_back({"HashSize", MemberType::Primitive(PrimitiveType::Int32)});
    dictionary.members.push_back({"KeyValuePairs", MemberType::SystemClass({pairClass.name + "[]"})});
    dictionary.requiredMembers = 3;  // a dictionary that never held an entry has no pair array
    const ClassSchema& dictionaryClass = AddClass(std::move(dictionary));
    return {&dictionaryClass, &pairClass, written, key, value};
}

// Expects a canonical name and compares it exactly; a name with full library identities has to
// pass through Canonical first.
const ClassSchema* Schema::Find(std::string_view canonicalName) const {
    auto it = byName_.find(canonicalName);
    return it == byName_.end() ? nullptr : it->second;
}

std::string Schema::Qualified(TypeArgument argument) const {
    if (argument.cls == nullptr) {
        std::string_view name = PrimitiveSystemName(argument.primitive);
        // Also catches a default TypeArgument, which has neither a class nor a primitive.
        if (name.empty()) throw Error("unsupported primitive type argument");
        return std::string(name) + ", " + system_.simpleName;
    }
    return argument.cls->name + ", " + (argument.cls->system ? system_.simpleName : game_.simpleName);
}

std::string Schema::Canonical(std::string_view streamName) const {
    return RewriteTypeName(streamName, [this](std::string_view library) -> std::string {
        std::string_view simple = LibrarySimpleName(library);
        if (simple != game_.simpleName && simple != system_.simpleName) {
            throw Error("type argument from unknown library \"" + std::string(library) + "\"");
        }
        return std::string(simple);
    });
}

std::string Schema::Expand(std::string_view canonicalName) const {
    return RewriteTypeName(canonicalName, [this](std::string_view library) -> std::string {
        // Compares the whole library text, so the input must already be canonical; an argument
        // that carries a version throws.
        if (library == game_.simpleName) return game_.fullName;
        if (library == system_.simpleName) return system_.fullName;
        throw Error("type argument from unknown library \"" + std::string(library) + "\"");
    });
}

bool Schema::IsGameLibrary(std::string_view identity) const { return LibrarySimpleName(identity) == game_.simpleName; }

}  // namespace nrbf
