#pragma once
// Writes a random float into the renderer's property block: once, or every frame.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

class MaterialValueRandomizer : public engine::Component {
public:
    std::string materialPropertyName;
    // The range, both ends included.
    engine::Vector2 randomValuesEndpoints{0, 0};
    // One value at the start instead of a new one every frame.
    bool isStatic = false;
    engine::Ref<render::Renderer> mRenderer;
    std::unique_ptr<render::MaterialPropertyBlock> mProperties;

    void OnInit();
    void UpdateRandomValue();

protected:
    void OnStart() override { OnInit(); }
    void OnUpdate() override {
        if (!isStatic) UpdateRandomValue();
    }
};
