// User text (chat, names) through the rich-text parser and the UTF-8 decoder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/render/RichText.h"
#include "platform/render/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const auto& run : render::RichText::Parse(text)) total += run.text.size();
    // Markup only ever removes or upper-cases bytes.
    if (total > size) __builtin_trap();
    for (char32_t cp : render::Utf8::Decode(text))
        if (cp > 0x10FFFF) __builtin_trap();
    return 0;
}
