/*
 * Fills the list with the renderers below its object, inactive ones included, and makes a fresh
 * property block.
 */
#include "world/LedPattern.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

void LedPattern::OnCreate() {
    ledRenderers.clear();
    for (render::Renderer* r : GetGameObject().GetComponentsInChildren<render::Renderer>(true))
        ledRenderers.emplace_back(r);
    propertyBlock = std::make_unique<render::MaterialPropertyBlock>();
}
