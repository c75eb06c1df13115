#pragma once

// Big-endian reader over a byte buffer. A read past the end fails the reader for good: it
// returns 0 and Failed() turns true; no byte beyond the buffer is touched.

#include <cstddef>
#include <cstdint>
#include <span>

class CRNReader {
public:
    static constexpr const char* kEndOfDataError = "Unable to read beyond the end of the data.";

    explicit CRNReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t ReadByte();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();

    bool Failed() const { return failed_; }
    std::size_t Position() const { return position_; }

private:
    uint32_t ReadBigEndian(std::size_t width);

    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};
