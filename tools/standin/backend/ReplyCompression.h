#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace standin {

// Whether an Accept-Encoding header value admits `coding` (a listed coding or "*", not at q=0).
bool AcceptsCoding(std::string_view acceptEncoding, std::string_view coding);

// `body` in brotli at the quality a server compresses answers on the fly with (the library's
// default, 11, is meant for files compressed once, and takes ~1 ms per KB); empty on failure.
std::optional<std::string> BrotliOnTheFly(std::string_view body);

}  // namespace standin
