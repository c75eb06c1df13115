/*
 * Serialises a graph breadth-first from its root into one byte buffer. Run drains queue_, and
 * Assign gives an object its id and queues it on first sight, so a reference can be written before
 * the object it names. Only value types recurse, through WriteValue back into WriteObject.
 * Objects, inline values and the library draw on the one counter nextId_, so the order of calls
 * fixes the ids in the output. An Error thrown part way discards the buffer with the Writer.
 */
#include "platform/nrbf/Writer.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "platform/nrbf/NrbfError.h"

namespace nrbf {
namespace {

// Value types written in place recurse, so one that contains itself would never end. Queued
// objects start again at depth 0, so long reference chains are not limited by this.
constexpr int kMaxInlineDepth = 16;

class Writer {
public:
    Writer(const Graph& graph, const Schema& schema) : graph_(graph), schema_(schema) {}

    std::vector<uint8_t> Run() {
        const Object& root = graph_.Root();
        int32_t rootId = Assign(root);
        U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        while (!queue_.empty()) {
            const Object* next = queue_.front();
            queue_.pop_front();
            WriteObject(*next, ids_.at(next->id), 0);
        }
        U8(static_cast<uint8_t>(RecordType::MessageEnd));
        return std::move(out_);
    }

private:
    struct Metadata {
        int32_t id;
        std::vector<std::string> typeNames;
    };

    void U8(uint8_t v) { out_.push_back(v); }
    // Low byte first whatever the host's order: Raw(0x0102, 2) emits 02 01.
    void Raw(uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { Raw(static_cast<uint32_t>(v), 4); }
    // The length goes first in groups of seven bits, lowest group first, with the high bit set
    // while more follow: 300 bytes gives AC 02. It counts bytes, not characters.
    void String(const std::string& s) {
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    int32_t Assign(const Object& o) {
        auto [it, added] = ids_.emplace(o.id, nextId_);
        if (added) {
            ++nextId_;
            queue_.push_back(&o);
        }
        return it->second;
    }

    // Must run before the caller writes the first byte of its own record, or the library record
    // would land inside it. Ids start at 1, so a libraryId_ of 0 means not written yet.
    void EnsureGameLibrary() {
        if (libraryId_ != 0) return;
        libraryId_ = nextId_++;
        U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
        I32(libraryId_);
        String(schema_.GameLibrary().fullName);
    }

    void WriteValue(const Value& v, int depth) {
        if (v.IsNull()) {
            U8(static_cast<uint8_t>(RecordType::ObjectNull));
            return;
        }
        const Object* target = graph_.Target(v);
        // A value type is written in place and not queued, so two members that point at the same
        // one each get a record of their own. With nextId_ at 5 the id is -5 and the counter moves
        // to 6.
        if (!target->isArray && target->cls->valueType) {
            WriteObject(*target, -(nextId_++), depth + 1);
            return;
        }
        U8(static_cast<uint8_t>(RecordType::MemberReference));
        I32(Assign(*target));
    }

    // Picks the shortest form: a lone null takes one byte, 2 to 255 take two, longer runs five.
    // Callers pass a run of at least 1.
    void WriteNulls(size_t run) {
        if (run == 1) {
            U8(static_cast<uint8_t>(RecordType::ObjectNull));
        } else if (run < 256) {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            U8(static_cast<uint8_t>(run));
        } else {
            U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            I32(static_cast<int32_t>(run));
        }
    }

    void WriteObject(const Object& o, int32_t id, int depth) {
        if (depth > kMaxInlineDepth) throw Error("inline values nested too deeply to write");
        if (o.isArray) {
            WriteArray(o, id, depth);
        } else {
            WriteClass(o, id, depth);
        }
    }

    void WriteArray(const Object& o, int32_t id, int depth) {
        if (!o.cls->system) EnsureGameLibrary();
        U8(static_cast<uint8_t>(RecordType::BinaryArray));
        I32(id);
        U8(0);  // single
        I32(1);
        I32(static_cast<int32_t>(o.values.size()));
        U8(static_cast<uint8_t>(o.cls->system ? BinaryType::SystemClass : BinaryType::Class));
        String(schema_.Expand(o.cls->name));
        if (!o.cls->system) I32(libraryId_);
        size_t nulls = 0;
        for (const Value& v : o.values) {
            if (v.IsNull()) {
                ++nulls;
                continue;
            }
            // Nulls are held back until a real element arrives, so null, null, x becomes one run
            // of 2 followed by x.
            if (nulls) WriteNulls(nulls);
            nulls = 0;
            const Object* target = graph_.Target(v);
            // Schemas are compared by address, so an element must have exactly the array's class.
            if (target->isArray || target->cls != o.cls) {
                throw Error("element of " + o.TypeName() + " cannot hold a " + target->TypeName());
            }
            WriteValue(v, depth);
        }
        // The length written above counts nulls, so a trailing run has to be written too.
        if (nulls) WriteNulls(nulls);
    }

    void WriteClass(const Object& o, int32_t id, int depth) {
        const ClassSchema& cls = *o.cls;
        size_t count = o.values.size();
        // Members past requiredMembers may be left off the end; the record then declares just
        // count of them.
        if (count < cls.requiredMembers || count > cls.members.size()) {
            throw Error("object of " + cls.name + " has " + std::to_string(count) + " members");
        }
        std::vector<std::string> typeNames(count);
        bool needsLibrary = !cls.system;
        for (size_t i = 0; i < count; ++i) {
            const MemberType& mt = cls.members[i].type;
            const Value& v = o.values[i];
            if (mt.binaryType == BinaryType::Primitive) {
                if (v.kind != ValueKind::Primitive || v.primitive != mt.primitive) {
                    throw Error("member " + cls.members[i].name + " of " + cls.name + " is not a " +
                                std::string(PrimitiveName(mt.primitive)));
                }
                continue;
            }
            const Object* target = graph_.Target(v);
            // The record needs a type name even for a null member, so the first allowed name is
            // used.
            typeNames[i] = target ? target->TypeName() : mt.classNames.at(0);
            if (std::find(mt.classNames.begin(), mt.classNames.end(), typeNames[i]) == mt.classNames.end()) {
                throw Error("member " + cls.members[i].name + " of " + cls.name + " cannot hold a " + typeNames[i]);
            }
            if (mt.binaryType == BinaryType::Class) needsLibrary = true;
        }
        if (needsLibrary) EnsureGameLibrary();

        auto known = metadata_.find(&cls);
        // Metadata can be shared only if the declared types agree; typeNames has count entries, so
        // an object with fewer members does not match either.
        if (known != metadata_.end() && known->second.typeNames == typeNames) {
            U8(static_cast<uint8_t>(RecordType::ClassWithId));
            I32(id);
            I32(known->second.id);
        } else {
            U8(static_cast<uint8_t>(cls.system ? RecordType::SystemClassWithMembersAndTypes
                                               : RecordType::ClassWithMembersAndTypes));
            I32(id);
            String(schema_.Expand(cls.name));
            I32(static_cast<int32_t>(count));
            for (size_t i = 0; i < count; ++i) String(cls.members[i].name);
            for (size_t i = 0; i < count; ++i) U8(static_cast<uint8_t>(cls.members[i].type.binaryType));
            for (size_t i = 0; i < count; ++i) {
                const MemberType& mt = cls.members[i].type;
                if (mt.binaryType == BinaryType::Primitive) {
                    U8(static_cast<uint8_t>(mt.primitive));
                } else {
                    String(schema_.Expand(typeNames[i]));
                    if (mt.binaryType == BinaryType::Class) I32(libraryId_);
                }
            }
            if (!cls.system) I32(libraryId_);
            // Stored before the members are written, so an inline value of the same class can
            // already refer to it. The first layout stays; other layouts are written out in full
            // each time.
            if (known == metadata_.end()) metadata_.emplace(&cls, Metadata{id, typeNames});
        }
        for (size_t i = 0; i < count; ++i) {
            const MemberType& mt = cls.members[i].type;
            if (mt.binaryType == BinaryType::Primitive) {
                Raw(o.values[i].bits, PrimitiveSize(mt.primitive));
            } else {
                WriteValue(o.values[i], depth);
            }
        }
    }

    const Graph& graph_;
    const Schema& schema_;
    std::vector<uint8_t> out_;
    std::unordered_map<int32_t, int32_t> ids_;
    std::deque<const Object*> queue_;
    std::unordered_map<const ClassSchema*, Metadata> metadata_;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
};

}  // namespace

std::vector<uint8_t> Write(const Graph& graph, const Schema& schema) { return Writer(graph, schema).Run(); }

}  // namespace nrbf
