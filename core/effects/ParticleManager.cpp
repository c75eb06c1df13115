/*
 * Keeps a list of detached particle systems, which OrphanParticleSystem fills and OnUpdate empties
 * as each system runs out of particles.
 */
#include "core/effects/ParticleManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

void ParticleManager::OrphanParticleSystem(render::ParticleSystem* system) {
    if (!system || !system->IsAlive()) return;
    system->emissionEnabled = false;
    system->GetTransform().SetParent(&GetTransform(), true);
    // A system handed over twice keeps a single entry.
    bool kept = std::any_of(particleSystems.begin(), particleSystems.end(),
                            [system](const engine::Ref<render::ParticleSystem>& r) { return r.Get() == system; });
    if (!kept) particleSystems.emplace_back(system);
}

void ParticleManager::OnUpdate() {
    // Going from the back, an erase shifts only entries already visited: three entries are taken
    // as 2, 1, 0. Entries whose system is already gone are simply erased.
    for (size_t i = particleSystems.size(); i-- > 0;) {
        render::ParticleSystem* system = particleSystems[i].Get();
        if (system && system->ParticleCount() >= 1) continue;
        if (system) engine::Destroy(&system->GetGameObject());
        particleSystems.erase(particleSystems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
