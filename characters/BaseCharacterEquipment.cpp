/*
 * Base behaviour of a body: finds its animator and face on the same object and merges its
 * renderers' bounds.
 */
#include "characters/BaseCharacterEquipment.h"

#include "characters/BodyAnimator.h"
#include "characters/ExpressionStateMachine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

int32_t BaseCharacterEquipment::GetDefaultCosmetic(DataCosmeticType type, DataCosmeticGender gender) {
    return DefaultCosmetics::ForSlot(type, gender);
}

void BaseCharacterEquipment::Init() {
    animator = GetGameObject().GetComponent<BodyAnimator>();
    // Virtual, and called once animator is set but before expressionStateMachine is, so an
    // override can rely only on the first.
    OverrideAnimatorController();
    expressionStateMachine = GetGameObject().GetComponent<ExpressionStateMachine>();
}

render::Bounds BaseCharacterEquipment::GetBounds() const {
    auto renderers = GetRenderers();
    if (renderers.empty()) return {};
    // Starts from a real renderer, as empty bounds would pull in the world origin.
    render::Bounds b = renderers.front()->WorldBounds();
    for (size_t i = 1; i < renderers.size(); ++i) b.Encapsulate(renderers[i]->WorldBounds());
    b.center = b.center - GetTransform().Position();
    return b;
}
