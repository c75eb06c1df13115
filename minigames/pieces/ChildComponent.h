#pragma once
// The component of a descendant found by name, as a reference (empty when either is missing).
#include <string_view>

#include "core/TransformExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ChildComponent {

template <class C>
engine::Ref<C> Find(engine::Transform& root, std::string_view name) {
    engine::Transform* t = TransformExtensions::FindRecursive(&root, name);
    return engine::Ref<C>(t ? t->GetGameObject().GetComponent<C>() : nullptr);
}

}  // namespace ChildComponent
