#pragma once
// The solver under the ground world and the UI worlds: one b2World, its contact filter by the
// colliders' layers, the contacts of a step queued and delivered to the colliders' objects
// afterwards, and the solver bodies and fixtures behind the collider and body components. The
// world above it says how its colliders are shaped and placed, and how a contact reads to its
// receivers.
#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace physics {

class PhysicsSystem;

// The solver body of a body component.
struct SolverBody {
    engine::Component* component = nullptr;
    b2Body* body = nullptr;
    size_t index = 0;  // in the core's list
};

// The fixtures of a collider component: on the solver body of the body it moves with, or on a
// static body of its own that follows its transform.
struct SolverCollider {
    engine::Component* component = nullptr;
    b2Body* ownBody = nullptr;
    b2Body* body = nullptr;  // where the fixtures are
    SolverBody* attached = nullptr;
    std::vector<b2Fixture*> fixtures;
    b2Vec2 lastPos{0, 0};
    float lastAngle = 0;
    int lastLayer = 0;
    size_t index = 0;          // in the core's list
    bool pending = true;       // built at the next step or query
    bool refused = false;      // its transform was last refused (logged once)
    std::vector<float> shape;  // what it was built from
};

// A contact that began or ended in a step.
struct SolverContact {
    engine::Ref<engine::Component> a, b;
    b2Vec2 normal{0, 0};  // from a toward b, unit or zero
    bool begin = false;
    bool trigger = false;
};

// Where a collider's transform puts it in the solver; not accepted when the solver must not
// take it (see SolverInput.h).
struct SolverPose {
    b2Vec2 position{0, 0};
    float angle = 0;
    bool accepted = true;
};

// What a world tells the core about its components.
class SolverWorldSide {
public:
    virtual ~SolverWorldSide() = default;
    virtual SolverCollider* BindingOf(engine::Component& collider) const = 0;
    // The values the collider's shape is built from; a change rebuilds it.
    virtual void Signature(const engine::Component& collider, std::vector<float>& out) const = 0;
    virtual SolverPose Pose(const engine::Component& collider) const = 0;
    // The body the collider moves with (brought to its transform first), or nullptr.
    virtual SolverBody* BodyFor(engine::Component& collider) = 0;
    // Adds the collider's fixtures (Box2dCore::AddFixture) at origin in body space, turned by angle.
    virtual void BuildShapes(SolverCollider& binding, b2Vec2 origin, float angle) = 0;
    // A body's fixtures changed.
    virtual void ShapesChanged(SolverBody& body) { (void)body; }
    // One side of a contact: first the collider's own callbacks, then each enabled component of
    // its object and of its body's object.
    virtual void Callbacks(engine::Component& self, engine::Component& other, b2Vec2 normalTowardSelf,
                           const SolverContact& contact) = 0;
    virtual void Notify(engine::Component& receiver, engine::Component& self, engine::Component& other,
                        b2Vec2 normalTowardSelf, const SolverContact& contact) = 0;
};

class Box2dCore : public b2ContactListener, public b2ContactFilter {
public:
    struct Options {
        b2Vec2 gravity{0, 0};
        bool allowSleeping = true;
        bool contactNormals = false;  // measure each contact's normal when queued
    };
    Box2dCore(PhysicsSystem& system, SolverWorldSide& side, Options options);
    ~Box2dCore() override;

    b2World& World() { return world_; }
    const b2World& World() const { return world_; }
    PhysicsSystem& System() const { return *system_; }
    const std::vector<SolverCollider*>& Colliders() const { return colliders_; }
    const std::vector<SolverBody*>& Bodies() const { return bodies_; }

    // The collider of a fixture made through AddFixture.
    static SolverCollider* BindingOf(const b2Fixture* f);
    template <class T>
    static T* ComponentOf(const b2Fixture* f) {
        SolverCollider* bd = BindingOf(f);
        return bd ? static_cast<T*>(bd->component) : nullptr;
    }

    // Registers a collider; it is built at the next BuildPending.
    void AddCollider(SolverCollider& bd);
    // Destroys its fixtures (their contacts end) and forgets it.
    void RemoveCollider(SolverCollider& bd);
    void MarkPending(SolverCollider& bd);
    void AddBody(SolverBody& bd, const b2BodyDef& def);
    // Once the component no longer offers the body: its colliders are built again (on another
    // body or standing alone), then the solver body goes.
    void RemoveBody(SolverBody& bd);

    // Builds the colliders added or marked since; with checkChanges also those whose signature
    // changed.
    void BuildPending(bool checkChanges);
    void Build(SolverCollider& bd);
    void AddFixture(SolverCollider& bd, b2FixtureDef def);
    // Refilters colliders whose layer changed; moves static colliders to their transforms.
    void SyncColliders();
    void Step(float dt);
    // Delivers the contacts queued so far, both sides, while both colliders exist. What the
    // callbacks cause is delivered next time.
    void Dispatch();

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    void BeginContact(b2Contact* c) override { Queue(c, true); }
    void EndContact(b2Contact* c) override { Queue(c, false); }

private:
    void Queue(b2Contact* c, bool begin);
    void DestroyFixtures(SolverCollider& bd);
    void Deliver(engine::Component& self, engine::Component& other, b2Vec2 normalTowardSelf, const SolverContact& e);

    PhysicsSystem* system_;
    SolverWorldSide* side_;
    Options options_;
    b2World world_;
    std::vector<SolverCollider*> colliders_;
    std::vector<SolverBody*> bodies_;
    std::vector<SolverContact> events_;
    size_t pendingCount_ = 0;
    std::vector<float> scratch_;
};

}  // namespace physics
