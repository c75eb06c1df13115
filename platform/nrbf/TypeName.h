#pragma once
// Type names as the stream carries them: "System.Collections.Generic.List`1[[Item, Lib, Version=...]]".
#include <functional>
#include <string>
#include <string_view>

namespace nrbf {

// The simple name of a library identity: "GameClient" of "GameClient, Version=0.0.0.0, ...".
std::string_view LibrarySimpleName(std::string_view identity);

// Parses a type name and rebuilds it with every generic argument's library replaced by
// mapLibrary(library as written). Throws Error on a malformed name (unbalanced brackets,
// wrong arity, nesting deeper than a few levels) or when mapLibrary throws.
std::string RewriteTypeName(std::string_view name,
                            const std::function<std::string(std::string_view library)>& mapLibrary);

}  // namespace nrbf
