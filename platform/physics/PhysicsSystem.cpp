/*
 * Owns the physics worlds, one per scene for the ground and one per canvas or root object for the
 * UI, and steps them in the fixed step. Worlds are made when first asked for; a ground world
 * leaves the map when its scene unloads, a UI world once it is empty and unused. The layer matrix
 * is kept symmetric for both kinds.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/engine/Engine.h"
#include "platform/physics/GroundWorld.h"
#include "platform/physics/UiWorld.h"
#include "platform/ui/Canvas.h"

namespace physics {

PhysicsSystem::PhysicsSystem() {
    for (auto& row : matrix_) row = 0xFFFFFFFFu;
}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(engine::Engine& engine) {
    if (auto* s = engine.GetSystem<PhysicsSystem>()) return *s;
    auto s = std::make_shared<PhysicsSystem>();
    engine.AddSystem(s);
    return *s;
}

std::shared_ptr<GroundWorld> PhysicsSystem::GroundWorldOf(engine::Scene& scene) {
    auto& w = ground_[&scene];
    if (!w) w = std::make_shared<GroundWorld>(*this);
    return w;
}

GroundWorld* PhysicsSystem::FindGroundWorld(engine::Scene& scene) const {
    auto it = ground_.find(&scene);
    return it == ground_.end() ? nullptr : it->second.get();
}

std::shared_ptr<UiWorld> PhysicsSystem::UiWorldOf(engine::GameObject& object) {
    const engine::GameObject* key = nullptr;
    if (auto* canvas = object.GetComponentInParent<ui::Canvas>())
        key = &canvas->GetGameObject();
    else
        key = &object.GetTransform().Root()->GetGameObject();
    // The lookup inserts a null entry for a new key, which the next line fills.
    auto& w = ui_[key];
    if (!w) w = std::make_shared<UiWorld>(*this, uiGravity);
    return w;
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        // Both rows change, so the order of the layers does not matter: ignoring 9 and 11 clears
        // bit 11 of row 9 and bit 9 of row 11.
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    } else {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    }
}

bool PhysicsSystem::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (matrix_[a] >> b) & 1u;
}

void PhysicsSystem::StepAll(float dt) {
    // Copies: callbacks may create or drop worlds.
    std::vector<std::shared_ptr<GroundWorld>> ground;
    for (auto& [scene, w] : ground_) ground.push_back(w);
    for (auto& w : ground) w->Step(dt);
    std::vector<std::shared_ptr<UiWorld>> ui;
    for (auto it = ui_.begin(); it != ui_.end();) {
        // A count of 1 means that only this map still holds the world.
        if (it->second.use_count() == 1 && it->second->Empty()) {
            it = ui_.erase(it);
            continue;
        }
        ui.push_back(it->second);
        ++it;
    }
    // The UI list was taken after the ground steps, so a UI world made by a ground callback is
    // stepped in this same call.
    for (auto& w : ui) w->Step(dt);
}

void PhysicsSystem::OnFixedStep(engine::Engine& engine) { StepAll(engine.GetTime().FixedDeltaTime()); }

void PhysicsSystem::OnSceneUnloading(engine::Engine&, engine::Scene& scene) { ground_.erase(&scene); }

void PhysicsSystem::OnQuit(engine::Engine&) {}

}  // namespace physics
