// The golden frames of docs/match-protocol.md, decoded and encoded with the client's call
// tables and with the stand-in server's own copy of them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "match/GamePlayerNetworkObject.h"
#include "match/GameRunnerNetworkObject.h"
#include "match/MatchSchemas.h"
#include "platform/net/Messages.h"
#include "tools/standin/match/StandinSchemas.h"

namespace {

// Parses the markdown table at run time, so editing a golden row in the document changes what
// these tests expect. The result is keyed by row number. An unreadable document yields an empty
// map, which the row count check in the call test reports.
std::map<int, std::vector<uint8_t>> ReadGoldenFrames() {
    std::ifstream f(std::string(CLIENT_SOURCE_DIR) + "/docs/match-protocol.md");
    std::map<int, std::vector<uint8_t>> out;
    std::string line;
    // Rows of the form: | 12 | `0A000000 20 ...` | meaning |
    while (std::getline(f, line)) {
        // rfind with position 0 can match only at the start of the line, so this is a starts-with
        // test.
        if (line.rfind("| ", 0) != 0) continue;
        // For "| 12 | `0A..." this finds index 4, the space after the number: substr(2, 2) gives
        // "12", and the hex begins four characters further on, at index 8.
        size_t bar = line.find(" | `");
        if (bar == std::string::npos) continue;
        std::string number = line.substr(2, bar - 2);
        // Skips rows whose first cell isn't purely digits, so stoi below is given a number.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
        size_t start = bar + 4, end = line.find('`', start);
        if (end == std::string::npos) continue;
        std::string hex;
        for (char c : line.substr(start, end - start))
            if (c != ' ') hex += c;
        std::vector<uint8_t> bytes;
        // Two digits make one byte: "0A000000 20" loses its space above and becomes 0A 00 00 00
        // 20.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        out[std::stoi(number)] = bytes;
    }
    return out;
}

// EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a parse failure
// the caller therefore still gets a view and carries on.
net::FrameView View(const std::vector<uint8_t>& frame) {
    net::FrameView v;
    std::string error;
    EXPECT_TRUE(net::ParseSingleFrame(frame.data(), frame.size(), v, error)) << error;
    return v;
}

// Encoding the handwritten message checks the encoder on its own; encoding the decoded one shows
// that decoding kept what the bytes need, including members no test compares directly. A failed
// ASSERT leaves only this helper, not the calling test.
template <typename M>
void ExpectRoundTrip(const std::vector<uint8_t>& golden, const M& expected, const M& decoded) {
    std::vector<uint8_t> encoded;
    ASSERT_TRUE(net::Encode(expected, encoded));
    EXPECT_EQ(encoded, golden);
    std::vector<uint8_t> again;
    ASSERT_TRUE(net::Encode(decoded, again));
    EXPECT_EQ(again, golden);
}

// Ties a row of the document to the identity whose schema describes the call, and to the message
// that row should hold.
struct CallCase {
    int row;
    uint32_t identity;
    net::RemoteCallMsg expected;
};

// The parameter is a whole registry, so each TEST_P below runs once per side against the same
// bytes.
class GoldenFrames : public ::testing::TestWithParam<std::shared_ptr<const net::SchemaRegistry>> {};

TEST_P(GoldenFrames, RemoteCallsDecodeAndEncodeIdentically) {
    auto frames = ReadGoldenFrames();
    // Catches rows that the parser's filters dropped, as well as rows added without updating this
    // test.
    ASSERT_EQ(frames.size(), 17u) << "the document's table of golden frames";
    // Argument types are spelled out because they must match the decoded values. The values probe
    // edges: 4294967296 is 2^32 and needs more than 32 bits, -2 needs a sign, and C3 A9 is one
    // accented letter in UTF-8, so that string has five characters but six bytes.
    const std::vector<CallCase> cases = {
        {8, 4, {2, 14, {uint8_t{1}, uint8_t{2}, uint64_t{1000}, uint64_t{4294967296ull}, uint8_t{0}}}},
        {9, 2, {3, 15, {std::string("h\xC3\xA9llo")}}},
        {10, 4, {2, 13, {false, std::vector<uint8_t>{1, 4}, std::string("task"), true, false}}},
        {11, 2, {3, 10, {int32_t{-2}, true}}},
        {12, 2, {3, 17, {2.5f}}},
        {13, 2, {3, 36, {uint8_t{0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto& golden = frames.at(c.row);
        // DecodeCall needs the schema handed to it, and no objects exist here to look one up from,
        // so the case supplies the identity. It differs from the network id: row 9 has identity 2
        // on network id 3.
        const net::ObjectSchema* schema = GetParam()->Find(c.identity);
        ASSERT_NE(schema, nullptr);
        net::RemoteCallMsg decoded;
        ASSERT_TRUE(net::DecodeCall(View(golden), *schema, decoded));
        EXPECT_EQ(decoded.networkId, c.expected.networkId);
        EXPECT_EQ(decoded.callId, c.expected.callId);
        EXPECT_EQ(decoded.args, c.expected.args);
        ExpectRoundTrip(golden, c.expected, decoded);
    }
}

TEST_P(GoldenFrames, ObjectsFieldsAndHandshakeDecodeAndEncodeIdentically) {
    auto frames = ReadGoldenFrames();
    const auto& registry = *GetParam();
    // Objects.
    net::ObjectCreateMsg map{1, 1, false, {}};
    net::ObjectCreateMsg player{2, 3, true, {uint32_t{5}, net::Vector3{1, 0, -2}, net::Quaternion{0, 0, 0, 1}}};
    for (auto [row, expected] : {std::pair{5, map}, std::pair{6, player}}) {
        net::ObjectCreateMsg decoded;
        // Unlike DecodeCall, this takes the whole registry, since the identity is itself part of
        // the decoded message.
        ASSERT_TRUE(net::DecodeCreate(View(frames.at(row)), registry, decoded)) << row;
        EXPECT_EQ(decoded.identity, expected.identity);
        EXPECT_EQ(decoded.networkId, expected.networkId);
        EXPECT_EQ(decoded.owner, expected.owner);
        EXPECT_EQ(decoded.fields, expected.fields);
        ExpectRoundTrip(frames.at(row), expected, decoded);
    }
    // One bit is set in 0b10 and one value accompanies it. The network id and mask are not
    // compared directly; the round trip covers them.
    net::FieldChangeMsg fields{2, 0b10, {int32_t{7}}}, decodedFields;
    ASSERT_TRUE(net::DecodeFieldChange(View(frames.at(14)), *registry.Find(4), decodedFields));
    EXPECT_EQ(decodedFields.fields, fields.fields);
    ExpectRoundTrip(frames.at(14), fields, decodedFields);

    // Handshake, clock and disconnect carry no table.
    std::vector<uint8_t> token;
    token = {6, 0, 0, 0, 'A', 'b', 'C', '1', '2', '3'};
    net::ChallengeMsg ch, chd;
    // The trailing underscore is needed because "and" is an operator keyword in C++.
    net::AnswerMsg an{1, token}, and_;
    net::AcceptMsg ac{7}, acd;
    net::RejectMsg rj{"full"}, rjd;
    net::ObjectDestroyMsg de{3}, ded;
    net::PingMsg pi{5000}, pid;
    net::PongMsg po{5000, 123456}, pod;
    net::DisconnectMsg di{"bye"}, did;
    // The type of the output argument selects the message to decode; no schema is involved.
    ASSERT_TRUE(net::Decode(View(frames.at(1)), chd));
    ASSERT_TRUE(net::Decode(View(frames.at(2)), and_));
    ASSERT_TRUE(net::Decode(View(frames.at(3)), acd));
    ASSERT_TRUE(net::Decode(View(frames.at(4)), rjd));
    ASSERT_TRUE(net::Decode(View(frames.at(7)), ded));
    ASSERT_TRUE(net::Decode(View(frames.at(15)), pid));
    ASSERT_TRUE(net::Decode(View(frames.at(16)), pod));
    ASSERT_TRUE(net::Decode(View(frames.at(17)), did));
    EXPECT_EQ(and_.response, token);
    EXPECT_EQ(acd.connectionId, 7u);
    EXPECT_EQ(rjd.reason, "full");
    EXPECT_EQ(pod.serverTime, 123456u);
    ExpectRoundTrip(frames.at(1), ch, chd);
    ExpectRoundTrip(frames.at(2), an, and_);
    ExpectRoundTrip(frames.at(3), ac, acd);
    ExpectRoundTrip(frames.at(4), rj, rjd);
    ExpectRoundTrip(frames.at(7), de, ded);
    ExpectRoundTrip(frames.at(15), pi, pid);
    ExpectRoundTrip(frames.at(16), po, pod);
    ExpectRoundTrip(frames.at(17), di, did);
}

// The name generator goes by position, so the client's registry must stay first or failures would
// be reported under the wrong side.
INSTANTIATE_TEST_SUITE_P(BothSides, GoldenFrames, ::testing::Values(MatchSchemas::Registry(), standin::MatchRegistry()),
                         [](const auto& info) { return info.index == 0 ? "Client" : "StandIn"; });

// The golden frames exercise just a handful of calls; this compares the full tables entry by
// entry.
TEST(MatchTables, ClientAndStandInAgreeOnEveryCallAndField) {
    auto client = MatchSchemas::Registry();
    auto standin = standin::MatchRegistry();
    // Maps identity to the id of its last call. An identity missing here is not compared at all.
    const std::map<uint32_t, size_t> lastCallId = {{1, 17}, {2, 50}, {4, 19}};
    for (auto [identity, last] : lastCallId) {
        const auto* a = client->Find(identity);
        const auto* b = standin->Find(identity);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->Name(), b->Name());
        // Equal sizes must be established before the loop indexes both lists with the same i.
        // Entries are compared by position, so a reordering on one side fails too.
        ASSERT_EQ(a->Calls().size(), b->Calls().size());
        EXPECT_EQ(a->Calls().back().id, last);
        for (size_t i = 0; i < a->Calls().size(); ++i) {
            EXPECT_EQ(a->Calls()[i].id, b->Calls()[i].id);
            EXPECT_EQ(a->Calls()[i].name, b->Calls()[i].name);
            EXPECT_EQ(a->Calls()[i].direction, b->Calls()[i].direction) << a->Calls()[i].name;
            EXPECT_EQ(a->Calls()[i].args, b->Calls()[i].args) << a->Calls()[i].name;
        }
        ASSERT_EQ(a->Fields().size(), b->Fields().size());
        for (size_t i = 0; i < a->Fields().size(); ++i) {
            EXPECT_EQ(a->Fields()[i].name, b->Fields()[i].name);
            EXPECT_EQ(a->Fields()[i].type, b->Fields()[i].type);
        }
    }
    // The runner's settings: 23 values come in, 22 go out (no requiredPlayers).
    const auto* runner = client->Find(4);
    EXPECT_EQ(runner->FindCall("OnConfigUpdated")->args.size(), 23u);
    EXPECT_EQ(runner->FindCall("UpdateConfig")->args.size(), 22u);
    // Fixed ids catch a change made to both tables alike, which the comparison above would accept.
    // Checking the client is enough, as the loop already holds the other side to the same ids.
    EXPECT_EQ(runner->FindCall("RunCommand")->id, 18);
    EXPECT_EQ(client->Find(2)->FindCall("CastVote")->id, 36);
    EXPECT_EQ(client->Find(2)->FindCall("ReportBody")->id, 34);
}

}  // namespace
