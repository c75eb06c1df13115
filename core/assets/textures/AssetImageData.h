#pragma once

#include <cstdint>

// GPU formats of the texture containers the client reads.
enum class GpuTextureFormat {
    Dxt5,  // BC3
    Etc2Rgba8,
    PvrtcRgba4,         // PVRTC, 4 bits per pixel, with alpha
    Dxt5Crunched,       // crunch file that transcodes to DXT5
    Etc2Rgba8Crunched,  // crunch file that transcodes to ETC2 RGBA8
};

const char* GpuTextureFormatName(GpuTextureFormat format);

// Where a container's pixel data lies. dataPointer points into the parsed buffer, which must
// outlive every use of this record; dataLength bytes run from it to the end of that buffer.
struct AssetImageData {
    GpuTextureFormat format = GpuTextureFormat::Dxt5;
    int width = 0;
    int height = 0;
    const uint8_t* dataPointer = nullptr;
    int dataLength = 0;
};
