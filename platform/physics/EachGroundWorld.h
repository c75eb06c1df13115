#pragma once
// The ground worlds of the current engine's loaded scenes, for the queries over all of them.
#include "platform/engine/Engine.h"
#include "platform/physics/GroundWorld.h"
#include "platform/physics/PhysicsSystem.h"

namespace physics {

template <class F>
void ForEachGroundWorld(F&& f) {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return;
    auto* sys = e->GetSystem<PhysicsSystem>();
    if (!sys) return;
    for (const auto& [scene, w] : sys->GroundWorlds())
        if (w) f(*w);
}

}  // namespace physics
