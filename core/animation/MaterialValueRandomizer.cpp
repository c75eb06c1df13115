/*
 * Draws a float and writes it through a property block filled from the renderer at the start, so
 * the other values found there are written back with it.
 */
#include "core/animation/MaterialValueRandomizer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void MaterialValueRandomizer::OnInit() {
    mRenderer = engine::Ref<render::Renderer>(GetComponent<render::Renderer>());
    mProperties = std::make_unique<render::MaterialPropertyBlock>();
    if (!mRenderer) return;
    mRenderer->GetPropertyBlock(*mProperties);
    // The static value is drawn here because OnUpdate skips static objects.
    if (isStatic) UpdateRandomValue();
}

void MaterialValueRandomizer::UpdateRandomValue() {
    if (!mRenderer || !mProperties) return;
    float v = GetEngine().GetRandom().Range(randomValuesEndpoints.x, randomValuesEndpoints.y);
    mProperties->SetFloat(materialPropertyName, v);
    mRenderer->SetPropertyBlock(*mProperties);
}
