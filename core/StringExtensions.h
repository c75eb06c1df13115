#pragma once
#include <string>
#include <string_view>

namespace StringExtensions {
// First character upper-cased (ASCII), the rest unchanged; "" stays "".
std::string ToCapitalizeFirstLetter(std::string_view text);
// UTF-8 text in capitals: ASCII letters and the accented Latin letters (à to þ); other
// characters unchanged.
std::string ToUpper(std::string_view text);
// Puts the text on the system clipboard.
void ToClipboard(const std::string& text);
}  // namespace StringExtensions
