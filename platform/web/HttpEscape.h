#pragma once
// Percent-encoding of text placed into URLs and forms.
#include <string>
#include <string_view>

namespace web {

// RFC 3986 data segment: letters, digits and "-._~" stay, every other byte becomes %XX
// (upper-case hex). "name#12 a" -> "name%2312%20a".
std::string UrlEscape(std::string_view text);
// application/x-www-form-urlencoded value: as UrlEscape (blank as %20).
std::string FormEscape(std::string_view text);
// Decodes %XX and, when plusIsSpace, "+" as a blank. Malformed escapes stay as written.
std::string UrlUnescape(std::string_view text, bool plusIsSpace = false);

}  // namespace web
