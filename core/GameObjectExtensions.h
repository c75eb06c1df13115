#pragma once
#include "platform/engine/GameObject.h"

namespace GameObjectExtensions {
template <class T>
T* GetOrAddComponent(engine::GameObject& object) {
    if (T* t = object.GetComponent<T>()) return t;
    return object.AddComponent<T>();
}
// The object's layer and, with includeChildren, every descendant's (inactive ones too).
void SetLayer(engine::GameObject& object, int layer, bool includeChildren);
}  // namespace GameObjectExtensions
