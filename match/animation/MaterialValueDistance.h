#pragma once
// Feeds the local player's distance to one float of the renderer's property block, about ten
// times a second while the player is within 12 units.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

class MaterialValueDistance : public engine::Component {
public:
    static constexpr float kRange = 12.0f;
    static constexpr float kInterval = 0.1f;
    static constexpr float kInitialValue = 13.0f;

    std::string shaderNameValue;
    engine::Ref<render::Renderer> mRenderer;
    std::unique_ptr<render::MaterialPropertyBlock> mPropertyBlock;
    // Countdown of the write throttle.
    float updateRate = kInterval;

    void UpdateValue(float distance);

protected:
    void OnStart() override;
    void OnUpdate() override;
    // The local player's position, when a match with a local player is up.
    virtual std::optional<engine::Vector3> LocalPlayerPosition() const;
};
