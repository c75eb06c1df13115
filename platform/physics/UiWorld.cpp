#include "platform/physics/UiWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SolverInput.h"

namespace physics {

namespace {
// Canvas units per solver metre: keeps pixel speeds inside the solver's per-step limits.
constexpr float kUnitsPerMetre = 100.0f;

b2Vec2 ToSolver(engine::Vector2 v) { return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre}; }
engine::Vector2 FromSolver(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
bool Accepts(engine::Vector2 v) { return SolverAccepts(v.x, v.y); }
}  // namespace

struct Collider2DBinding {
  b2Body* ownBody = nullptr;
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  b2Fixture* fixture = nullptr;
  b2Vec2 lastPos{0, 0};
  bool pending = true;
  std::vector<float> shape;
};

struct Body2DBinding {
  b2Body* body = nullptr;
  engine::Vector2 lastWritten;
};

namespace {
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
}  // namespace

namespace {
void ShapeSignature(const Collider2D& c, std::vector<float>& out) {
  out.clear();
  const engine::Vector3 s = c.GetTransform().LossyScale();
  out.insert(out.end(), {c.offset.x, c.offset.y, s.x, s.y, c.isTrigger ? 1.0f : 0.0f, c.friction, c.bounciness});
  if (auto* b = dynamic_cast<const BoxCollider2D*>(&c)) out.insert(out.end(), {1, b->size.x, b->size.y});
  else if (auto* ci = dynamic_cast<const CircleCollider2D*>(&c)) out.insert(out.end(), {2, ci->radius});
}
}  // namespace

struct UiWorld::Impl : public b2ContactListener, public b2ContactFilter {
  Impl(PhysicsSystem& s, engine::Vector2 gravity) : system(&s), world(ToSolver(gravity)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
  }
  ~Impl() override { world.SetContactListener(nullptr); }

  struct Event {
    engine::Ref<Collider2D> a, b;
    b2Vec2 normal;  // from a to b
    bool begin;
    bool trigger;
  };

  PhysicsSystem* system;
  b2World world;
  std::vector<Collider2D*> colliders;
  std::vector<Rigidbody2D*> bodies;
  std::vector<Event> events;

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    return system->LayersCollide(a->GetGameObject().Layer(), b->GetGameObject().Layer());
  }
  void Queue(b2Contact* c, bool begin) {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) return;
    b2WorldManifold m;
    c->GetWorldManifold(&m);
    b2Vec2 n = c->GetManifold()->pointCount > 0 ? m.normal : b2Vec2(0, 0);
    if (n.LengthSquared() == 0) {
      n = c->GetFixtureB()->GetBody()->GetPosition() - c->GetFixtureA()->GetBody()->GetPosition();
      if (n.Normalize() == 0) n.SetZero();
    }
    events.push_back({a, b, n, begin, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()});
  }
  void BeginContact(b2Contact* c) override { Queue(c, true); }
  void EndContact(b2Contact* c) override { Queue(c, false); }

  void Destroy(Collider2DBinding& bd) {
    if (bd.fixture && bd.body) bd.body->DestroyFixture(bd.fixture);
    bd.fixture = nullptr;
    if (bd.ownBody) world.DestroyBody(bd.ownBody);
    bd.ownBody = bd.body = nullptr;
    bd.rigidbody = nullptr;
  }

  void BuildPending() {
    std::vector<float> now;
    for (Collider2D* c : colliders) {
      Collider2DBinding& bd = *c->binding_;
      if (!bd.pending) {
        ShapeSignature(*c, now);
        if (now == bd.shape) continue;
      }
      Build(*c, bd);
    }
  }

  void Build(Collider2D& c, Collider2DBinding& bd) {
    Destroy(bd);
    bd.pending = false;
    ShapeSignature(c, bd.shape);
    const engine::Transform& t = c.GetTransform();
    const engine::Vector3 s = t.LossyScale();
    const engine::Vector2 pos = Flat(t.Position());
    b2Vec2 origin(0, 0);
    if (Rigidbody2D* rb = c.AttachedRigidbody(); rb && rb->binding_) {
      bd.rigidbody = rb;
      bd.body = rb->binding_->body;
      origin = ToSolver(pos) - bd.body->GetPosition();
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      bd.lastPos = ToSolver(pos);
      if (!Accepts(pos)) {
        LogRefusedSolverInput("collider position", pos.x, pos.y);
        bd.lastPos.SetZero();
      }
      def.position = bd.lastPos;
      bd.ownBody = bd.body = world.CreateBody(&def);
    }
    if (!SolverAccepts(origin.x, origin.y)) {
      LogRefusedSolverInput("collider offset", origin.x, origin.y);
      origin.SetZero();
    }
    const b2Vec2 centre = origin + ToSolver({c.offset.x * std::fabs(s.x), c.offset.y * std::fabs(s.y)});
    b2FixtureDef def;
    def.isSensor = c.isTrigger;
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    b2PolygonShape box;
    b2CircleShape circle;
    if (auto* b = dynamic_cast<BoxCollider2D*>(&c)) {
      box.SetAsBox(std::max(0.0005f, std::fabs(b->size.x * s.x) * 0.5f / kUnitsPerMetre),
                   std::max(0.0005f, std::fabs(b->size.y * s.y) * 0.5f / kUnitsPerMetre), centre, 0);
      def.shape = &box;
    } else if (auto* ci = dynamic_cast<CircleCollider2D*>(&c)) {
      circle.m_p = centre;
      circle.m_radius = std::max(0.0005f, std::fabs(ci->radius) * std::max(std::fabs(s.x), std::fabs(s.y)) / kUnitsPerMetre);
      def.shape = &circle;
    } else {
      return;
    }
    bd.fixture = bd.body->CreateFixture(&def);
    if (bd.rigidbody) ApplyMass(*bd.rigidbody);
  }

  void ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.binding_->body;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (rb.mass > 0 && md.mass > 0) {
      const float k = rb.mass / md.mass;
      md.mass = rb.mass;
      md.I *= k;
      body->SetMassData(&md);
    }
  }

  void Deliver(Collider2D& self, Collider2D& other, b2Vec2 normalTowardSelf, const Event& e) {
    engine::Ref<Collider2D> selfRef(&self), otherRef(&other);
    Collision2D col;
    col.collider = &other;
    col.otherName = other.GetGameObject().Name();
    col.normal = {normalTowardSelf.x, normalTowardSelf.y};
    if (!e.trigger) {
      auto cb = e.begin ? self.onCollisionEnter : self.onCollisionExit;
      if (cb) cb(col);
    }
    std::vector<engine::Ref<engine::Component>> targets;
    for (engine::Component* comp : self.GetGameObject().Components()) targets.emplace_back(comp);
    Rigidbody2D* rb = self.binding_ ? self.binding_->rigidbody : nullptr;
    if (rb && &rb->GetGameObject() != &self.GetGameObject())
      for (engine::Component* comp : rb->GetGameObject().Components()) targets.emplace_back(comp);
    for (auto& ref : targets) {
      if (!selfRef || !otherRef) return;
      engine::Component* comp = ref.Get();
      if (!comp || !comp->Enabled()) continue;
      auto* r = dynamic_cast<ContactReceiver2D*>(comp);
      if (!r) continue;
      if (e.trigger) {
        if (e.begin) r->OnTriggerEnter2D(other);
        else r->OnTriggerExit2D(other);
      } else {
        if (e.begin) r->OnCollisionEnter2D(col);
        else r->OnCollisionExit2D(col);
      }
    }
  }

  void Dispatch() {
    std::vector<Event> pending;
    pending.swap(events);
    for (const Event& e : pending) {
      Collider2D* a = e.a.Get();
      Collider2D* b = e.b.Get();
      if (!a || !b) continue;
      Deliver(*a, *b, -e.normal, e);
      a = e.a.Get();
      b = e.b.Get();
      if (a && b) Deliver(*b, *a, e.normal, e);
    }
  }
};

UiWorld::UiWorld(PhysicsSystem& system, engine::Vector2 gravity) : impl_(std::make_unique<Impl>(system, gravity)) {}
UiWorld::~UiWorld() = default;

bool UiWorld::Empty() const { return impl_->colliders.empty() && impl_->bodies.empty(); }

void UiWorld::AddCollider(Collider2D& c) {
  if (c.binding_) return;
  c.binding_ = std::make_unique<Collider2DBinding>();
  impl_->colliders.push_back(&c);
}

void UiWorld::RemoveCollider(Collider2D& c) {
  if (!c.binding_) return;
  Rigidbody2D* rb = c.binding_->rigidbody;
  impl_->Destroy(*c.binding_);
  std::erase(impl_->colliders, &c);
  c.binding_.reset();
  if (rb && rb->binding_) impl_->ApplyMass(*rb);
}

void UiWorld::RebuildCollider(Collider2D& c) {
  if (c.binding_) c.binding_->pending = true;
}

void UiWorld::AddBody(Rigidbody2D& b) {
  if (b.binding_) return;
  b.binding_ = std::make_unique<Body2DBinding>();
  b2BodyDef def;
  b.binding_->lastWritten = Flat(b.GetTransform().Position());
  if (!Accepts(b.binding_->lastWritten)) {
    LogRefusedSolverInput("body position", b.binding_->lastWritten.x, b.binding_->lastWritten.y);
    b.binding_->lastWritten = {};
    const engine::Vector3 at = b.GetTransform().Position();
    b.GetTransform().SetPosition({0, 0, std::isfinite(at.z) ? at.z : 0.0f});
  }
  def.position = ToSolver(b.binding_->lastWritten);
  b.binding_->body = impl_->world.CreateBody(&def);
  impl_->bodies.push_back(&b);
  ApplyBodySettings(b);
  for (Collider2D* c : b.GetGameObject().GetComponentsInChildren<Collider2D>())
    if (c->binding_ && c->world_.get() == this) c->binding_->pending = true;
}

void UiWorld::RemoveBody(Rigidbody2D& b) {
  if (!b.binding_) return;
  b2Body* body = b.binding_->body;
  std::vector<Collider2D*> attached;
  for (Collider2D* c : impl_->colliders)
    if (c->binding_->body == body) attached.push_back(c);
  std::erase(impl_->bodies, &b);
  std::unique_ptr<Body2DBinding> gone = std::move(b.binding_);
  for (Collider2D* c : attached) impl_->Build(*c, *c->binding_);
  impl_->world.DestroyBody(body);
}

void UiWorld::ApplyBodySettings(Rigidbody2D& b) {
  if (!b.binding_) return;
  b2Body* body = b.binding_->body;
  switch (b.bodyType) {
    case BodyType2D::Dynamic: body->SetType(b2_dynamicBody); break;
    case BodyType2D::Kinematic: body->SetType(b2_kinematicBody); break;
    case BodyType2D::Static: body->SetType(b2_staticBody); break;
  }
  body->SetGravityScale(b.gravityScale);
  body->SetLinearDamping(std::max(0.0f, b.linearDamping));
  body->SetAngularDamping(std::max(0.0f, b.angularDamping));
  body->SetFixedRotation(b.freezeRotation);
  body->SetEnabled(b.Simulated());
  if (b.bodyType == BodyType2D::Dynamic) impl_->ApplyMass(b);
}

engine::Vector2 UiWorld::Velocity(const Rigidbody2D& b) const {
  return b.binding_ ? FromSolver(b.binding_->body->GetLinearVelocity()) : engine::Vector2{};
}

void UiWorld::SetVelocity(Rigidbody2D& b, engine::Vector2 v) {
  if (!b.binding_) return;
  if (!Accepts(v)) return LogRefusedSolverInput("velocity", v.x, v.y);
  b.binding_->body->SetLinearVelocity(ToSolver(v));
}

void UiWorld::AddForce(Rigidbody2D& b, engine::Vector2 f, bool impulse) {
  if (!b.binding_) return;
  if (!Accepts(f)) return LogRefusedSolverInput("force", f.x, f.y);
  if (impulse) b.binding_->body->ApplyLinearImpulseToCenter(ToSolver(f), true);
  else b.binding_->body->ApplyForceToCenter(ToSolver(f), true);
}

engine::Vector2 UiWorld::Position(const Rigidbody2D& b) const {
  return b.binding_ ? FromSolver(b.binding_->body->GetPosition()) : Flat(b.GetTransform().Position());
}

void UiWorld::SetPosition(Rigidbody2D& b, engine::Vector2 p) {
  if (!Accepts(p)) return LogRefusedSolverInput("body position", p.x, p.y);
  engine::Vector3 at = b.GetTransform().Position();
  b.GetTransform().SetPosition({p.x, p.y, at.z});
  if (!b.binding_) return;
  b.binding_->body->SetTransform(ToSolver(p), b.binding_->body->GetAngle());
  b.binding_->lastWritten = p;
}

void UiWorld::Sync() {
  // Bodies first, so that a collider built now is placed against its body's current place.
  for (Rigidbody2D* rb : impl_->bodies) {
    Body2DBinding& bd = *rb->binding_;
    engine::Vector2 now = Flat(rb->GetTransform().Position());
    if (now.x != bd.lastWritten.x || now.y != bd.lastWritten.y) {
      if (!Accepts(now)) {
        // Back to where the body is.
        LogRefusedSolverInput("body position", now.x, now.y);
        const engine::Vector3 at = rb->GetTransform().Position();
        rb->GetTransform().SetPosition({bd.lastWritten.x, bd.lastWritten.y, at.z});
        continue;
      }
      bd.body->SetTransform(ToSolver(now), bd.body->GetAngle());
      bd.body->SetAwake(true);  // a moved body must meet what it now touches, even after resting
      bd.lastWritten = now;
    }
  }
  impl_->BuildPending();
  for (Collider2D* c : impl_->colliders) {
    Collider2DBinding& bd = *c->binding_;
    if (!bd.ownBody) continue;
    b2Vec2 p = ToSolver(Flat(c->GetTransform().Position()));
    if (p != bd.lastPos && SolverAccepts(p.x, p.y)) {
      bd.lastPos = p;
      bd.ownBody->SetTransform(p, 0);
    }
  }
}

void UiWorld::Step(float dt) {
  Sync();
  if (dt > 0) impl_->world.Step(dt, 8, 3);
  for (Rigidbody2D* rb : impl_->bodies) {
    Body2DBinding& bd = *rb->binding_;
    if (!rb->Simulated()) continue;
    engine::Vector2 p = FromSolver(bd.body->GetPosition());
    if (p.x != bd.lastWritten.x || p.y != bd.lastWritten.y) {
      engine::Vector3 at = rb->GetTransform().Position();
      rb->GetTransform().SetPosition({p.x, p.y, at.z});
      bd.lastWritten = p;
    }
  }
  impl_->Dispatch();
}

namespace {

bool Wanted(const b2Fixture* f, uint32_t layerMask, bool hitTriggers) {
  if (f->IsSensor() && !hitTriggers) return false;
  const Collider2D* c = ColliderOf(f);
  if (!c) return false;
  const int layer = c->GetGameObject().Layer();
  return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

struct NearestRay : b2RayCastCallback {
  uint32_t mask = 0;
  bool triggers = false;
  const b2Fixture* fixture = nullptr;
  b2Vec2 point{0, 0};
  float fraction = 1;
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2&, float frac) override {
    if (!Wanted(f, mask, triggers)) return -1;  // look through it
    fixture = f;
    point = p;
    fraction = frac;
    return frac;
  }
};

struct Overlaps : b2QueryCallback {
  uint32_t mask = 0;
  bool triggers = false;
  b2Vec2 centre{0, 0};
  float radius = 0;
  std::vector<Collider2D*>* out = nullptr;
  bool ReportFixture(b2Fixture* f) override {
    if (!Wanted(f, mask, triggers)) return true;
    b2CircleShape probe;
    probe.m_radius = radius;
    b2Transform at;
    at.Set(centre, 0);
    if (!b2TestOverlap(f->GetShape(), 0, &probe, 0, f->GetBody()->GetTransform(), at)) return true;
    Collider2D* c = ColliderOf(f);
    if (std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
    return true;
  }
};

}  // namespace

std::optional<UiWorld::RayHit> UiWorld::Raycast(engine::Vector2 origin, engine::Vector2 direction, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0) || !std::isfinite(maxDistance) ||
      !Accepts(origin))
    return std::nullopt;
  maxDistance = std::min(maxDistance, 4 * kSolverLimit);
  Sync();
  const engine::Vector2 end{origin.x + direction.x / length * maxDistance, origin.y + direction.y / length * maxDistance};
  NearestRay ray;
  ray.mask = layerMask;
  ray.triggers = hitTriggers;
  impl_->world.RayCast(&ray, ToSolver(origin), ToSolver(end));
  if (!ray.fixture) return std::nullopt;
  return RayHit{FromSolver(ray.point), ray.fraction * maxDistance, ColliderOf(ray.fixture)};
}

std::vector<Collider2D*> UiWorld::OverlapCircle(engine::Vector2 centre, float radius, uint32_t layerMask, bool hitTriggers) {
  std::vector<Collider2D*> out;
  if (!(radius > 0) || !std::isfinite(radius) || !Accepts(centre)) return out;
  Sync();
  Overlaps query;
  query.mask = layerMask;
  query.triggers = hitTriggers;
  query.centre = ToSolver(centre);
  query.radius = radius / kUnitsPerMetre;
  query.out = &out;
  b2AABB box;
  box.lowerBound = query.centre - b2Vec2(query.radius, query.radius);
  box.upperBound = query.centre + b2Vec2(query.radius, query.radius);
  impl_->world.QueryAABB(&query, box);
  return out;
}

// ---- Collider2D

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  for (const engine::GameObject* g = &GetGameObject(); g; g = g->ParentObject())
    for (Rigidbody2D* rb : g->GetComponents<Rigidbody2D>())
      if (rb->binding_ && rb->world_ == world_) return rb;
  return nullptr;
}

void Collider2D::Refresh() {
  if (world_) world_->RebuildCollider(*this);
}

void Collider2D::OnEnable() {
  world_ = PhysicsSystem::Of(GetEngine()).UiWorldOf(GetGameObject());
  world_->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
  world_.reset();
}

void Collider2D::OnDestroy() { OnDisable(); }

// ---- Rigidbody2D

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

engine::Vector2 Rigidbody2D::Velocity() const { return world_ ? world_->Velocity(*this) : engine::Vector2{}; }
void Rigidbody2D::SetVelocity(engine::Vector2 v) {
  if (world_) world_->SetVelocity(*this, v);
}
void Rigidbody2D::AddForce(engine::Vector2 force, ForceMode2D mode) {
  if (world_) world_->AddForce(*this, force, mode == ForceMode2D::Impulse);
}
engine::Vector2 Rigidbody2D::Position() const {
  return world_ ? world_->Position(*this) : engine::Vector2{GetTransform().Position().x, GetTransform().Position().y};
}
void Rigidbody2D::SetPosition(engine::Vector2 p) {
  if (world_) world_->SetPosition(*this, p);
  else GetTransform().SetPosition({p.x, p.y, GetTransform().Position().z});
}
void Rigidbody2D::SetSimulated(bool value) {
  simulated_ = value;
  if (world_) world_->ApplyBodySettings(*this);
}
void Rigidbody2D::SetGravityScale(float value) {
  gravityScale = value;
  if (world_) world_->ApplyBodySettings(*this);
}
void Rigidbody2D::SetLinearDamping(float value) {
  linearDamping = value;
  if (world_) world_->ApplyBodySettings(*this);
}
void Rigidbody2D::SetBodyType(BodyType2D value) {
  bodyType = value;
  if (world_) world_->ApplyBodySettings(*this);
}

void Rigidbody2D::OnEnable() {
  world_ = PhysicsSystem::Of(GetEngine()).UiWorldOf(GetGameObject());
  world_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(*this);
  world_.reset();
}

void Rigidbody2D::OnDestroy() { OnDisable(); }

}  // namespace physics
