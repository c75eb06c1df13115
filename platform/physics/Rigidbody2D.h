#pragma once
// A body on a UI image, simulated in its canvas's 2D world in the fixed step: velocity, forces
// and impulses, gravity (scaled per body) and damping. Units are the canvas's (pixels of a
// screen-space canvas), seconds and unit mass per square unit of density.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace physics {

class UiWorld;
struct Body2DBinding;

enum class ForceMode2D { Force, Impulse };
enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public engine::Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    // Template values, read when the body joins its world (and by SetXxx later).
    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float mass = 1;
    bool freezeRotation = true;

    engine::Vector2 Velocity() const;
    void SetVelocity(engine::Vector2 v);
    void AddForce(engine::Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    engine::Vector2 Position() const;
    void SetPosition(engine::Vector2 p);
    // An unsimulated body stays where it is and touches nothing.
    bool Simulated() const { return simulated_; }
    void SetSimulated(bool value);
    void SetGravityScale(float value);
    void SetLinearDamping(float value);
    void SetBodyType(BodyType2D value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiWorld;
    friend class Collider2D;
    bool simulated_ = true;
    std::shared_ptr<UiWorld> world_;
    std::unique_ptr<Body2DBinding> binding_;
};

}  // namespace physics
