/*
 * Turns a binary formatter stream into a Graph, accepting only the classes, members and libraries
 * the schema names and throwing Error at the first mismatch. Run reads the header and then the
 * top-level records up to the message end; class records can nest further class records as member
 * values. References are kept as bare ids while reading, because a target may come later, and
 * Resolve checks them once every object is in. pos_ only moves forward, and U8, Bytes and String
 * check the remaining length before they use it.
 */
#include "platform/nrbf/Reader.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/nrbf/NrbfError.h"

namespace nrbf {

class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const Schema& schema, const ReadLimits& limits)
        : data_(bytes), schema_(schema), limits_(limits), elementsLeft_(limits.maxArrayElements) {}

    // Can be called once per Reader, since the finished graph is moved out.
    Graph Run() {
        ReadHeader();
        // A rough guess from the input size, capped at 4096 so a large input does not reserve a
        // large vector up front.
        graph_.objects_.reserve(std::min<size_t>(data_.size() / 16, 4096));
        for (;;) {
            if (pos_ >= data_.size()) Fail("the stream ends before its message end record");
            auto type = static_cast<RecordType>(U8());
            switch (type) {
                case RecordType::MessageEnd:
                    // Reached only between top-level records, so each reserved slot has its class
                    // and values by now.
                    Resolve();
                    return std::move(graph_);
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    ReadClass(type, 0);
                    break;
                case RecordType::BinaryArray:
                    ReadArray(0);
                    break;
                default:
                    FailRecord(type, "at the top level");
            }
        }
    }

private:
    // What a class record declared: its schema class and how many members it really carries, which
    // may be fewer than the class has.
    struct Metadata {
        const ClassSchema* cls;
        size_t memberCount;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw Error("binary stream refused at byte " + std::to_string(pos_) + ": " + what);
    }

    // Sorts refusals by record type so the message says what was found and where. Known types that
    // are merely misplaced get a different text from unknown numbers.
    [[noreturn]] void FailRecord(RecordType type, const char* where) const {
        switch (type) {
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                Fail("remoting method call or return record refused");
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                Fail("class record without member types refused");
            case RecordType::SerializedStreamHeader:
                Fail(std::string("stream header ") + where);
            case RecordType::BinaryObjectString:
            case RecordType::MemberPrimitiveTyped:
            case RecordType::MemberReference:
            case RecordType::ObjectNull:
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
            case RecordType::BinaryArray:
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::MessageEnd:
            case RecordType::BinaryLibrary:
                Fail("record type " + std::to_string(static_cast<int>(type)) + " not accepted " + where);
        }
        Fail("unknown record type " + std::to_string(static_cast<int>(type)));
    }

    void Need(size_t n) const {
        // Subtracts instead of adding n to pos_, so a huge n cannot wrap around; pos_ never
        // exceeds the data size.
        if (data_.size() - pos_ < n) {
            Fail("the stream ends inside a record (" + std::to_string(n) + " more bytes needed)");
        }
    }

    uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }

    // Little-endian: 34 12 gives 0x1234. Callers ask for at most 8 bytes, which is what the result
    // can hold.
    uint64_t Bytes(size_t n) {
        Need(n);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Bytes(4))); }

    // A length-prefixed UTF-8 string: a 7-bit varint of at most 5 bytes, then the bytes.
    std::string_view String() {
        // Each byte gives 7 bits, lowest group first, and its top bit says another follows: AC 02
        // is 44 + (2 << 7) = 300.
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = U8();
            // The fifth byte may use only its low three bits, which become bits 28 to 30 and keep
            // the length within 2^31-1.
            if (i == 4 && (b & 0xF8) != 0) Fail("string length over 2^31-1");
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
            if (i == 4) Fail("string length over 2^31-1");
        }
        Need(length);
        // A view into the input, not a copy, so it stays valid while later fields are read.
        std::string_view s(reinterpret_cast<const char*>(data_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    // Rethrows a name error from the schema with the stream position added.
    std::string Canonical(std::string_view name) const {
        try {
            return schema_.Canonical(name);
        } catch (const Error& e) {
            Fail(e.what());
        }
    }

    void ReadHeader() {
        if (data_.empty() || data_[0] != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail("missing stream header");
        }
        pos_ = 1;
        int32_t root = I32();
        I32();  // header id: unused by the formatter
        int32_t major = I32();
        int32_t minor = I32();
        if (major != 1 || minor != 0) {
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        // Only recorded here, since no object has been read yet; Resolve checks that it exists.
        graph_.SetRoot(root);
    }

    // A library must be declared before a record that names its id, because ExpectLibrary checks
    // against the ids seen so far.
    void ReadLibrary() {
        int32_t id = I32();
        std::string_view name = String();
        if (!schema_.IsGameLibrary(name)) Fail("unknown library \"" + std::string(name) + "\"");
        if (!libraries_.insert(id).second) Fail("duplicate library id " + std::to_string(id));
    }

    void ExpectLibrary(int32_t id) const {
        if (!libraries_.count(id)) Fail("reference to undeclared library id " + std::to_string(id));
    }

    // A member may allow several class names. The stream's name is put in canonical form first, so
    // different spellings of one type compare equal if the schema maps them together.
    void ExpectName(const MemberType& type, std::string_view streamName, const ClassSchema& cls,
                    const MemberSchema& member) const {
        std::string canonical = Canonical(streamName);
        if (std::find(type.classNames.begin(), type.classNames.end(), canonical) == type.classNames.end()) {
            Fail("member " + member.name + " of " + cls.name + " has type \"" + canonical + "\"");
        }
    }

    Value ReadPrimitive(PrimitiveType type) {
        size_t size = PrimitiveSize(type);
        // A size of zero marks a type with no fixed width that can be read here.
        if (size == 0) Fail("unsupported primitive type " + std::to_string(static_cast<int>(type)));
        Value v = Value::Raw(type, Bytes(size));
        // Only 0 and 1 pass, so a Boolean has one representation for each value.
        if (type == PrimitiveType::Boolean && v.bits > 1) Fail("invalid Boolean byte");
        return v;
    }

    // The slot is taken before the object's content is read, so a nested record that repeats the
    // id is refused as a duplicate.
    void ReserveSlot(int32_t id, size_t& slot) {
        if (id == 0) Fail("object id 0");
        if (!graph_.Reserve(id, slot)) Fail("duplicate object id " + std::to_string(id));
    }

    // Reads one class record and whatever is nested in it, and returns its object id. Top-level
    // records start at depth 0 and each nested class adds one, which bounds the recursion.
    int32_t ReadClass(RecordType type, int depth) {
        if (depth > limits_.maxDepth) Fail("objects nested deeper than " + std::to_string(limits_.maxDepth));
        int32_t id = I32();
        Metadata meta{};
        if (type == RecordType::ClassWithId) {
            // The short record form names an earlier object whose member layout it shares, so no
            // names or types are repeated in the stream.
            int32_t metadataId = I32();
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) Fail("class record reuses unknown metadata id " + std::to_string(metadataId));
            meta = it->second;
        } else {
            meta = ReadClassMetadata(type);
        }
        size_t slot;
        ReserveSlot(id, slot);
        // Stored before the members are read, so a nested object of the same class can already
        // refer to this layout.
        if (type != RecordType::ClassWithId) metadata_[id] = meta;

        const ClassSchema& cls = *meta.cls;
        ValueList values;
        values.reserve(meta.memberCount);
        for (size_t i = 0; i < meta.memberCount; ++i) {
            // Primitive values stand in the stream without a record type byte, so the schema
            // decides how each member is read.
            const MemberType& mt = cls.members[i].type;
            values.push_back(mt.binaryType == BinaryType::Primitive ? ReadPrimitive(mt.primitive)
                                                                    : ReadMemberObject(depth));
        }
        // Looked up only now, by index: nested objects may have made the vector grow, and a
        // reference taken earlier would dangle.
        Object& object = graph_.objects_[slot];
        object.cls = &cls;
        object.values = std::move(values);
        return id;
    }

    // The description comes in blocks: class name, member count, all member names, all binary
    // types, then the extra type details, and last a library id for non-system classes. Each block
    // is compared with the schema, so members have to appear in schema order.
    Metadata ReadClassMetadata(RecordType type) {
        std::string_view name = String();
        int32_t count = I32();
        std::string canonical = Canonical(name);
        const ClassSchema* cls = schema_.Find(canonical);
        if (cls == nullptr) Fail("class \"" + canonical + "\" is not accepted");
        bool system = type == RecordType::SystemClassWithMembersAndTypes;
        // A system class must use the system record form, and a game class the form that carries a
        // library id.
        if (cls->system != system) Fail("class \"" + canonical + "\" recorded in the wrong library");
        // Trailing optional members may be absent. With five members, three of them required,
        // counts 3 to 5 are accepted.
        if (count < 0 || static_cast<size_t>(count) < cls->requiredMembers ||
            static_cast<size_t>(count) > cls->members.size()) {
            Fail("class " + canonical + " recorded with " + std::to_string(count) + " members");
        }
        auto n = static_cast<size_t>(count);
        for (size_t i = 0; i < n; ++i) {
            std::string_view member = String();
            if (member != cls->members[i].name) {
                Fail("member " + std::to_string(i) + " of " + canonical + " is \"" + std::string(member) +
                     "\", expected \"" + cls->members[i].name + "\"");
            }
        }
        std::vector<BinaryType> types(n);
        for (size_t i = 0; i < n; ++i) {
            types[i] = static_cast<BinaryType>(U8());
            const MemberSchema& member = cls->members[i];
            if (types[i] != member.type.binaryType) {
                Fail("member " + member.name + " of " + canonical + " has binary type " +
                     std::to_string(static_cast<int>(types[i])) + ", expected " +
                     std::string(BinaryTypeName(member.type.binaryType)));
            }
        }
        // Needs its own loop, because the details follow only after the binary types of all
        // members.
        for (size_t i = 0; i < n; ++i) {
            const MemberSchema& member = cls->members[i];
            switch (types[i]) {
                case BinaryType::Primitive: {
                    auto p = static_cast<PrimitiveType>(U8());
                    if (p != member.type.primitive) {
                        Fail("member " + member.name + " of " + canonical + " has primitive type " +
                             std::to_string(static_cast<int>(p)) + ", expected " +
                             std::string(PrimitiveName(member.type.primitive)));
                    }
                    break;
                }
                case BinaryType::SystemClass:
                    ExpectName(member.type, String(), *cls, member);
                    break;
                case BinaryType::Class: {
                    // The name comes before the library id in the stream, so it is read first and
                    // checked after the id.
                    std::string_view typeName = String();
                    ExpectLibrary(I32());
                    ExpectName(member.type, typeName, *cls, member);
                    break;
                }
                default:
                    Fail("member " + member.name + " of " + canonical + " has an unsupported binary type");
            }
        }
        if (type == RecordType::ClassWithMembersAndTypes) ExpectLibrary(I32());
        return {cls, n};
    }

    // Reads one non-primitive member value. Strings, primitive records and null runs are refused
    // here.
    Value ReadMemberObject(int depth) {
        for (;;) {
            auto type = static_cast<RecordType>(U8());
            switch (type) {
                case RecordType::BinaryLibrary:
                    // A library declaration may come just before the value that needs it. It is
                    // not a value itself, so reading goes on.
                    ReadLibrary();
                    continue;
                case RecordType::MemberReference:
                    return Reference();
                case RecordType::ObjectNull:
                    return Value::Null();
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    return Inline(ReadClass(type, depth + 1));
                default:
                    FailRecord(type, "as a member value");
            }
        }
    }

    Value Reference() {
        // Only the sign is checked here, since the target may not have been read yet.
        int32_t id = I32();
        if (id <= 0) Fail("reference to non-positive object id " + std::to_string(id));
        return Value::Ref(id);
    }

    // The Inline kind records that the object was written at this spot, unlike a Ref, which points
    // to it by id.
    static Value Inline(int32_t id) { return {ValueKind::Inline, PrimitiveType::None, id, 0}; }

    void ReadArray(int depth) {
        int32_t id = I32();
        uint8_t shape = U8();
        if (shape != 0) Fail("only single-dimension arrays are accepted");
        int32_t rank = I32();
        if (rank != 1) Fail("array of rank " + std::to_string(rank) + " refused");
        int32_t length = I32();
        if (length < 0) Fail("negative array length");
        // The limit covers the whole stream, not one array: with 1000 allowed, an array of 600
        // leaves 400, and a following one of 500 is refused. Null elements count too.
        if (static_cast<size_t>(length) > elementsLeft_) {
            Fail("array of " + std::to_string(length) + " elements is over the limit of " +
                 std::to_string(limits_.maxArrayElements) + " elements a stream");
        }
        elementsLeft_ -= static_cast<size_t>(length);
        auto elementType = static_cast<BinaryType>(U8());
        std::string_view name;
        if (elementType == BinaryType::Class) {
            name = String();
            ExpectLibrary(I32());
        } else if (elementType == BinaryType::SystemClass) {
            name = String();
        } else {
            Fail("arrays of binary type " + std::to_string(static_cast<int>(elementType)) + " are not accepted");
        }
        std::string canonical = Canonical(name);
        const ClassSchema* cls = schema_.Find(canonical);
        if (cls == nullptr) Fail("array of \"" + canonical + "\" is not accepted");
        // The element's binary type and the schema have to agree on whether the class is a system
        // class.
        if (cls->system != (elementType == BinaryType::SystemClass)) {
            Fail("array element class \"" + canonical + "\" recorded in the wrong library");
        }
        size_t slot;
        ReserveSlot(id, slot);

        auto total = static_cast<size_t>(length);
        ValueList values;
        // Capped by the bytes left, so a short input that claims a long array does not get a large
        // allocation at once.
        values.reserve(std::min(total, data_.size() - pos_));
        while (values.size() < total) {
            auto type = static_cast<RecordType>(U8());
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::MemberReference:
                    values.push_back(Reference());
                    break;
                case RecordType::ObjectNull:
                    values.push_back(Value::Null());
                    break;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // One record stands for several nulls. With 10 elements expected and 4 read, a
                    // run of 6 is accepted and 7 is refused; zero and negative runs fail as well.
                    // The wider type lets the sign be tested before the unsigned comparison.
                    int64_t run = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
                    if (run < 1 || static_cast<uint64_t>(run) > total - values.size()) {
                        Fail("null run of " + std::to_string(run) + " past the end of an array");
                    }
                    values.resize(values.size() + static_cast<size_t>(run));
                    break;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    values.push_back(Inline(ReadClass(type, depth + 1)));
                    break;
                default:
                    FailRecord(type, "as an array element");
            }
        }
        // As in ReadClass, the slot is looked up after nested objects have been added.
        Object& object = graph_.objects_[slot];
        object.cls = cls;
        object.isArray = true;
        object.values = std::move(values);
    }

    size_t IndexOf(int32_t id) const {
        const uint32_t* slot = graph_.index_.Find(id);
        if (slot == nullptr) Fail("unresolved reference to object id " + std::to_string(id));
        return *slot;
    }

    // Whether an object's type name ("Item" or "Item[]") is the given one.
    static bool IsNamed(const Object& o, std::string_view name) {
        const std::string& cls = o.cls->name;
        // Compares piece by piece, so no temporary "Item[]" string is built for each reference
        // checked.
        if (!o.isArray) return name == cls;
        return name.size() == cls.size() + 2 && name.substr(0, cls.size()) == cls && name.substr(cls.size()) == "[]";
    }

    // Final checks over the finished graph: the root exists, every reference leads to an object of
    // an allowed type, and following references from the root meets neither a cycle nor too much
    // depth.
    void Resolve() {
        if (graph_.Find(graph_.RootId()) == nullptr) {
            Fail("root object id " + std::to_string(graph_.RootId()) + " is missing");
        }
        const std::vector<Object>& objects = graph_.objects_;
        for (const Object& o : objects) {
            for (size_t i = 0; i < o.values.size(); ++i) {
                const Value& v = o.values[i];
                // Nulls and primitives point at nothing, so a null is accepted for any object
                // member.
                if (!v.IsObject()) continue;
                const Object& target = objects[IndexOf(v.objectId)];
                bool fits = false;
                if (o.isArray) {
                    // An element must be of exactly the array's class and may not be an array
                    // itself.
                    fits = !target.isArray && target.cls == o.cls;
                } else {
                    // The index fits because ReadClassMetadata limits the value count to the
                    // class's members.
                    for (const std::string& name : o.cls->members[i].type.classNames)
                        fits = fits || IsNamed(target, name);
                }
                if (!fits) {
                    Fail((o.isArray ? "element of " + o.TypeName()
                                    : "member " + o.cls->members[i].name + " of " + o.cls->name) +
                         " refers to a " + target.TypeName());
                }
            }
        }
        // Depth-first from the root, without recursion: a grey object met again closes a cycle.
        struct Frame {
            size_t object;
            size_t next;
            int depth;
        };
        // 0 is unvisited, 1 is on the current path, 2 is finished. If A refers to B and B back to
        // A, A is still 1 when met again, which is a cycle.
        std::vector<uint8_t> state(objects.size(), 0);
        std::vector<Frame> stack;
        size_t root = IndexOf(graph_.RootId());
        state[root] = 1;
        stack.push_back({root, 0, 0});
        while (!stack.empty()) {
            Frame& f = stack.back();
            const Object& o = objects[f.object];
            if (f.next == o.values.size()) {
                state[f.object] = 2;
                stack.pop_back();
                continue;
            }
            // Moves on before descending, so this object resumes at its following value when the
            // child is done.
            const Value& v = o.values[f.next++];
            if (!v.IsObject()) continue;
            size_t t = IndexOf(v.objectId);
            if (state[t] == 1) Fail("cyclic reference through object id " + std::to_string(v.objectId));
            // Sharing is allowed: when two objects refer to the same third one, the second visit
            // finds it finished and skips it.
            if (state[t] == 2) continue;
            int depth = f.depth + 1;
            // ReadClass counts only records nested in the bytes; this also counts links made
            // through references.
            if (depth > limits_.maxDepth) Fail("objects nested deeper than " + std::to_string(limits_.maxDepth));
            state[t] = 1;
            // May move the stack's storage, so f must not be used after this.
            stack.push_back({t, 0, depth});
        }
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    // The graph keeps the class pointers that Find returns, so the classes they point at have to
    // outlive the graph.
    const Schema& schema_;
    ReadLimits limits_;
    size_t elementsLeft_;
    Graph graph_;
    std::unordered_set<int32_t> libraries_;
    // Keyed by the object id of the record that carried the full description.
    std::unordered_map<int32_t, Metadata> metadata_;
};

Graph Read(std::span<const uint8_t> bytes, const Schema& schema, const ReadLimits& limits) {
    return Reader(bytes, schema, limits).Run();
}

}  // namespace nrbf
