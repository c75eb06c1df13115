/*
 * Maps each texture format to a readable name; the return after the switch serves values outside
 * the enumeration, and every result is a string literal that callers needn't free.
 */
#include "core/assets/textures/AssetImageData.h"

const char* GpuTextureFormatName(GpuTextureFormat format) {
    switch (format) {
        case GpuTextureFormat::Dxt5:
            return "DXT5";
        case GpuTextureFormat::Etc2Rgba8:
            return "ETC2 RGBA8";
        case GpuTextureFormat::PvrtcRgba4:
            return "PVRTC RGBA 4bpp";
        case GpuTextureFormat::Dxt5Crunched:
            return "crunched DXT5";
        case GpuTextureFormat::Etc2Rgba8Crunched:
            return "crunched ETC2 RGBA8";
    }
    return "unknown";
}
