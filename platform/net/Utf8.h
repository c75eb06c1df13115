#pragma once
// Strict UTF-8 validation of network text.
#include <string_view>

namespace net {

// False on bad lead/continuation bytes, overlong forms, surrogates and code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace net
