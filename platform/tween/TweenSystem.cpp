/*
 * Ties tweens to the engine loop: the manager sits in an engine slot, and fetching it through
 * ManagerOf first installs the system that advances it.
 */
#include "platform/tween/TweenSystem.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace tween {

void TweenSystem::OnAfterUpdate(engine::Engine& e) {
    const engine::Time& t = e.GetTime();
    e.Slot<TweenManager>().Update(t.DeltaTime(), t.UnscaledDeltaTime());
}

TweenManager& TweenSystem::ManagerOf(engine::Engine& e) {
    if (!e.GetSystem<TweenSystem>()) e.AddSystem(std::make_shared<TweenSystem>());
    return e.Slot<TweenManager>();
}

}  // namespace tween
