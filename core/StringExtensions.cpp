/*
 * Upper-cases text by working directly on its UTF-8 bytes, and hands text to the clipboard of the
 * current engine. The case changes never alter the length in bytes.
 */
#include "core/StringExtensions.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/engine/Engine.h"

namespace StringExtensions {

std::string ToCapitalizeFirstLetter(std::string_view text) {
    std::string out(text);
    // Only a to z match, so a text that starts with an accented letter comes back unchanged.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00E0..U+00FE are two bytes C3 A0..BE; their capitals are C3 80..9E (not U+00F7, the
            // division sign).
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // For example é, C3 A9, becomes É, C3 89. ß is C3 9F, below the range, and stays.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        }
    }
    return out;
}

void ToClipboard(const std::string& text) {
    // Does nothing when there is no current engine.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) clipboard::SetText(*e, text);
}

}  // namespace StringExtensions
