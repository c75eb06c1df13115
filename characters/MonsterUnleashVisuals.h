#pragma once
// The hide-and-seek monster's unleash look: a material animation, an idle effect that stays
// under the monster and a one-off burst left in the scene.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class MaterialValueAnim;

class MonsterUnleashVisuals : public engine::Component {
public:
    static constexpr const char* kIdleEffect = "Prefabs/VFX/Monster/UnleashIdle";
    static constexpr const char* kIncidentalEffect = "Prefabs/VFX/Monster/UnleashBurst";
    // How long a burst stays in the scene.
    static constexpr float kBurstSeconds = 2.0f;

    engine::Ref<MaterialValueAnim> anim;
    // Effect templates; without both every call is ignored.
    std::string unleashVFXIdle, unleashVFXIncidental;
    engine::Ref<engine::GameObject> currentUnleashVFXIdle;

    // On: the material animation restarts, the idle effect starts under this object and a burst
    // plays once at its place. Off: the material goes back to 0 and the idle effect is removed.
    void TriggerMonsterEffects(bool state);
    bool HasIdleEffect() const { return bool(currentUnleashVFXIdle); }
};
