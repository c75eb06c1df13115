#pragma once
// Reads the stored unlock patterns "UnlockPatterns/PatternUnlock{n}": {"pattern": [node, ...]}.
#include <optional>
#include <string>

#include "tasks/pattern/PatternPieces.h"

namespace engine {
class Resources;
}

namespace UnlockPatternResource {

// The resource path of pattern n.
std::string PathOf(int n);
// The pattern, or nothing (with the reason in *error) when the file is missing or malformed.
std::optional<PatternUnlockTemplate> Load(const engine::Resources& resources, int n, std::string* error = nullptr);
// Parses the file's text; nothing for anything but an object with an array of integers.
std::optional<PatternUnlockTemplate> Parse(const std::string& text, std::string* error = nullptr);

}  // namespace UnlockPatternResource
