/*
 * Checks, without network or threads, how packets are read from and written to text and how long
 * the client waits between attempts. The decoders nest: DecodeEngine takes off the first
 * character, what remains of a message is the input of DecodeSocket, and ReconstructBinary then
 * fills in attachments that arrived separately. Failure is an empty or false result, for the
 * decoders with a text in the caller's `error`. The backoff takes its random number as an
 * argument, which makes its delays exact.
 */
#include <gtest/gtest.h>

#include "platform/web/SocketIoBackoff.h"
#include "platform/web/SocketIoPacket.h"

using nlohmann::json;
using web::SocketIoCodec;
using web::SocketPacketType;

// The parts come in a fixed order: type digit, attachment count with '-', namespace with ',',
// acknowledgement id, JSON. "61-/x,4[...]" is thus a binary acknowledgement with one attachment,
// namespace /x and id 4. In "212[...]" only the first 2 is the type and 12 is the id. A missing
// namespace reads as "/" and a missing payload as null.
TEST(SocketIoPacket, DecodesTheWireForms) {
    struct Case {
        const char* text;
        SocketPacketType type;
        const char* nsp;
        int64_t id;  // -1: none
        uint32_t attachments;
        const char* data;  // dump of the payload
    };
    const Case cases[] = {
        {"0", SocketPacketType::Connect, "/", -1, 0, "null"},
        {"0{\"sid\":\"abc\"}", SocketPacketType::Connect, "/", -1, 0, "{\"sid\":\"abc\"}"},
        {"0/game,{\"token\":\"t0k\"}", SocketPacketType::Connect, "/game", -1, 0, "{\"token\":\"t0k\"}"},
        {"1", SocketPacketType::Disconnect, "/", -1, 0, "null"},
        {"1/game,", SocketPacketType::Disconnect, "/game", -1, 0, "null"},
        {"2[\"hey\",\"Jude\"]", SocketPacketType::Event, "/", -1, 0, "[\"hey\",\"Jude\"]"},
        {"212[\"foo\"]", SocketPacketType::Event, "/", 12, 0, "[\"foo\"]"},
        {"2/game,7[\"gchat\",\"x\"]", SocketPacketType::Event, "/game", 7, 0, "[\"gchat\",\"x\"]"},
        {"2/admin,[\"a\"]", SocketPacketType::Event, "/admin", -1, 0, "[\"a\"]"},
        {"31[{\"ok\":true}]", SocketPacketType::Ack, "/", 1, 0, "[{\"ok\":true}]"},
        {"312[]", SocketPacketType::Ack, "/", 12, 0, "[]"},
        {"4{\"message\":\"Invalid namespace\"}", SocketPacketType::ConnectError, "/", -1, 0,
         "{\"message\":\"Invalid namespace\"}"},
        {"51-[\"blob\",{\"_placeholder\":true,\"num\":0}]", SocketPacketType::BinaryEvent, "/", -1, 1,
         "[\"blob\",{\"_placeholder\":true,\"num\":0}]"},
        {"61-/x,4[{\"_placeholder\":true,\"num\":0}]", SocketPacketType::BinaryAck, "/x", 4, 1,
         "[{\"_placeholder\":true,\"num\":0}]"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto p = SocketIoCodec::DecodeSocket(c.text, error);
        ASSERT_TRUE(p) << c.text << ": " << error;
        EXPECT_EQ(p->type, c.type) << c.text;
        EXPECT_EQ(p->nsp, c.nsp) << c.text;
        // The id is optional in the packet, and 0 could be a real id, so absence is mapped to -1
        // before comparing.
        EXPECT_EQ(p->id ? static_cast<int64_t>(*p->id) : -1, c.id) << c.text;
        EXPECT_EQ(p->attachments, c.attachments) << c.text;
        EXPECT_EQ(p->data.dump(), c.data) << c.text;
        // What we decode encodes back to the same text.
        EXPECT_EQ(SocketIoCodec::EncodeSocket(*p), c.text);
    }
}

TEST(SocketIoPacket, RejectsMalformedPackets) {
    const char* cases[] = {
        "",                     // empty
        "7[\"a\"]",             // unknown type
        "2",                    // event without payload
        "2[]",                  // event with an empty array
        "2{\"a\":1}",           // event payload not an array
        "2[1.5]",               // event name neither string nor integer
        "2[\"a\"",              // broken JSON
        "2[\"a\"]trailing",     // junk after the JSON
        "3[]",                  // ack without id
        "5[\"x\"]",             // binary event without attachment count
        "599-[\"x\"]",          // too many attachments
        "5-[\"x\"]",            // empty attachment count
        "299999999999[\"a\"]",  // ack id out of range
        "1{\"a\":1}",           // disconnect with payload
        "0[1]",                 // connect payload not an object
        "4",                    // connect error without payload
        "2/game,\"x\"",         // event payload a string
    };
    for (const char* text : cases) {
        // A new string for each case, so a message left by an earlier one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(SocketIoCodec::DecodeSocket(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SocketIoPacket, DecodesEngineFramesAndTheOpenHandshake) {
    std::string error;
    auto ping = SocketIoCodec::DecodeEngine("2", error);
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->type, web::EnginePacketType::Ping);
    // Only the leading 4 belongs to the engine layer; the 2 that follows is the socket packet's
    // own type and has to stay in `data`.
    auto msg = SocketIoCodec::DecodeEngine("42[\"a\"]", error);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->type, web::EnginePacketType::Message);
    EXPECT_EQ(msg->data, "2[\"a\"]");
    EXPECT_FALSE(SocketIoCodec::DecodeEngine("", error));
    EXPECT_FALSE(SocketIoCodec::DecodeEngine("9", error));
    // A frame starting with 'b' is refused like an unknown type.
    EXPECT_FALSE(SocketIoCodec::DecodeEngine("b4AAA", error));

    auto open = SocketIoCodec::DecodeOpen(
        R"({"sid":"DKPR","upgrades":[],"pingInterval":1000,"pingTimeout":2000,"maxPayload":1000000})", error);
    ASSERT_TRUE(open) << error;
    EXPECT_EQ(open->sid, "DKPR");
    EXPECT_EQ(open->pingInterval, 1000);
    EXPECT_EQ(open->pingTimeout, 2000);
    EXPECT_EQ(open->maxPayload, 1000000);

    // One bad field refuses the whole handshake instead of being replaced by a default: a missing,
    // empty or non-string sid, a negative, textual or huge time, or a payload limit of zero, which
    // would let nothing through.
    const char* badOpens[] = {
        "[]",
        "{}",
        R"({"sid":""})",
        R"({"sid":5})",
        R"({"sid":"a","pingInterval":-1})",
        R"({"sid":"a","pingTimeout":"20"})",
        R"({"sid":"a","maxPayload":0})",
        R"({"sid":"a","pingInterval":1e12})",
        "not json",
    };
    for (const char* text : badOpens) EXPECT_FALSE(SocketIoCodec::DecodeOpen(text, error)) << text;
}

TEST(SocketIoPacket, PutsAttachmentsInPlaceOfPlaceholders) {
    json data = json::parse(R"(["blob",{"a":{"_placeholder":true,"num":1}},{"_placeholder":true,"num":0}])");
    // `num` is an index into this list, not the order of appearance: the nested placeholder comes
    // first but takes entry 1, the byte 3. The lengths are given explicitly so that the strings
    // hold exactly those bytes.
    ASSERT_TRUE(SocketIoCodec::ReconstructBinary(data, {std::string("\x01\x02", 2), std::string("\x03", 1)}));
    EXPECT_EQ(data[2].get_binary(), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(data[1]["a"].get_binary(), (std::vector<uint8_t>{3}));

    // Two attachments are supplied, so only 0 and 1 are valid; 2, a missing number and -1 must
    // fail instead of reading outside the list.
    for (const char* bad :
         {R"([{"_placeholder":true,"num":2}])", R"([{"_placeholder":true}])", R"([{"_placeholder":true,"num":-1}])"}) {
        json d = json::parse(bad);
        EXPECT_FALSE(SocketIoCodec::ReconstructBinary(d, {"x", "y"})) << bad;
    }
}

// The delay doubles per attempt, is moved by up to half of itself, then capped. With 0.95 the
// first deviation is 0.95 * 0.5 * 1000 = 475, added to give 1475; the third, 4000 + 1900, is cut
// to 5000. With 0.25 it is 125, subtracted to give 875, and the fourth, 8000 - 1000, is still
// above the cap.
TEST(SocketIoBackoff, GrowsFromTheFirstDelayToTheCapWithJitter) {
    using ms = std::chrono::milliseconds;
    struct Case {
        double random;
        std::vector<int64_t> delays;
    };
    const Case cases[] = {
        {0.0, {1000, 2000, 4000, 5000, 5000}},  // no deviation
        {0.95, {1475, 2950, 5000, 5000}},       // floor(9.5) is odd: + deviation, capped
        {0.25, {875, 1750, 3500, 5000}},        // floor(2.5) is even: - deviation
    };
    for (const auto& c : cases) {
        web::SocketIoBackoff b(ms(1000), ms(5000), 0.5);
        for (size_t i = 0; i < c.delays.size(); ++i) {
            EXPECT_EQ(b.Next(c.random).count(), c.delays[i]) << "random " << c.random << " attempt " << i;
        }
        // Attempts counts the calls of Next; after Reset the series starts again at the first
        // delay.
        EXPECT_EQ(b.Attempts(), c.delays.size());
        b.Reset();
        EXPECT_EQ(b.Next(0.0).count(), 1000);
    }
    web::SocketIoBackoff many(ms(1000), ms(5000), 0.5);
    // Far more doublings than an integer or even a double can hold, so the cap must survive the
    // overflow of the uncapped value.
    for (int i = 0; i < 10000; ++i) ASSERT_LE(many.Next(0.99).count(), 5000);
}
