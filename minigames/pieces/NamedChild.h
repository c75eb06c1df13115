#pragma once
// A mini-game's named descendant, or its component, found the way the widgets find their pieces.
#include <string_view>

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace NamedChild {

inline engine::Ref<engine::GameObject> Object(engine::Transform& root, std::string_view name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return engine::Ref<engine::GameObject>(t ? &t->GetGameObject() : nullptr);
}

template <class T>
engine::Ref<T> Component(engine::Transform& root, std::string_view name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return engine::Ref<T>(t ? t->GetGameObject().GetComponent<T>() : nullptr);
}

}  // namespace NamedChild
