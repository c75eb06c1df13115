/*
 * Builds stb_image and stb_image_write into the program and routes the decoder's allocations
 * through DecodeBudget. Constructing a budget makes it current on its thread, and the static hooks
 * charge it until it is destroyed. Each block stores its size in a header, so the hooks must be
 * used together: a plain free() on their pointers would get the wrong address.
 */
#include "platform/render/StbImage.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace render {

namespace {

// Null means no budget is in scope, and then allocations are not limited.
thread_local DecodeBudget* current = nullptr;

// Each block carries its size in front, so that frees and reallocations can be counted.
constexpr size_t kHeader = alignof(std::max_align_t);

size_t SizeOf(void* block) {
    size_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(block) - kHeader, sizeof size);
    return size;
}

// The header is as long as the strictest standard alignment, so the pointer after it stays as well
// aligned as the one malloc gave.
void* Wrap(void* raw, size_t bytes) {
    if (!raw) return nullptr;
    std::memcpy(raw, &bytes, sizeof bytes);
    return static_cast<unsigned char*>(raw) + kHeader;
}

}  // namespace

// Budgets nest: an inner one takes all charges until it ends, then the outer one resumes. They
// must therefore end in reverse order, on the thread that made them.
DecodeBudget::DecodeBudget(size_t limitBytes) : limit_(limitBytes), outer_(current) { current = this; }

DecodeBudget::~DecodeBudget() { current = outer_; }

bool DecodeBudget::Take(size_t bytes) {
    // Subtracting instead of adding avoids overflow. With a limit of 100 and 70 live, 30 passes
    // and 31 is refused.
    if (bytes > limit_ || live_ > limit_ - bytes) {
        if (bytes > refused_) refused_ = bytes;
        return false;
    }
    live_ += bytes;
    if (live_ > peak_) peak_ = live_;
    return true;
}

void* DecodeBudget::Allocate(size_t bytes) {
    // Adding the header to such a size would wrap around and allocate a tiny block.
    if (bytes > SIZE_MAX - kHeader) return nullptr;
    if (current && !current->Take(bytes)) return nullptr;
    void* raw = std::malloc(bytes + kHeader);
    if (!raw && current) current->live_ -= bytes;
    return Wrap(raw, bytes);
}

void* DecodeBudget::Reallocate(void* block, size_t bytes) {
    if (!block) return Allocate(bytes);
    if (bytes > SIZE_MAX - kHeader) return nullptr;
    const size_t old = SizeOf(block);
    if (current) {
        // The old size comes off before the new one is charged, so a lone block of 60 can grow to
        // 90 under a limit of 100.
        current->live_ -= old < current->live_ ? old : current->live_;
        if (!current->Take(bytes)) {
            current->live_ += old;  // the old block stays valid
            return nullptr;
        }
    }
    void* raw = std::realloc(static_cast<unsigned char*>(block) - kHeader, bytes + kHeader);
    if (!raw) {
        if (current) current->live_ = current->live_ - bytes + old;
        return nullptr;
    }
    // realloc carried the old header along, so the new size has to be written over it.
    return Wrap(raw, bytes);
}

void DecodeBudget::Free(void* block) {
    if (!block) return;
    const size_t size = SizeOf(block);
    // The block may have been allocated before this budget began; stopping at zero keeps the
    // unsigned count from wrapping.
    if (current) current->live_ -= size < current->live_ ? size : current->live_;
    std::free(static_cast<unsigned char*>(block) - kHeader);
}

}  // namespace render

// stb_image wants all three macros or none, and they must stand before its include to take effect.
#define STBI_MALLOC(sz) render::DecodeBudget::Allocate(sz)
#define STBI_REALLOC(p, sz) render::DecodeBudget::Reallocate(p, sz)
#define STBI_FREE(p) render::DecodeBudget::Free(p)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wall"
#pragma clang diagnostic ignored "-Wextra"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
