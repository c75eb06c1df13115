/*
 * Mirrors the byte layout of three container headers so that raw bytes can map straight onto a
 * struct. Fields must keep their order and width; the asserted sizes catch added padding.
 */
#pragma once

// Fixed-layout headers of the little-endian texture containers, read with
// AssetDecoder::BytesToStruct.

#include <cstdint>

struct DDSHeader {
    uint8_t magic0, magic1, magic2, magic3;
    uint32_t size;
    uint32_t flags;
    uint32_t height;
    uint32_t width;
    uint32_t pitchSize;
    uint32_t depth;
    uint32_t mipMapCount;
};
static_assert(sizeof(DDSHeader) == 32);

// Width comes before height here, unlike in the other two headers.
struct KTXHeader {
    uint8_t magic0, magic1, magic2, magic3, magic4, magic5, magic6, magic7, magic8, magic9, magic10, magic11;
    uint32_t endianness;
    uint32_t type;
    uint32_t typeSize;
    uint32_t format;
    uint32_t internalFormat;
    uint32_t baseInternalFormat;
    uint32_t width;
    uint32_t height;
    uint32_t depth;
    uint32_t numArrayElements;
    uint32_t numFaces;
    uint32_t numMipMapLevels;
    uint32_t bytesOfKVData;
};
static_assert(sizeof(KTXHeader) == 64);

// The pixel format is split into two 32-bit halves; a single uint64_t would commonly align the
// struct to 8 and pad it from 52 to 56 bytes.
struct PVRHeader {
    uint32_t version;
    uint32_t flags;
    uint32_t pixelFormat0;
    uint32_t pixelFormat1;
    uint32_t colorSpace;
    uint32_t channelType;
    uint32_t height;
    uint32_t width;
    uint32_t depth;
    uint32_t numSurfaces;
    uint32_t numFaces;
    uint32_t mipMapCount;
    uint32_t metaDataSize;
};
static_assert(sizeof(PVRHeader) == 52);
