/*
 * Holds a shadow colour and two intensities as editable fields and publishes them when the
 * component is created.
 */
#pragma once
// Sets the global shadow values that the world shaders read.
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

class ShadowData : public engine::Component {
public:
    static constexpr const char* kShadowColor = "_ShadowColor0";
    static constexpr const char* kDiffuseShadow = "_DiffuseShadow";
    static constexpr const char* kCelShadow = "_CelShadow";

    engine::Color shadowColor0 = engine::Color::Black();
    float diffuseShadowIntensity = 0.1f;
    float celShadowIntensity = 0.2f;

    // Has to be called again after a field changes, since nothing here watches the fields.
    void UpdateLightValues();

protected:
    void OnCreate() override { UpdateLightValues(); }
};
