/*
 * Folds bytes into an integer, most significant first; the sized reads share one routine and
 * narrow its result.
 */
#include "core/assets/textures/CRNReader.h"

uint32_t CRNReader::ReadBigEndian(std::size_t width) {
    // Subtracting cannot wrap, since position_ never passes the buffer's size.
    if (failed_ || bytes_.size() - position_ < width) {
        failed_ = true;
        return 0;
    }
    uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes_[position_ + i];
    position_ += width;
    return value;
}

uint8_t CRNReader::ReadByte() { return static_cast<uint8_t>(ReadBigEndian(1)); }

uint16_t CRNReader::ReadUInt16() { return static_cast<uint16_t>(ReadBigEndian(2)); }

uint32_t CRNReader::ReadUInt32() { return ReadBigEndian(4); }
