#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/render/Texture.h"

namespace render {

// PNG / JPEG / other stb formats in, PNG out. Every failure returns empty with a message.
class ImageFile {
public:
    // Largest file read from disk.
    static constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;
    // Largest decoded image, in pixels (16 M, 64 MB as RGBA).
    static constexpr int64_t kMaxPixels = 4096LL * 4096LL;

    static std::optional<Texture> Decode(const uint8_t* data, size_t size, std::string* error);
    static std::optional<Texture> Load(const std::string& path, std::string* error);
    static bool WritePng(const Texture& tex, const std::string& path, std::string* error);
};

}  // namespace render
