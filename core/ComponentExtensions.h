/*
 * Looks up a component through the game object and reports success as a bool; found is overwritten
 * even on a miss, then with null.
 */
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ComponentExtensions {
template <class T>
bool TryGetComponentInChildren(const engine::Component& component, bool includeInactive, T*& found) {
    found = component.GetGameObject().GetComponentInChildren<T>(includeInactive);
    return found != nullptr;
}
template <class T>
bool TryGetComponentInChildren(const engine::Component& component, T*& found) {
    return TryGetComponentInChildren(component, false, found);
}
}  // namespace ComponentExtensions
