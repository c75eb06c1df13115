/*
 * Sets a layer on one object, or through a depth-first walk whose visitor returns true after each
 * object it changes.
 */
#include "core/GameObjectExtensions.h"

namespace GameObjectExtensions {

void SetLayer(engine::GameObject& object, int layer, bool includeChildren) {
    if (!includeChildren) {
        object.SetLayer(layer);
        return;
    }
    object.VisitDepthFirst(true, [layer](const engine::GameObject& g) {
        const_cast<engine::GameObject&>(g).SetLayer(layer);
        return true;
    });
}

}  // namespace GameObjectExtensions
