/*
 * Null-tolerant front for the transform's own breadth-first search: a null root gives nullptr.
 */
#include "core/TransformExtensions.h"

namespace TransformExtensions {

engine::Transform* FindRecursive(engine::Transform* root, std::string_view target) {
    return root ? root->FindBreadthFirst(target) : nullptr;
}

}  // namespace TransformExtensions
