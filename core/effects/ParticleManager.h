#pragma once
// Keeps detached particle systems until their last particle has died, then destroys them.
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"
#include "platform/render/ParticleSystem.h"

class ParticleManager : public Singleton<ParticleManager> {
public:
    std::vector<engine::Ref<render::ParticleSystem>> particleSystems;

    // Stops the system's emission and moves it under the manager (keeping its world position).
    void OrphanParticleSystem(render::ParticleSystem* system);

protected:
    void OnUpdate() override;
};
