#pragma once
// Bounded little-endian reads over one frame's payload. Every read fails (returns false and
// leaves the reader failed) instead of running past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/WireTypes.h"

namespace net {

class WireReader {
public:
    WireReader(const uint8_t* data, size_t size) : p_(data), n_(size) {}

    bool U8(uint8_t& v);
    bool Bool(bool& v);  // only 0 and 1
    bool U16(uint16_t& v);
    bool U32(uint32_t& v);
    bool I32(int32_t& v);
    bool U64(uint64_t& v);
    bool F32(float& v);
    bool String(std::string& v);  // UTF-8 validated
    bool Bytes(std::vector<uint8_t>& v);
    bool Vec3(Vector3& v);
    bool Quat(Quaternion& v);
    bool Read(WireType type, Value& out);

    size_t Remaining() const { return n_ - pos_; }
    bool AtEnd() const { return ok_ && pos_ == n_; }
    bool Ok() const { return ok_; }

private:
    bool Take(size_t count, const uint8_t*& at);
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace net
