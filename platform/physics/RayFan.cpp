#include "platform/physics/RayFan.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace physics {

RayFan::RayFan(engine::Vector3 origin, float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  auto* sys = e ? e->GetSystem<PhysicsSystem>() : nullptr;
  if (!sys) return;
  for (const auto& [scene, w] : sys->GroundWorlds())
    if (w) parts_.push_back({w.get(), w->GatherFan(origin, maxDistance, layerMask, triggers)});
}

std::optional<RaycastHit> RayFan::Cast(engine::Vector3 direction) const {
  // The nearest over the worlds, the first one on a tie, as Physics::Raycast.
  std::optional<RaycastHit> best;
  for (const Part& part : parts_) {
    auto hit = part.world->RaycastFan(*part.shapes, direction);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  return best;
}

}  // namespace physics
