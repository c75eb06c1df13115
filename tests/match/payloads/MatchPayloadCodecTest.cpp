/*
 * Checks the payload codec against another implementation of the same binary format, and against
 * streams that are well formed but wrong for the game. Payloads are written as short texts; Encode
 * turns a text into typed values and bytes, Decode turns bytes back into text, and the peer
 * process does the same on its side. Comparing texts and bytes in both directions shows where the
 * two differ. The last tests build object graphs by hand, because the typed encoder cannot produce
 * such streams.
 */
#include "match/payloads/MatchPayloadCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "match/payloads/MatchPayloadSchema.h"
#include "platform/nrbf/Collections.h"
#include "platform/nrbf/NrbfError.h"
#include "platform/nrbf/Writer.h"
#include "tests/support/NrbfPeer.h"

namespace {

// The peer's text form of a payload (see tools/nrbf-peer/NrbfPeer.cs): a shape line, then one
// line per entry; floats as their bits in hex.
float FromBits(const std::string& hex) {
    // Floats travel as bit patterns because a decimal form could round, and would lose the sign of
    // zero and the payload of a NaN. Comparing text then compares every bit.
    uint32_t bits = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

std::string Bits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Eight lower-case digits, zero-padded. The result is compared with the case texts as a
    // string, so case and width matter: 0.0f has to give 00000000.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", bits);
    return buf;
}

// Splits into lines and words, dropping blank lines, so the newline at the end of a text adds no
// empty entry. "inventory 6\n" becomes one line of two words.
std::vector<std::vector<std::string>> Lines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        while (words >> word) w.push_back(word);
        if (!w.empty()) lines.push_back(w);
    }
    return lines;
}

// Goes through int, as reading straight into a uint8_t would take a single character. The text
// must stay within 0..255, since larger numbers wrap.
uint8_t U8(const std::string& s) { return static_cast<uint8_t>(std::stoi(s)); }

// Builds the typed value the text describes and encodes it with our writer.
std::vector<uint8_t> Encode(const std::string& text) {
    auto lines = Lines(text);
    const std::string& shape = lines[0][0];
    if (shape == "frame") {
        LocalPlayerInputFrame f;
        f.frameNumber = static_cast<uint32_t>(std::stoul(lines[1][1]));
        f.isMoving = lines[1][2] == "1";
        f.horizontal = FromBits(lines[1][3]);
        f.vertical = FromBits(lines[1][4]);
        // Set on purpose: the flag is local state and must not reach the bytes. If it did, they
        // would differ from the peer's, or Decode would print a dirty line.
        f.isDirty = true;
        return MatchPayloadCodec::EncodeInputFrame(f);
    }
    if (shape == "inventory") {
        LocalPlayerFishingInventory inv;
        // The limit stands on the shape line and not in an entry, so an inventory without items
        // still carries it.
        inv.fishLimit = std::stoi(lines[0][1]);
        for (size_t i = 1; i < lines.size(); ++i) {
            inv.items.push_back({U8(lines[i][1]), std::stoi(lines[i][2]), FromBits(lines[i][3])});
        }
        return MatchPayloadCodec::EncodeFishingInventory(inv);
    }
    if (shape == "equipped") {
        FishingEquippedMap m;
        for (size_t i = 1; i < lines.size(); ++i) m[static_cast<DataFishingType>(U8(lines[i][1]))] = U8(lines[i][2]);
        return MatchPayloadCodec::EncodeFishingEquipped(m);
    }
    if (shape == "collection") {
        FishingCollectionMap m;
        for (size_t i = 1; i < lines.size(); ++i) {
            m[U8(lines[i][1])] = {U8(lines[i][2]), std::stoi(lines[i][3]), FromBits(lines[i][4])};
        }
        return MatchPayloadCodec::EncodeFishingCollection(m);
    }
    // Any other shape word ends up here, so a misspelt one is encoded as a leaderboard and shows
    // only in the comparison.
    std::vector<FishingLeaderboardPlayer> players;
    for (size_t i = 1; i < lines.size(); ++i) players.push_back({U8(lines[i][1]), std::stoi(lines[i][2])});
    return MatchPayloadCodec::EncodeLeaderboard(players);
}

// Decodes bytes with our reader as the shape and prints the values in the peer's text form.
std::string Decode(const std::string& shape, const std::vector<uint8_t>& bytes) {
    std::ostringstream out;
    if (shape == "frame") {
        LocalPlayerInputFrame f = MatchPayloadCodec::DecodeInputFrame(bytes);
        out << "frame\nF " << f.frameNumber << ' ' << (f.isMoving ? 1 : 0) << ' ' << Bits(f.horizontal) << ' '
            << Bits(f.vertical) << '\n';
        // Adds a line that no case text has, so a frame that decodes as dirty fails the text
        // comparison.
        if (f.IsDirty()) out << "dirty\n";
    } else if (shape == "inventory") {
        LocalPlayerFishingInventory inv = MatchPayloadCodec::DecodeFishingInventory(bytes);
        out << "inventory " << inv.fishLimit << '\n';
        for (const auto& i : inv.items)
            out << "I " << int(i.itemId) << ' ' << i.quantity << ' ' << Bits(i.weight) << '\n';
    } else if (shape == "equipped") {
        out << "equipped\n";
        // Entries come out in the map's own order. A case matches only if its lines are in that
        // order too, which is why the keys in the cases ascend. The int casts keep bytes from
        // being printed as characters.
        for (const auto& [k, v] : MatchPayloadCodec::DecodeFishingEquipped(bytes))
            out << "E " << int(k) << ' ' << int(v) << '\n';
    } else if (shape == "collection") {
        out << "collection\n";
        for (const auto& [k, v] : MatchPayloadCodec::DecodeFishingCollection(bytes)) {
            out << "C " << int(k) << ' ' << int(v.fishId) << ' ' << v.quantity << ' ' << Bits(v.highestWeight) << '\n';
        }
    } else {
        out << "leaderboard\n";
        for (const auto& p : MatchPayloadCodec::DecodeLeaderboard(bytes))
            out << "P " << int(p.playerId) << ' ' << p.fishCaught << '\n';
    }
    return out.str();
}

// Builds long texts from a head line and one line per index; with a count of 0 only the head
// remains.
std::string Generate(const std::string& head, int count, const std::function<std::string(int)>& line) {
    std::string text = head + "\n";
    for (int i = 0; i < count; ++i) text += line(i) + "\n";
    return text;
}

// The text is both the input and the expected output, so it has to be in exactly the form that
// Bits and Decode print.
struct PeerCase {
    const char* name;
    std::string values;
};

// The sizes aim at the list's backing array, which grows by doubling from 4. Five items sit in 8
// slots with 3 nulls behind them, 300 items in 512 slots with 212 nulls. The frame extremes use
// the largest frame number, minus zero and a NaN.
std::vector<PeerCase> PeerCases() {
    return {
        {"frame", "frame\nF 7 1 3f000000 bf800000\n"},
        {"frame extremes", "frame\nF 4294967295 0 80000000 7fc00000\n"},
        {"inventory empty", "inventory 6\n"},
        {"inventory two", "inventory 10\nI 1 2 3fc00000\nI 37 1 00000000\n"},
        {"inventory five (padded array)",
         Generate("inventory -1", 5,
                  [](int i) { return "I " + std::to_string(200 + i) + " " + std::to_string(9999 - i) + " 40600000"; })},
        {"inventory 300 (long null run)", Generate("inventory 2147483647", 300,
                                                   [](int i) {
                                                       // Item ids wrap at 256 to stay within a byte, so
                                                       // item 256 has id 0 again. Quantities run negative
                                                       // and weights grow by a quarter, which covers signs
                                                       // and fractions.
                                                       return "I " + std::to_string(i % 256) + " " +
                                                              std::to_string(-i) + " " + Bits(i * 0.25f);
                                                   })},
        {"equipped empty", "equipped\n"},
        {"equipped all kinds", "equipped\nE 0 9\nE 1 1\nE 2 37\nE 3 255\n"},
        {"collection empty", "collection\n"},
        {"collection one", "collection\nC 4 4 2 40700000\n"},
        {"collection forty", Generate("collection", 40,
                                      [](int i) {
                                          // Key and fish id rise by 3 to at most 39 x 3 = 117, so
                                          // they fit a byte and stay unique.
                                          return "C " + std::to_string(i * 3) + " " + std::to_string(i * 3) + " " +
                                                 std::to_string(i) + " " + Bits(i * 1.5f);
                                      })},
        {"leaderboard empty", "leaderboard\n"},
        {"leaderboard twelve",
         Generate("leaderboard", 12,
                  [](int i) { return "P " + std::to_string(i + 1) + " " + std::to_string(100 - i * 7); })},
    };
}

// The runtime's own formatter on Mono; without mono and mcs these tests fail, they never skip.
class PayloadPeerTest : public ::testing::Test {
protected:
    // One peer serves the whole suite. A failed start is caught and its text kept, so that each
    // test can report the cause itself.
    static void SetUpTestSuite() {
        try {
            peer_ = std::make_unique<testsupport::NrbfPeer>();
        } catch (const std::exception& e) {
            setupError_ = e.what();
        }
    }
    static void TearDownTestSuite() { peer_.reset(); }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test reaches a null
        // peer.
        if (!peer_) FAIL() << setupError_;
    }
    // Static because gtest makes a new fixture object for each test, while the peer has to live
    // from the first test to the last.
    static std::unique_ptr<testsupport::NrbfPeer> peer_;
    static std::string setupError_;
};
std::unique_ptr<testsupport::NrbfPeer> PayloadPeerTest::peer_;
std::string PayloadPeerTest::setupError_;

// Three separate checks: the peer understands our bytes, we understand its bytes, and both are
// identical. The last is stricter, since two readers could each accept a layout that the other
// side never writes.
TEST_F(PayloadPeerTest, RoundTripsEveryShapeBothWays) {
    for (const PeerCase& c : PeerCases()) {
        SCOPED_TRACE(c.name);
        std::string shape = Lines(c.values)[0][0];
        std::vector<uint8_t> ours = Encode(c.values);
        EXPECT_EQ(peer_->Read(ours), c.values) << "the runtime reads our bytes differently";
        std::vector<uint8_t> theirs = peer_->Write(c.values);
        EXPECT_EQ(Decode(shape, theirs), c.values) << "we read the runtime's bytes differently";
        EXPECT_EQ(ours, theirs) << "our layout differs from the runtime's";
    }
}

// The peer can write an inventory whose list reference is null, a form that Encode does not
// produce. It has to read as no items, with the limit of 4 intact.
TEST_F(PayloadPeerTest, NullInventoryListReadsAsEmpty) {
    std::vector<uint8_t> theirs = peer_->Write("inventory-null 4\n");
    EXPECT_EQ(Decode("inventory", theirs), "inventory 4\n");
}

// The flag is about changes made on this side, so a frame fresh from the wire starts without it,
// even if the sender's copy had it set.
TEST(MatchPayloadCodecTest, ReadFrameIsNeverDirtyAndSettersMarkChanges) {
    LocalPlayerInputFrame sent;
    sent.IsDirty(true);
    EXPECT_FALSE(MatchPayloadCodec::DecodeInputFrame(MatchPayloadCodec::EncodeInputFrame(sent)).IsDirty());

    // A new frame already holds false and zeros, so setting those again is no change. Only a
    // setter that alters a value raises the flag, and later calls with equal values do not lower
    // it; that takes IsDirty(false).
    LocalPlayerInputFrame f;
    f.IsMoving(false);
    f.Horizontal(0.0f);
    f.Vertical(0.0f);
    EXPECT_FALSE(f.IsDirty()) << "unchanged values";
    f.Vertical(1.0f);
    EXPECT_TRUE(f.IsDirty());
    f.Horizontal(0.0f);
    EXPECT_TRUE(f.IsDirty()) << "a set flag stays set";
    f.IsDirty(false);
    EXPECT_FALSE(f.IsDirty());
}

// Streams that parse as binary formatter streams but break what the typed payload needs.
TEST(MatchPayloadCodecTest, RefusesStreamsThatBreakThePayloadsInvariants) {
    const MatchPayloadSchema& s = MatchPayloadSchema::Get();
    using nrbf::Value;
    auto item = [&](nrbf::Graph& g) {
        return Value::Ref(g.Add(*s.inventoryItem, {Value::Byte(1), Value::Int32(1), Value::Single(0)}));
    };
    // Takes the stated size apart from the slots, so that the two can disagree. The array and list
    // are added first because each parent refers to its child by id; the 6 is the fish limit.
    auto inventoryWith = [&](nrbf::Graph& g, std::vector<Value> slots, int32_t size) {
        int32_t array = g.AddArray(*s.inventoryItem, std::move(slots));
        int32_t list = g.Add(*s.inventoryItems.list, {Value::Ref(array), Value::Int32(size), Value::Int32(0)});
        return g.Add(*s.inventory, {Value::Ref(list), Value::Int32(6)});
    };
    // Build returns the id of the root object, decode is the reader that has to refuse it, and
    // message is a part of the expected error text.
    struct Case {
        const char* name;
        std::function<int32_t(nrbf::Graph&)> build;
        std::function<void(const std::vector<uint8_t>&)> decode;
        const char* message;
    };
    auto inventory = [](const std::vector<uint8_t>& b) { MatchPayloadCodec::DecodeFishingInventory(b); };
    std::vector<Case> cases = {
        {"size past the array",
         [&](nrbf::Graph& g) {
             return inventoryWith(g, {item(g), item(g)}, 3);
         },
         inventory, "list size 3 is outside its array of 2"},
        {"negative size", [&](nrbf::Graph& g) { return inventoryWith(g, {item(g)}, -1); }, inventory, "list size -1"},
        {"null item inside the size",
         [&](nrbf::Graph& g) {
             // Nulls are normal padding behind the stated size, but the size of 2 makes this one
             // count as an item. That position decides between accepting and refusing it.
             return inventoryWith(g, {item(g), Value::Null()}, 2);
         },
         inventory, "null inventory item"},
        {"root of another class", [&](nrbf::Graph& g) { return nrbf::AddList(g, s.leaderboard, {}); }, inventory,
         "payload root is a System.Collections.Generic.List`1[[FishingLeaderboardPlayer, GameClient]]"},
        {"duplicate equipped key",
         [&](nrbf::Graph& g) {
             // Each call adds a new key object, so the two keys are different objects with the
             // same value 1. The decoder has to compare values, as the object ids differ.
             auto key = [&] { return Value::Ref(g.Add(*s.fishingType, {Value::Byte(1)})); };
             return nrbf::AddDictionary(g, s.equipped, {{key(), Value::Byte(1)}, {key(), Value::Byte(2)}});
         },
         [](const std::vector<uint8_t>& b) { MatchPayloadCodec::DecodeFishingEquipped(b); }, "duplicate key"},
        {"null equipped key",
         [&](nrbf::Graph& g) {
             return nrbf::AddDictionary(g, s.equipped, {{Value::Null(), Value::Byte(1)}});
         },
         [](const std::vector<uint8_t>& b) { MatchPayloadCodec::DecodeFishingEquipped(b); }, "null dictionary key"},
        {"null collection item",
         [&](nrbf::Graph& g) {
             return nrbf::AddDictionary(g, s.collection, {{Value::Byte(3), Value::Null()}});
         },
         [](const std::vector<uint8_t>& b) { MatchPayloadCodec::DecodeFishingCollection(b); }, "null collection item"},
        {"leaderboard root of another class",
         [&](nrbf::Graph& g) {
             // A complete, valid input frame, so only the check of the root's class can refuse it.
             return g.Add(*s.inputFrame, {Value::UInt32(1), Value::Boolean(true), Value::Single(0), Value::Single(0)});
         },
         [](const std::vector<uint8_t>& b) { MatchPayloadCodec::DecodeLeaderboard(b); },
         "payload root is a LocalPlayerInputFrame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nrbf::Graph graph;
        // The graph is written by the general writer with the real schema, so the bytes parse and
        // the refusal has to come from the typed decoder.
        graph.SetRoot(c.build(graph));
        std::vector<uint8_t> bytes = nrbf::Write(graph, s.schema);
        try {
            c.decode(bytes);
            // Reached only if decode returned normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const nrbf::Error& e) {
            // Looks for a part of the text, so the error may say more around it, but it has to
            // name the right cause and not just any refusal.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
