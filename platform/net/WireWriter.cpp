/*
 * Encodes values as little-endian bytes at the end of the caller's buffer. The wider types are
 * built from the narrower ones: floats go through U32, vectors and quaternions through F32, and
 * strings and byte arrays put a U32 length before their content. Write picks the encoder for a
 * Value from the type it holds.
 */
#include "platform/net/WireWriter.h"

#include <bit>
#include <cstring>

namespace net {

// Low byte first: 0x1234 is appended as 34 12.
void WireWriter::U16(uint16_t v) {
    out_.push_back(static_cast<uint8_t>(v));
    out_.push_back(static_cast<uint8_t>(v >> 8));
}

void WireWriter::U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void WireWriter::U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Copies the bit pattern rather than converting the number, so 1.0f goes out as 0x3F800000, and
// negative zero and NaN payloads are kept.
void WireWriter::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }

// The prefix counts bytes, not characters: "Hi" becomes 02 00 00 00 48 69, and an empty string is
// four zero bytes.
void WireWriter::String(std::string_view v) {
    U32(static_cast<uint32_t>(v.size()));
    out_.insert(out_.end(), v.begin(), v.end());
}

void WireWriter::Bytes(const std::vector<uint8_t>& v) {
    U32(static_cast<uint32_t>(v.size()));
    out_.insert(out_.end(), v.begin(), v.end());
}

void WireWriter::Vec3(const Vector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
}

void WireWriter::Quat(const Quaternion& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
    F32(v.w);
}

// No type tag is written, so whoever decodes the bytes has to know the WireType beforehand.
void WireWriter::Write(const Value& v) {
    std::visit(
        [this](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // Exact type matches keep uint8_t, bool and the integers from converting into each
            // other. The final else takes what is left, which is Quaternion.
            if constexpr (std::is_same_v<T, uint8_t>)
                U8(x);
            else if constexpr (std::is_same_v<T, bool>)
                Bool(x);
            else if constexpr (std::is_same_v<T, int32_t>)
                I32(x);
            else if constexpr (std::is_same_v<T, uint32_t>)
                U32(x);
            else if constexpr (std::is_same_v<T, uint64_t>)
                U64(x);
            else if constexpr (std::is_same_v<T, float>)
                F32(x);
            else if constexpr (std::is_same_v<T, std::string>)
                String(x);
            else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
                Bytes(x);
            else if constexpr (std::is_same_v<T, Vector3>)
                Vec3(x);
            else
                Quat(x);
        },
        v);
}

std::string_view WireTypeName(WireType type) {
    switch (type) {
        case WireType::Byte:
            return "byte";
        case WireType::Bool:
            return "bool";
        case WireType::Int:
            return "int";
        case WireType::UInt:
            return "uint";
        case WireType::ULong:
            return "ulong";
        case WireType::Float:
            return "float";
        case WireType::String:
            return "string";
        case WireType::Bytes:
            return "byte[]";
        case WireType::Vector3:
            return "Vector3";
        case WireType::Quaternion:
            return "Quaternion";
    }
    // Reached for a number outside the enum, which a cast can produce.
    return "?";
}

}  // namespace net
