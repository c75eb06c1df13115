#pragma once
// The component T on the descendant of root with the given name (root included), or nullptr.
#include <string_view>

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"

template <class T>
T* ComponentBelow(engine::Transform& root, std::string_view name) {
    auto* t = TransformExtensions::FindRecursive(&root, name);
    return t ? t->GetGameObject().GetComponent<T>() : nullptr;
}
