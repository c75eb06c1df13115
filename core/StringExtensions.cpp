#include "core/StringExtensions.h"

#include "platform/clipboard/Clipboard.h"
#include "platform/engine/Engine.h"

namespace StringExtensions {

std::string ToCapitalizeFirstLetter(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

void ToClipboard(const std::string& text) {
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) clipboard::SetText(*e, text);
}

}  // namespace StringExtensions
