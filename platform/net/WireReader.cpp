/*
 * Decodes typed little-endian values from a byte buffer. Each read goes through Take, which checks
 * the bounds and advances the position. A failure clears ok_ and stays, so later reads fail too
 * and a caller may check once after a series of reads.
 */
#include "platform/net/WireReader.h"

#include <bit>

#include "platform/net/Utf8.h"

namespace net {

bool WireReader::Take(size_t count, const uint8_t*& at) {
    // Comparing with the bytes left avoids the overflow that pos_ + count could have with a huge
    // count.
    if (!ok_ || n_ - pos_ < count) {
        ok_ = false;
        return false;
    }
    at = p_ + pos_;
    pos_ += count;
    return true;
}

bool WireReader::U8(uint8_t& v) {
    const uint8_t* at;
    if (!Take(1, at)) return false;
    v = at[0];
    return true;
}

bool WireReader::Bool(bool& v) {
    uint8_t b;
    if (!U8(b)) return false;
    // Only 0 and 1 are accepted; the assignment marks the reader failed and returns false.
    if (b > 1) return ok_ = false;
    v = b == 1;
    return true;
}

bool WireReader::U16(uint16_t& v) {
    const uint8_t* at;
    if (!Take(2, at)) return false;
    v = static_cast<uint16_t>(at[0] | (at[1] << 8));
    return true;
}

bool WireReader::U32(uint32_t& v) {
    const uint8_t* at;
    if (!Take(4, at)) return false;
    // The casts come before the shifts because a byte promotes to int, where shifting a high byte
    // by 24 could reach the sign bit.
    v = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
        (static_cast<uint32_t>(at[3]) << 24);
    return true;
}

bool WireReader::I32(int32_t& v) {
    uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool WireReader::U64(uint64_t& v) {
    const uint8_t* at;
    if (!Take(8, at)) return false;
    v = 0;
    // Goes from the highest byte down: 01 02 followed by six zeros gives 0x0201.
    for (int i = 7; i >= 0; --i) v = (v << 8) | at[i];
    return true;
}

bool WireReader::F32(float& v) {
    uint32_t u;
    if (!U32(u)) return false;
    v = std::bit_cast<float>(u);
    return true;
}

bool WireReader::String(std::string& v) {
    uint32_t len;
    const uint8_t* at;
    // Take checks the length against the remaining bytes before anything is allocated. The bytes
    // 02 00 00 00 68 69 give "hi", and a zero length gives an empty string.
    if (!U32(len) || !Take(len, at)) return false;
    v.assign(reinterpret_cast<const char*>(at), len);
    // On this failure v already holds the invalid text, so callers must go by the result.
    if (!IsValidUtf8(v)) return ok_ = false;
    return true;
}

bool WireReader::Bytes(std::vector<uint8_t>& v) {
    uint32_t len;
    const uint8_t* at;
    if (!U32(len) || !Take(len, at)) return false;
    v.assign(at, at + len);
    return true;
}

// Components are read in order and stop at the first failure, which leaves the earlier ones
// written.
bool WireReader::Vec3(Vector3& v) { return F32(v.x) && F32(v.y) && F32(v.z); }

bool WireReader::Quat(Quaternion& v) { return F32(v.x) && F32(v.y) && F32(v.z) && F32(v.w); }

// Reads into a local first, so out changes only when the whole value was read.
bool WireReader::Read(WireType type, Value& out) {
    switch (type) {
        case WireType::Byte: {
            uint8_t v;
            if (!U8(v)) return false;
            out = v;
            return true;
        }
        case WireType::Bool: {
            bool v;
            if (!Bool(v)) return false;
            out = v;
            return true;
        }
        case WireType::Int: {
            int32_t v;
            if (!I32(v)) return false;
            out = v;
            return true;
        }
        case WireType::UInt: {
            uint32_t v;
            if (!U32(v)) return false;
            out = v;
            return true;
        }
        case WireType::ULong: {
            uint64_t v;
            if (!U64(v)) return false;
            out = v;
            return true;
        }
        case WireType::Float: {
            float v;
            if (!F32(v)) return false;
            out = v;
            return true;
        }
        case WireType::String: {
            std::string v;
            if (!String(v)) return false;
            out = std::move(v);
            return true;
        }
        case WireType::Bytes: {
            std::vector<uint8_t> v;
            if (!Bytes(v)) return false;
            out = std::move(v);
            return true;
        }
        case WireType::Vector3: {
            Vector3 v;
            if (!Vec3(v)) return false;
            out = v;
            return true;
        }
        case WireType::Quaternion: {
            Quaternion v;
            if (!Quat(v)) return false;
            out = v;
            return true;
        }
    }
    // A type outside the cases fails the reader, since its size is unknown and the next position
    // cannot be found.
    return ok_ = false;
}

}  // namespace net
