#pragma once
// Steps the ground world of every loaded scene and the UI world of every canvas in each fixed
// step, after the components' fixed-step hooks, then delivers the contacts found. Added to an
// engine on first use by a collider or body.
#include <memory>
#include <unordered_map>

#include "platform/engine/System.h"
#include "platform/engine/Vector2.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace physics {

class GroundWorld;
class UiWorld;

class PhysicsSystem : public engine::System {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    static PhysicsSystem& Of(engine::Engine& engine);

    // Gravity of new UI worlds, in canvas units per second squared.
    engine::Vector2 uiGravity{0, -9.81f};

    std::shared_ptr<GroundWorld> GroundWorldOf(engine::Scene& scene);
    GroundWorld* FindGroundWorld(engine::Scene& scene) const;
    // The ground worlds of the loaded scenes.
    const std::unordered_map<engine::Scene*, std::shared_ptr<GroundWorld>>& GroundWorlds() const { return ground_; }
    // The world of the canvas above the object (or of its root without a canvas).
    std::shared_ptr<UiWorld> UiWorldOf(engine::GameObject& object);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;

    // One step of every world by dt (what the fixed step does).
    void StepAll(float dt);

    void OnFixedStep(engine::Engine& engine) override;
    void OnSceneUnloading(engine::Engine& engine, engine::Scene& scene) override;
    void OnQuit(engine::Engine& engine) override;

private:
    std::unordered_map<engine::Scene*, std::shared_ptr<GroundWorld>> ground_;
    std::unordered_map<const engine::GameObject*, std::shared_ptr<UiWorld>> ui_;
    uint32_t matrix_[32];
};

}  // namespace physics
