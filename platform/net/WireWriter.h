/*
 * Builds up an encoded payload by appending to a vector the caller owns, in the order of the
 * calls.
 */
#pragma once
// Appends little-endian wire values to a byte buffer.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/net/WireTypes.h"

namespace net {

class WireWriter {
public:
    // Bytes already in the vector stay in front of the new ones. The vector has to outlive the
    // writer, which holds only a reference.
    explicit WireWriter(std::vector<uint8_t>& out) : out_(out) {}

    void U8(uint8_t v) { out_.push_back(v); }
    void Bool(bool v) { out_.push_back(v ? 1 : 0); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void U64(uint64_t v);
    void F32(float v);
    void String(std::string_view v);
    void Bytes(const std::vector<uint8_t>& v);
    void Vec3(const Vector3& v);
    void Quat(const Quaternion& v);
    void Write(const Value& v);

private:
    std::vector<uint8_t>& out_;
};

}  // namespace net
