#pragma once
// A collider of a UI canvas's own 2D world, in the canvas's units (its objects' world x and y).
// It moves with the nearest Rigidbody2D on its object or ancestors, or stands still where its
// transform is. Each canvas has a world of its own; objects of different canvases never touch.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace physics {

class Collider2D;
class Rigidbody2D;
class UiWorld;
struct Collider2DBinding;

struct Collision2D {
    Collider2D* collider = nullptr;  // the other collider
    std::string otherName;           // its object's name
    engine::Vector2 normal;          // unit, from the other collider toward this one
};

// Components that want the 2D contact reports of their object.
class ContactReceiver2D {
public:
    virtual ~ContactReceiver2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

class Collider2D : public engine::Component {
public:
    Collider2D();
    ~Collider2D() override;

    engine::Vector2 offset;
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;

    std::function<void(const Collision2D&)> onCollisionEnter;
    std::function<void(const Collision2D&)> onCollisionExit;

    Rigidbody2D* AttachedRigidbody() const;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiWorld;
    std::shared_ptr<UiWorld> world_;
    std::unique_ptr<Collider2DBinding> binding_;
};

class BoxCollider2D : public Collider2D {
public:
    engine::Vector2 size{100, 100};
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 50;
};

}  // namespace physics
