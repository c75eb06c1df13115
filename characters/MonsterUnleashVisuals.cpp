/*
 * Switches the unleash effects on and off, with currentUnleashVFXIdle as the state kept between
 * calls: the on branch fills it, the off branch destroys the object and clears it.
 */
#include "characters/MonsterUnleashVisuals.h"

#include "core/animation/MaterialValueAnim.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void MonsterUnleashVisuals::TriggerMonsterEffects(bool state) {
    if (unleashVFXIdle.empty() || unleashVFXIncidental.empty()) return;
    engine::Engine& e = GetEngine();
    const engine::Vector3 at = GetTransform().Position();
    if (state) {
        if (auto* a = anim.Get()) a->UpdateValue();
        if (engine::GameObject* idle = e.Instantiate(unleashVFXIdle, &GetTransform())) {
            idle->GetTransform().SetPosition(at);
            // Two on calls in a row would otherwise leave two idle effects; the old one goes once
            // its replacement exists.
            if (auto* old = currentUnleashVFXIdle.Get()) engine::Destroy(old);
            currentUnleashVFXIdle = idle;
        }
        if (engine::GameObject* burst = e.Instantiate(unleashVFXIncidental)) {
            burst->GetTransform().SetPosition(at);
            // No reference to the burst is kept, so its removal is scheduled here and a later off
            // call does not cut it short.
            e.Destroy(burst, kBurstSeconds);
        }
        return;
    }
    if (auto* a = anim.Get()) a->SetMaterialValues(0.0f);
    if (auto* idle = currentUnleashVFXIdle.Get()) engine::Destroy(idle);
    currentUnleashVFXIdle.Reset();
}
