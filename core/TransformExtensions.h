#pragma once
#include <string_view>

#include "platform/engine/Transform.h"

namespace TransformExtensions {
// Breadth-first by exact name, root first; nullptr when none.
engine::Transform* FindRecursive(engine::Transform* root, std::string_view target);
}  // namespace TransformExtensions
