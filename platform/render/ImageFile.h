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

    // What a decode may hold at once: reading the header of a file of that size, and decoding
    // an image of that size (bounded by the caps above, whatever its chunks claim).
    static size_t HeaderBudget(size_t fileBytes);
    static size_t DecodeBudgetFor(size_t fileBytes, int width, int height);

    static std::optional<Texture> Decode(const uint8_t* data, size_t size, std::string* error);
    static std::optional<Texture> Load(const std::string& path, std::string* error);
    static bool WritePng(const Texture& tex, const std::string& path, std::string* error);
};

}  // namespace render
