/*
 * Turns encoded image bytes into RGBA textures and writes textures out as PNG, using stb_image and
 * stb_image_write. Load reads a whole file and passes it to Decode, which checks a PNG's chunk
 * table, reads the header, and decodes the pixels only once the size is accepted. Each stb reading
 * step runs under its own DecodeBudget, the second computed from the size the header gave, so
 * these steps must keep their order. Failures come back as an empty result or false, with the
 * reason going through SetError.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/render/StbImage.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <vector>

namespace render {

namespace {

// Callers may pass a null `error` when they do not want the reason.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores lengths high byte first: 00 00 01 00 reads as 256. Each byte is widened before its
// shift, so a high top byte cannot land in the sign bit of an int.
uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Walks a PNG's chunks up to IEND: every chunk must fit in the bytes present. Empty IDAT
// chunks (valid, but the decoder copies to a null buffer for them) are left out of `cleaned`,
// which is filled only when there was one. False, with the reason, for a broken chunk table.
bool CheckPngChunks(const uint8_t* data, size_t size, std::vector<uint8_t>& cleaned, std::string& why) {
    size_t pos = sizeof kPngSignature;
    bool dropped = false;
    std::vector<std::pair<size_t, size_t>> kept;  // byte ranges of the chunks kept
    while (pos < size) {
        // A chunk takes at least 12 bytes: length, type and CRC, four each. This check also keeps
        // the subtraction of 12 below from wrapping.
        if (size - pos < 12) {
            why = "image: PNG chunk cut short";
            return false;
        }
        const uint32_t length = Big32(data + pos);
        // Compared with the bytes left rather than by adding to pos, which could wrap where size_t
        // has 32 bits.
        if (length > 0x7FFFFFFFu || length > size - pos - 12) {
            why = "image: PNG chunk of " + std::to_string(length) + " bytes past the end of the file";
            return false;
        }
        const size_t whole = 12 + static_cast<size_t>(length);
        const bool emptyData = length == 0 && std::memcmp(data + pos + 4, "IDAT", 4) == 0;
        if (emptyData)
            dropped = true;
        else
            kept.emplace_back(pos, whole);
        const bool end = std::memcmp(data + pos + 4, "IEND", 4) == 0;
        pos += whole;
        if (end) break;
    }
    if (dropped) {
        // Starting with the signature means `cleaned` is never empty after a drop, which is how
        // Decode knows to switch to it. Bytes behind IEND are not carried over.
        cleaned.assign(data, data + sizeof kPngSignature);
        for (const auto& [at, n] : kept) cleaned.insert(cleaned.end(), data + at, data + at + n);
    }
    return true;
}

}  // namespace

size_t ImageFile::HeaderBudget(size_t fileBytes) { return 2 * fileBytes + (1u << 20); }

// The pixel part comes to 32 bytes per pixel, so a 100x100 image adds 320,000 bytes to the header
// budget. Negative sides count as 0, as the cast would make them huge.
size_t ImageFile::DecodeBudgetFor(size_t fileBytes, int width, int height) {
    // Compressed data twice over (it grows by doubling), and four buffers of the image at
    // 16 bits per channel: the inflated rows, the decoded image and its conversion.
    const size_t pixels = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    return HeaderBudget(fileBytes) + 4 * pixels * 8;
}

std::optional<Texture> ImageFile::Decode(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size == 0) {
        SetError(error, "image: no data");
        return std::nullopt;
    }
    // stb takes the length as an int, so the INT_MAX limit makes the later cast exact; cleaning
    // can only shorten the data.
    if (size > kMaxFileBytes || size > static_cast<size_t>(INT_MAX)) {
        SetError(error, "image: too large");
        return std::nullopt;
    }
    // Declared at function level because `data` may point into it until the pixels are decoded.
    std::vector<uint8_t> cleaned;
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
        std::string why;
        if (!CheckPngChunks(data, size, cleaned, why)) {
            SetError(error, why);
            return std::nullopt;
        }
        if (!cleaned.empty()) {
            data = cleaned.data();
            size = cleaned.size();
        }
    }
    int w = 0, h = 0, comp = 0;
    const int len = static_cast<int>(size);
    bool known = false;
    {
        // The inner block ends this budget before the larger one for the pixels begins.
        DecodeBudget headerBudget(HeaderBudget(size));
        known = stbi_info_from_memory(data, len, &w, &h, &comp) != 0;
    }
    if (!known) {
        SetError(error, std::string("image: unreadable header (") + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    // The product is taken in 64 bits so it cannot overflow before the comparison.
    if (w <= 0 || h <= 0 || w > Texture::kMaxSide || h > Texture::kMaxSide ||
        static_cast<int64_t>(w) * h > kMaxPixels) {
        SetError(error, "image: size " + std::to_string(w) + "x" + std::to_string(h) + " out of range");
        return std::nullopt;
    }
    // The header's size bounds what decoding may hold at once, whatever the chunks claim.
    DecodeBudget budget(DecodeBudgetFor(size, w, h));
    // The final 4 asks for RGBA whatever the file holds; `comp` still receives the file's own
    // channel count.
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
    if (!pixels) {
        // A refusal by the budget is reported with its limit, ahead of stb's own reason.
        if (budget.Refused() > 0) {
            SetError(error, "image: decoding would need more than " + std::to_string(budget.Limit()) + " bytes");
        } else {
            SetError(error, std::string("image: decode failed (") + stbi_failure_reason() + ")");
        }
        return std::nullopt;
    }
    Texture tex(w, h);
    if (tex.Empty()) {
        // The stb buffer belongs to this function, so this early return has to free it too.
        stbi_image_free(pixels);
        SetError(error, "image: size out of range");
        return std::nullopt;
    }
    std::memcpy(tex.Pixels().data(), pixels, static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return tex;
}

std::optional<Texture> ImageFile::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        SetError(error, "image: cannot open " + path);
        return std::nullopt;
    }
    // Opening at the end makes tellg the file size. A failed tellg gives -1 and is turned away
    // together with empty files.
    std::streamoff end = in.tellg();
    if (end <= 0 || static_cast<unsigned long long>(end) > kMaxFileBytes) {
        SetError(error, "image: bad size of " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(end));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), end)) {
        SetError(error, "image: cannot read " + path);
        return std::nullopt;
    }
    std::string why;
    // Collected locally so the path can be added to the message.
    auto tex = Decode(bytes.data(), bytes.size(), &why);
    if (!tex) SetError(error, why + " in " + path);
    return tex;
}

bool ImageFile::WritePng(const Texture& tex, const std::string& path, std::string* error) {
    if (tex.Empty()) {
        SetError(error, "png: empty image");
        return false;
    }
    // The writer gets the pixels as raw bytes with a row stride of width times 4, which holds only
    // while a Pixel is exactly four bytes.
    static_assert(sizeof(Pixel) == 4);
    if (!stbi_write_png(path.c_str(), tex.Width(), tex.Height(), 4, tex.Pixels().data(), tex.Width() * 4)) {
        SetError(error, "png: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace render
