/*
 * Tests the reader and writer of the .NET remoting binary format against a small fixed schema.
 * Streams are assembled by hand, record by record, so a case can be valid in an unusual way or
 * broken at one chosen spot. Accepted streams are read into a graph and checked by following
 * references from its root; refused ones must throw an error whose text names the flaw. The last
 * test goes the other way, building a graph, writing it and reading it back. The schema is built
 * once and shared, since the tests only read it.
 */
#include "platform/nrbf/Reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/Writer.h"

namespace {

using nrbf::MemberType;
using nrbf::PrimitiveType;
using nrbf::Value;

const char* kLib = "TestGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// The 1 after the backtick is the number of type arguments, and the argument is given with its
// full library name inside double brackets.
const char* kList =
    "System.Collections.Generic.List`1[[Item, TestGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null]]";

nrbf::ClassSchema Class(std::string name, std::vector<nrbf::MemberSchema> members, bool valueType = false) {
    nrbf::ClassSchema c;
    c.name = std::move(name);
    c.members = std::move(members);
    // Counted from c.members because the parameter has already been moved from. Every member is
    // therefore required.
    c.requiredMembers = c.members.size();
    c.valueType = valueType;
    return c;
}

// Item {id Byte, count Int32, weight Single, flag Boolean}, List<Item>, Holder {items, limit},
// Node {value, next Node}, the value type Box {value, inner Box}, Dictionary<Kind, Byte>.
struct TestSchema {
    nrbf::Schema schema{{"TestGame", kLib}};
    // These pointers come from the references AddClass returns, so they hold only as long as the
    // schema stays where it is and later additions do not move earlier classes.
    const nrbf::ClassSchema* item;
    nrbf::ListSchema list;
    const nrbf::ClassSchema* holder;
    const nrbf::ClassSchema* node;
    const nrbf::ClassSchema* box;
    nrbf::DictionarySchema dictionary;

    // The order matters: the list needs Item, and Holder needs the name of the list. Node and Box
    // refer to themselves by name, so they can be described before they exist.
    TestSchema() {
        item = &schema.AddClass(Class("Item", {{"id", MemberType::Primitive(PrimitiveType::Byte)},
                                               {"count", MemberType::Primitive(PrimitiveType::Int32)},
                                               {"weight", MemberType::Primitive(PrimitiveType::Single)},
                                               {"flag", MemberType::Primitive(PrimitiveType::Boolean)}}));
        list = schema.AddList(*item);
        holder = &schema.AddClass(Class("Holder", {{"items", MemberType::SystemClass({list.list->name})},
                                                   {"limit", MemberType::Primitive(PrimitiveType::Int32)}}));
        node = &schema.AddClass(Class(
            "Node", {{"value", MemberType::Primitive(PrimitiveType::Int32)}, {"next", MemberType::Class("Node")}}));
        // Marked as a value type, so an inner Box may stand inline in its parent's record instead
        // of behind a reference.
        box = &schema.AddClass(
            Class("Box", {{"value", MemberType::Primitive(PrimitiveType::Int32)}, {"inner", MemberType::Class("Box")}},
                  true));
        const nrbf::ClassSchema& kind = schema.AddEnum("Kind", PrimitiveType::Byte);
        // The key is described by its enum class and the value by a primitive type; the unused
        // half of each pair is None or null.
        dictionary = schema.AddDictionary({PrimitiveType::None, &kind}, {PrimitiveType::Byte, nullptr});
    }
};

const TestSchema& Schema() {
    // Built on the first call and handed out by reference, which keeps the pointers inside it
    // valid for the whole run.
    static const TestSchema s;
    return s;
}

// Hand-made streams, record by record.
struct Bytes {
    std::vector<uint8_t> b;

    // Each writer returns the object itself, so a whole stream reads as one chain in byte order.
    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) {
        // Low byte first, shifted as unsigned so that negative values work too: -1 gives FF FF FF
        // FF.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length goes ahead of the text in groups of seven bits, lowest first, with the high bit
    // set while more follow. A length of 300 becomes AC 02; an empty string is a single 0.
    Bytes& str(std::string_view s) {
        for (size_t n = s.size();; n >>= 7) {
            if (n < 0x80) {
                u8(static_cast<uint8_t>(n));
                break;
            }
            u8(static_cast<uint8_t>(n | 0x80));
        }
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, then the root object's id, a header id of -1, and the major and minor
    // version. The root id decides which object the graph starts from.
    Bytes& header(int32_t root = 1, int32_t major = 1) { return u8(0).i32(root).i32(-1).i32(major).i32(0); }
    // Class records that follow name their library by this id, so the defaults here and in the
    // other helpers must agree on 2.
    Bytes& lib(int32_t id = 2, const char* name = kLib) { return u8(12).i32(id).str(name); }
    Bytes& end() { return u8(11); }
    Bytes& ref(int32_t id) { return u8(9).i32(id); }
    // Values in the order of Item's members; 0x3f800000 is 1.0f for weight. The flag is a raw byte
    // so that a test can write a Boolean that is neither 0 nor 1.
    Bytes& itemValues(uint8_t id, int32_t count = 1, uint8_t flag = 0) {
        return u8(id).i32(count).i32(0x3f800000).u8(flag);
    }
    // A class record with its full layout: names, then four binary type bytes (0, primitive), then
    // the primitive types Byte, Int32, Single and Boolean, then the library id and the values. The
    // type bytes all come before the details that belong to them.
    Bytes& item(int32_t id, uint8_t value, int32_t lib = 2, const char* name = "Item") {
        u8(5).i32(id).str(name).i32(4).str("id").str("count").str("weight").str("flag");
        return u8(0).u8(0).u8(0).u8(0).u8(2).u8(8).u8(11).u8(1).i32(lib).itemValues(value);
    }
    // Record type 1 repeats no layout: metadata is the id of an earlier object of the same class,
    // and only the values follow.
    Bytes& itemAgain(int32_t id, int32_t metadata, uint8_t value, uint8_t flag = 0) {
        return u8(1).i32(id).i32(metadata).itemValues(value, 1, flag);
    }
    // The list member is a system class, so its type detail is a name without a library id; the
    // limit is a plain Int32. The limit is always 6, which the accepting test checks.
    Bytes& holder(int32_t id, int32_t listRef) {
        u8(5).i32(id).str("Holder").i32(2).str("items").str("limit").u8(3).u8(0).str(kList).u8(8).i32(2);
        return ref(listRef).i32(6);
    }
    // A system class record carries no library id of its own, but its Item[] member does. The size
    // argument is written twice, for _size and for _version; the length of the array behind it is
    // set separately.
    Bytes& list(int32_t id, int32_t arrayRef, int32_t size, int32_t lib = 2) {
        u8(4).i32(id).str(kList).i32(3).str("_items").str("_size").str("_version");
        u8(4).u8(0).u8(0).str("Item[]").i32(lib).u8(8).u8(8);
        return ref(arrayRef).i32(size).i32(size);
    }
    // Only the head of a one-dimensional array. The caller must append records that fill exactly
    // length slots, as references, single nulls or runs of nulls.
    Bytes& array(int32_t id, int32_t length, int32_t lib = 2) {
        return u8(7).i32(id).u8(0).i32(1).i32(length).u8(4).str("Item").i32(lib);
    }
    // Stops after value, so the caller has to append the next member: a reference or a null
    // record.
    Bytes& nodeHead(int32_t id, int32_t value) {
        return u8(5)
            .i32(id)
            .str("Node")
            .i32(2)
            .str("value")
            .str("next")
            .u8(0)
            .u8(4)
            .u8(8)
            .str("Node")
            .i32(2)
            .i32(2)
            .i32(value);
    }
    // Like nodeHead, leaves the last member open; the caller appends an inline Box or a null.
    Bytes& boxHead(int32_t id) {
        return u8(5).i32(id).str("Box").i32(2).str("value").str("inner").u8(0).u8(4).u8(8).str("Box").i32(2).i32(2).i32(
            0);
    }
    // A holder of a list of n items, as the runtime lays it out (capacity 4).
    static Bytes Inventory() {
        Bytes s;
        // The four slots are filled by two references and a null run of 2. Both references point
        // forward, to items written after the array.
        s.header().lib().holder(1, 3).list(3, 4, 2).array(4, 4).ref(5).ref(6).u8(13).u8(2);
        // Item 6 borrows its layout from item 5, so 5 must come first.
        return s.item(5, 1).itemAgain(6, 5, 2).end();
    }
};

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(NrbfReaderTest, AcceptsTheLayoutsTheRuntimeWritesAndReads) {
    const TestSchema& s = Schema();
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<uint8_t> ids;  // item ids the list yields
    };
    // In the second case the eight slots are three references, one null and a run of 4; the
    // library record between them takes no slot, and item 5 appears twice. In the third, 2
    // references and 298 nulls make 300, a run too long for the one-byte count of record 13, hence
    // record 14. Its size of 1 hides the second item.
    std::vector<Case> cases = {
        {"as the runtime writes it", Bytes::Inventory(), {1, 2}},
        // Records in any order: the list's array after its items, library records between elements.
        {"forward references, library between elements",
         Bytes()
             .header()
             .lib()
             .holder(1, 3)
             .list(3, 9, 3)
             .item(5, 7)
             .itemAgain(6, 5, 8)
             .array(9, 8)
             .ref(5)
             .lib(10)
             .ref(6)
             .ref(5)
             .u8(10)
             .u8(14)
             .i32(4)
             .end(),
         {7, 8, 7}},
        {"padding longer than the items, size below the items",
         Bytes()
             .header()
             .lib()
             .holder(1, 3)
             .list(3, 4, 1)
             .array(4, 300)
             .ref(5)
             .ref(6)
             .u8(14)
             .i32(298)
             .item(5, 4)
             .itemAgain(6, 5, 9)
             .end(),
         {4}},
        {"empty list, junk after the end",
         Bytes().header().lib().holder(1, 3).list(3, 4, 0).array(4, 0).end().u8(99),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nrbf::Graph g = nrbf::Read(c.bytes.b, s.schema);
        const nrbf::Object* list = g.Target(*g.Root().Member("items"));
        // Stops the test here on failure, because the next lines dereference the list.
        ASSERT_NE(list, nullptr);
        std::vector<uint8_t> ids;
        // Each element is a reference that the graph must resolve. Slots past the list's size must
        // not show up, or following a null one would fail.
        for (const Value& v : nrbf::ListElements(g, *list)) ids.push_back(g.Target(v)->Member("id")->AsByte());
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(g.Root().Member("limit")->AsInt32(), 6);
    }
}

TEST(NrbfReaderTest, AcceptsEveryComparerAndTheDictionaryWithoutPairs) {
    const TestSchema& s = Schema();
    const std::string dictionary =
        "System.Collections.Generic.Dictionary`2[[Kind, TestGame, Version=1.0.0.0, Culture=neutral, "
        "PublicKeyToken=null],[System.Byte, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    for (const char* comparer : {"ObjectEqualityComparer`1", "EnumEqualityComparer`1", "GenericEqualityComparer`1"}) {
        SCOPED_TRACE(comparer);
        std::string name =
            std::string("System.Collections.Generic.") + comparer + "[[Kind, TestGame, Version=2.0.0.0]]";
        Bytes b;
        b.header().u8(4).i32(1).str(dictionary).i32(3).str("Version").str("Comparer").str("HashSize");
        // Three members, with no fourth for the pairs. Type bytes 0, 3, 0 are followed by their
        // details, then by the values: version 0, a reference to the comparer and size 0.
        b.u8(0).u8(3).u8(0).u8(8).str(name).u8(8).i32(0).ref(2).i32(0);
        // The comparer is an object without members, written after the dictionary that refers to
        // it.
        b.u8(4).i32(2).str(name).i32(0).end();
        nrbf::Graph g = nrbf::Read(b.b, s.schema);
        // With no pairs member recorded, the result has to be an empty list rather than an error.
        EXPECT_TRUE(nrbf::DictionaryPairs(g, g.Root()).empty());
    }
}

TEST(NrbfReaderTest, RefusesHostileAndBrokenStreams) {
    const TestSchema& s = Schema();
    std::vector<uint8_t> good = Bytes::Inventory().b;
    // The header takes 17 bytes and the library record 69, so byte 200 falls in the holder record,
    // in the middle of the list's type name.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 200);
    // The message end is a single byte, so dropping the last one removes exactly that record.
    std::vector<uint8_t> noEnd(good.begin(), good.end() - 1);
    const std::string bigList = std::string(kList);
    // Each Box sits inside the one before it and reuses the layout of id 1. Inline values get
    // negative ids: a depth of 3 uses -10, -11 and -12. One null closes the innermost.
    auto boxes = [](int depth) {
        Bytes b;
        b.header().lib().boxHead(1);
        for (int i = 0; i < depth; ++i) b.u8(1).i32(-10 - i).i32(1).i32(i);
        b.u8(10);
        return b.end();
    };
    // Unlike the boxes, these nodes are all separate top-level records, so the depth comes only
    // from following references: 10 to 20 to 30, with a null in the last.
    auto nodes = [](int count) {
        Bytes b;
        b.header(10).lib();
        for (int i = 1; i <= count; ++i) {
            b.nodeHead(i * 10, i);
            if (i < count)
                b.ref((i + 1) * 10);
            else
                b.u8(10);
        }
        return b.end();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Only a part of the error text, enough to tell which check refused the stream.
        const char* message;
    };
    // Many streams end right after their flaw, so the expected message also shows that the reader
    // stopped there. A member count of 0x7fffffff must be refused before any names are read, and
    // an array length of that size before any elements. A string length of 0x7f announces 127
    // bytes where one is left, and one running to a sixth byte exceeds what 32 bits need.
    std::vector<Case> cases = {
        {"empty input", {}, "missing stream header"},
        {"no header", Bytes().lib().end().b, "missing stream header"},
        {"format version 2", Bytes().header(1, 2).end().b, "unsupported format version 2.0"},
        {"no message end", noEnd, "ends before its message end"},
        {"cut inside a record", cut, "ends inside a record"},
        {"second header", Cat({Bytes().header().b, Bytes().header().b}), "stream header at the top level"},
        {"method call", Bytes().header().u8(21).i32(0).end().b, "remoting method call"},
        {"method return", Bytes().header().u8(22).i32(0).end().b, "remoting method call"},
        {"class without member types", Bytes().header().lib().u8(3).i32(1).str("Item").i32(0).i32(2).end().b,
         "without member types"},
        {"string object", Bytes().header().u8(6).i32(1).str("calc.exe").end().b, "record type 6 not accepted"},
        {"unknown record type", Bytes().header().u8(0x30).end().b, "unknown record type 48"},
        {"unknown library", Bytes().header().lib(2, "Evil, Version=1.0.0.0").end().b, "unknown library \"Evil"},
        {"core library record", Bytes().header().lib(2, "mscorlib, Version=4.0.0.0").end().b, "unknown library"},
        {"unknown system class", Bytes().header().u8(4).i32(1).str("System.Diagnostics.Process").i32(0).end().b,
         "class \"System.Diagnostics.Process\" is not accepted"},
        {"unknown game class", Bytes().header().lib().item(1, 1, 2, "Gadget").end().b,
         "class \"Gadget\" is not accepted"},
        {"generic argument from an unknown library",
         Bytes().header().u8(4).i32(1).str("System.Collections.Generic.List`1[[Item, Evil]]").i32(0).end().b,
         "unknown library \"Evil\""},
        {"malformed generic name",
         Bytes().header().u8(4).i32(1).str("System.Collections.Generic.List`2[[Item, TestGame]]").i32(0).end().b,
         "generic arity"},
        {"game class as a system class", Bytes().header().u8(4).i32(1).str("Item").i32(0).end().b,
         "recorded in the wrong library"},
        {"renamed member", Bytes().header().lib().u8(5).i32(1).str("Node").i32(2).str("value").str("prev").end().b,
         "member 1 of Node is \"prev\""},
        {"member count over the class", Bytes().header().lib().u8(5).i32(1).str("Node").i32(0x7fffffff).end().b,
         "recorded with 2147483647 members"},
        {"member of another primitive type",
         Bytes().header().lib().u8(5).i32(1).str("Node").i32(2).str("value").str("next").u8(0).u8(4).u8(9).end().b,
         "has primitive type 9"},
        {"member as an object type",
         Bytes().header().lib().u8(5).i32(1).str("Node").i32(2).str("value").str("next").u8(0).u8(2).end().b,
         "member next of Node has binary type 2"},
        {"member type of another class",
         Bytes()
             .header()
             .lib()
             .u8(5)
             .i32(1)
             .str("Node")
             .i32(2)
             .str("value")
             .str("next")
             .u8(0)
             .u8(4)
             .u8(8)
             .str("Item")
             .i32(2)
             .end()
             .b,
         "member next of Node has type \"Item\""},
        {"undeclared library", Bytes().header().item(1, 1, 7).end().b, "undeclared library id 7"},
        {"invalid boolean", Bytes().header().lib().item(1, 1).itemAgain(2, 1, 1, 2).end().b, "invalid Boolean"},
        {"duplicate object id", Bytes().header().lib().item(1, 1).item(1, 2).end().b, "duplicate object id 1"},
        {"duplicate library id", Bytes().header().lib().lib().end().b, "duplicate library id 2"},
        {"object id zero", Bytes().header(0).lib().item(0, 1).end().b, "object id 0"},
        {"unknown metadata id", Bytes().header().lib().itemAgain(1, 5, 1).end().b, "unknown metadata id 5"},
        {"unresolved reference", Bytes().header().lib().holder(1, 3).end().b, "unresolved reference to object id 3"},
        {"non-positive reference", Bytes().header().lib().holder(1, -3).end().b, "non-positive object id -3"},
        {"reference to the wrong class", Bytes().header().lib().holder(1, 5).item(5, 1).end().b,
         "member items of Holder refers to a Item"},
        {"array element of the wrong class",
         Bytes().header().lib().holder(1, 3).list(3, 4, 1).array(4, 1).ref(1).end().b,
         "element of Item[] refers to a Holder"},
        {"root missing", Bytes().header(5).lib().item(1, 1).end().b, "root object id 5 is missing"},
        {"self reference", Cat({Bytes().header(10).lib().nodeHead(10, 1).ref(10).end().b}), "cyclic reference"},
        {"cycle of two", Bytes().header(10).lib().nodeHead(10, 1).ref(20).u8(1).i32(20).i32(10).i32(2).ref(10).end().b,
         "cyclic reference"},
        {"references nested too deep", nodes(10).b, "nested deeper than 8"},
        {"inline values nested too deep", boxes(40).b, "nested deeper than 8"},
        {"array longer than the limit", Bytes().header().lib().array(1, 0x7fffffff).end().b, "over the limit"},
        {"negative array length", Bytes().header().lib().array(1, -1).end().b, "negative array length"},
        {"null run past the array", Bytes().header().lib().array(1, 2).u8(13).u8(5).end().b, "null run of 5"},
        {"empty null run", Bytes().header().lib().array(1, 2).u8(13).u8(0).end().b, "null run of 0"},
        {"two-dimensional array", Bytes().header().lib().u8(7).i32(1).u8(2).i32(2).end().b,
         "only single-dimension arrays"},
        {"primitive array", Bytes().header().u8(7).i32(1).u8(0).i32(1).i32(3).u8(0).u8(2).end().b,
         "arrays of binary type 0"},
        {"string longer than the stream", Bytes().header().u8(12).i32(2).u8(0x7f).end().b, "ends inside a record"},
        {"string length of six bytes",
         Bytes().header().u8(12).i32(2).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x01).end().b,
         "string length over"},
        {"null member run", Bytes().header(10).lib().nodeHead(10, 1).u8(13).u8(1).end().b,
         "record type 13 not accepted as a member value"},
        {"reference at the top level", Bytes().header().ref(1).end().b, "record type 9 not accepted at the top level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            nrbf::Read(c.bytes, s.schema);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const nrbf::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(NrbfReaderTest, WriterOutputReadsBackAsTheSameGraph) {
    const TestSchema& s = Schema();
    nrbf::Graph g;
    std::vector<Value> items;
    for (uint8_t i = 0; i < 5; ++i) {
        // Add returns the new object's id, which the list then holds as a reference. The items
        // must therefore be added before the list, and the list before the holder.
        items.push_back(Value::Ref(
            g.Add(*s.item, {Value::Byte(i), Value::Int32(-i), Value::Single(i * 0.5f), Value::Boolean(i % 2)})));
    }
    items.push_back(Value::Null());
    items.push_back(items[0]);  // shared, not copied
    int32_t list = nrbf::AddList(g, s.list, items);
    g.SetRoot(g.Add(*s.holder, {Value::Ref(list), Value::Int32(6)}));

    // Both directions use the same schema, so whatever the writer emits must also pass the
    // reader's checks.
    nrbf::Graph back = nrbf::Read(nrbf::Write(g, s.schema), s.schema);
    // A span owns nothing, so the graph it was taken from has to outlive it.
    std::span<const Value> read = nrbf::ListElements(back, *back.Target(*back.Root().Member("items")));
    // Five items, one null and the repeated first item. The null is a real element within the
    // list's size, not padding.
    ASSERT_EQ(read.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        const nrbf::Object* o = back.Target(read[i]);
        EXPECT_EQ(o->Member("id")->AsByte(), i);
        EXPECT_EQ(o->Member("count")->AsInt32(), -i);
        EXPECT_EQ(o->Member("weight")->AsSingle(), i * 0.5f);
        EXPECT_EQ(o->Member("flag")->AsBoolean(), i % 2 == 1);
    }
    EXPECT_TRUE(read[5].IsNull());
    // Compares addresses, not contents: both slots must lead to one object, so sharing survives
    // the round trip.
    EXPECT_EQ(back.Target(read[6]), back.Target(read[0]));

    nrbf::Graph bad;
    // Add takes the wrong kind of value without complaint, since this line stands outside the
    // expected throw; the mismatch has to surface in Write.
    bad.SetRoot(bad.Add(*s.holder, {Value::Int32(1), Value::Int32(6)}));
    EXPECT_THROW(nrbf::Write(bad, s.schema), nrbf::Error) << "a primitive where the schema has a list";
}

}  // namespace
