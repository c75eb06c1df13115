/*
 * Pins the network encoding to literal bytes at three levels: single values, frames, and whole
 * messages. Expected and hostile inputs are written as hex text and turned into bytes by a small
 * helper. Values go through WireWriter and come back through WireReader, so neither side can drift
 * without a test noticing, while malformed bytes go to the reader alone. The frame tests feed
 * streams whose length prefix counts the kind byte plus the body. The message tests cover the size
 * limit on encoding and the check of a field mask against a schema.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/net/Frame.h"
#include "platform/net/Messages.h"
#include "platform/net/WireReader.h"
#include "platform/net/WireWriter.h"

namespace {

// Characters that are not hex digits are skipped, so spaces may group the fields: "05000000 03"
// gives five bytes. A leftover odd digit at the end is dropped.
std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    // Testing i + 1 rather than subtracting from the size keeps empty text from wrapping the
    // unsigned count.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

struct ValueCase {
    net::Value value;
    std::string hex;
};

// Numbers go low byte first: -2 is 0xFFFFFFFE and becomes FE FF FF FF. Strings and byte arrays
// carry a 4-byte length that counts bytes, not characters, so the five characters of the accented
// string have the prefix 6.
TEST(WireCodec, EveryWireTypeEncodesLittleEndianAndReadsBack) {
    const std::vector<ValueCase> cases = {
        {uint8_t{0xAB}, "AB"},
        {true, "01"},
        {false, "00"},
        {int32_t{-2}, "FEFFFFFF"},
        {std::numeric_limits<int32_t>::min(), "00000080"},
        {uint32_t{0xDEADBEEF}, "EFBEADDE"},
        {uint64_t{4294967296ull}, "0000000001000000"},
        {std::numeric_limits<uint64_t>::max(), "FFFFFFFFFFFFFFFF"},
        {2.5f, "00002040"},
        {-0.0f, "00000080"},
        {std::string{}, "00000000"},
        {std::string("h\xC3\xA9llo"), "06000000 68C3A96C6C6F"},
        {std::string("\xF0\x9F\x98\x80"), "04000000 F09F9880"},
        {std::vector<uint8_t>{}, "00000000"},
        {std::vector<uint8_t>{0, 255}, "02000000 00FF"},
        {net::Vector3{1, 0, -2}, "0000803F 00000000 000000C0"},
        {net::Quaternion{0, 0, 0, 1}, "00000000 00000000 00000000 0000803F"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> out;
        net::WireWriter(out).Write(c.value);
        EXPECT_EQ(out, Hex(c.hex)) << c.hex;
        net::WireReader r(out.data(), out.size());
        net::Value back;
        // The bytes hold no type tag, so the reader must be told the type: the smallest int32 and
        // -0.0f both encode as 00000080.
        ASSERT_TRUE(r.Read(net::TypeOf(c.value), back)) << c.hex;
        EXPECT_TRUE(r.AtEnd());
        EXPECT_EQ(back.index(), c.value.index());
        // -0.0f == 0.0f is true, so plain equality would miss a lost sign; the sign bit is
        // compared instead.
        if (std::holds_alternative<float>(c.value))
            EXPECT_EQ(std::signbit(std::get<float>(back)), std::signbit(std::get<float>(c.value)));
        else
            EXPECT_EQ(back, c.value) << c.hex;
    }
}

TEST(WireCodec, NanKeepsItsBitPattern) {
    // All exponent bits are set and the mantissa is not zero, which makes this a NaN with a
    // payload. A NaN never equals itself, so the test compares the copied bits, not the floats.
    uint32_t bits = 0x7FC00123;
    float f;
    std::memcpy(&f, &bits, 4);
    std::vector<uint8_t> out;
    net::WireWriter(out).F32(f);
    net::WireReader r(out.data(), out.size());
    float back;
    ASSERT_TRUE(r.F32(back));
    uint32_t backBits;
    std::memcpy(&backBits, &back, 4);
    EXPECT_EQ(backBits, bits);
}

TEST(WireCodec, MalformedInputFailsWithoutReadingPastTheEnd) {
    struct Bad {
        net::WireType type;
        std::string hex;
        const char* why;
    };
    // Each entry has one flaw. The huge length matters because 4 + 0xFFFFFFFF wraps to 3 in 32
    // bits, so a careless bounds check would pass. EDA080 would decode to U+D800 and F4908080 to
    // U+110000, one past the last code point.
    const std::vector<Bad> cases = {
        {net::WireType::Bool, "02", "bool other than 0/1"},
        {net::WireType::Int, "FFFFFF", "int cut short"},
        {net::WireType::ULong, "01020304050607", "ulong cut short"},
        {net::WireType::String, "050000", "length prefix cut short"},
        {net::WireType::String, "05000000 6162", "length past the end"},
        {net::WireType::String, "FFFFFFFF 61", "huge length"},
        {net::WireType::Bytes, "03000000 0102", "byte array past the end"},
        {net::WireType::String, "02000000 C080", "overlong NUL"},
        {net::WireType::String, "03000000 EDA080", "surrogate"},
        {net::WireType::String, "04000000 F4908080", "past U+10FFFF"},
        {net::WireType::String, "01000000 80", "lone continuation byte"},
        {net::WireType::String, "02000000 E282", "truncated sequence"},
        {net::WireType::String, "01000000 FF", "invalid lead byte"},
        {net::WireType::Vector3, "0000803F 00000000", "vector cut short"},
        {net::WireType::Quaternion, "00000000 00000000 00000000", "quaternion cut short"},
    };
    for (const auto& c : cases) {
        auto bytes = Hex(c.hex);
        net::WireReader r(bytes.data(), bytes.size());
        net::Value v;
        EXPECT_FALSE(r.Read(c.type, v)) << c.why;
        // The failure must also stay visible on the reader, not just in the returned value.
        EXPECT_FALSE(r.Ok()) << c.why;
    }
}

TEST(FrameDecoder, ReassemblesFramesFedByteByByte) {
    // The first length, 5, is one kind byte and 4 body bytes; the second, 8, is one kind byte and
    // 7 body bytes. The reported sizes leave the kind out.
    auto stream = Hex("05000000 03 07000000  08000000 40 03000000 627965");
    net::FrameDecoder d;
    std::vector<std::pair<uint8_t, size_t>> frames;
    for (uint8_t b : stream) {
        d.Feed(&b, 1);
        net::FrameView f;
        while (d.Next(f) == net::FrameDecoder::Result::Frame) frames.emplace_back(f.kind, f.size);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], std::make_pair(uint8_t{0x03}, size_t{4}));
    EXPECT_EQ(frames[1], std::make_pair(uint8_t{0x40}, size_t{7}));
    EXPECT_EQ(d.Buffered(), 0u);
}

TEST(FrameDecoder, LengthOutOfRangeBreaksTheStreamAtOnce) {
    // Zero cannot even hold the kind byte, and 0x00100001 is one more than the largest length,
    // 0x00100000.
    for (const char* hex : {"00000000", "01001000 20", "FFFFFFFF"}) {
        auto bytes = Hex(hex);
        net::FrameDecoder d;
        d.Feed(bytes.data(), bytes.size());
        net::FrameView f;
        EXPECT_EQ(d.Next(f), net::FrameDecoder::Result::Error) << hex;
        EXPECT_NE(d.Error().find("out of range"), std::string::npos);
        // Still broken after more input.
        d.Feed(bytes.data(), bytes.size());
        EXPECT_EQ(d.Next(f), net::FrameDecoder::Result::Error);
    }
    // The largest allowed length just waits for its bytes.
    auto max = Hex("00001000 20");
    net::FrameDecoder d;
    d.Feed(max.data(), max.size());
    net::FrameView f;
    EXPECT_EQ(d.Next(f), net::FrameDecoder::Result::NeedMore);
}

// A declared length of 5 needs exactly four body bytes after the kind: five or three are refused,
// as are a zero length and input shorter than the prefix.
TEST(FrameDecoder, SingleMessageMustHoldExactlyOneFrame) {
    struct Case {
        std::string hex;
        bool ok;
    };
    for (const auto& c : std::vector<Case>{{"05000000 03 07000000", true},
                                           {"05000000 03 0700000000", false},
                                           {"05000000 03 070000", false},
                                           {"00000000 03", false},
                                           {"0100", false}}) {
        auto bytes = Hex(c.hex);
        net::FrameView f;
        std::string error;
        EXPECT_EQ(net::ParseSingleFrame(bytes.data(), bytes.size(), f, error), c.ok) << c.hex;
    }
}

TEST(Messages, EncoderRefusesAFramePastTheLimit) {
    std::vector<uint8_t> out{1, 2, 3};
    net::RemoteCallMsg m{1, 5, {std::vector<uint8_t>(net::kMaxFrameBody, 0)}};
    EXPECT_FALSE(net::Encode(m, out));
    // A refused message must leave the bytes already in the buffer as they were.
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
    // Ten bytes less than the limit leaves room for what encoding adds around the array, its
    // 4-byte length prefix included.
    net::RemoteCallMsg fits{1, 5, {std::vector<uint8_t>(net::kMaxFrameBody - 1 - 4 - 1 - 4, 0)}};
    EXPECT_TRUE(net::Encode(fits, out));
}

TEST(Messages, FieldMaskMustNameExistingFields) {
    net::ObjectSchema s(9, "Thing");
    s.AddField("a", net::WireType::Int);
    s.AddField("b", net::WireType::Bool);
    // Bit i stands for the field added i-th, counting from 0, so 0b10 selects only b.
    EXPECT_EQ(net::MaskedFieldTypes(s, 0b10).value(), std::vector<net::WireType>{net::WireType::Bool});
    EXPECT_EQ(net::MaskedFieldTypes(s, 0b11)->size(), 2u);
    // An empty mask gives no value, and neither does bit 2, since the schema has only fields 0 and
    // 1.
    EXPECT_FALSE(net::MaskedFieldTypes(s, 0));
    EXPECT_FALSE(net::MaskedFieldTypes(s, 0b100));
}

}  // namespace
