#include "platform/physics/GroundWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Box2dCore.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SolverInput.h"

namespace physics {

struct ColliderBinding : SolverCollider {};

struct BodyBinding : SolverBody {
  engine::Vector3 lastWritten;
};

namespace {

b2Vec2 Ground(engine::Vector3 v) { return {v.x, v.z}; }
bool Accepts(b2Vec2 p) { return SolverAccepts(p.x, p.y); }

// Angle on the ground of an object's turn about Y (its right vector on the ground).
float GroundAngle(const engine::Transform& t) {
  engine::Vector3 r = t.Right();
  return std::atan2(r.z, r.x);
}

Collider* ColliderOf(const b2Fixture* f) { return Box2dCore::ComponentOf<Collider>(f); }

bool InMask(const Collider& c, uint32_t mask) { return (mask & LayerMask::Bit(c.GetGameObject().Layer())) != 0; }

}  // namespace

struct GroundWorld::Impl : public SolverWorldSide {
  explicit Impl(PhysicsSystem& s)
      : system(&s), core(s, *this, Box2dCore::Options{b2Vec2(0, 0), false, false}), world(core.World()) {}

  PhysicsSystem* system;
  Box2dCore core;
  b2World& world;

  SolverCollider* BindingOf(engine::Component& c) const override { return static_cast<Collider&>(c).binding_.get(); }

  void Signature(const engine::Component& comp, std::vector<float>& out) const override {
    const auto& c = static_cast<const Collider&>(comp);
    out.clear();
    const engine::Vector3 s = c.GetTransform().LossyScale();
    out.insert(out.end(), {c.center.x, c.center.z, s.x, s.z, c.IsTrigger() ? 1.0f : 0.0f});
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) out.insert(out.end(), {1, box->size.x, box->size.z});
    else if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) out.insert(out.end(), {2, circle->radius});
    else if (auto* edge = dynamic_cast<const EdgeCollider*>(&c)) {
      out.insert(out.end(), {3, edge->closed ? 1.0f : 0.0f});
      for (const auto& p : edge->points) out.insert(out.end(), {p.x, p.z});
    }
  }

  SolverPose Pose(const engine::Component& c) const override {
    const engine::Transform& t = c.GetTransform();
    const b2Vec2 p = Ground(t.Position());
    return {p, GroundAngle(t), Accepts(p)};
  }

  SolverBody* BodyFor(engine::Component& comp) override {
    Rigidbody* rb = static_cast<Collider&>(comp).AttachedRigidbody();
    if (!rb || !rb->binding_ || !rb->binding_->body) return nullptr;
    // A body moved by code since the last step goes there first: the offset is the collider's own.
    const engine::Vector3 now = rb->GetTransform().Position();
    if (!(now == rb->binding_->lastWritten) && Accepts(Ground(now))) {
      rb->binding_->body->SetTransform(Ground(now), 0);
      rb->binding_->lastWritten = now;
    }
    return rb->binding_.get();
  }

  void AddShape(SolverCollider& bd, const Collider& c, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = c.IsTrigger();
    def.friction = 0;
    def.density = 1;
    core.AddFixture(bd, def);
  }

  // Shapes in body space: local offset and turn of the collider's frame within the body.
  void BuildShapes(SolverCollider& bd, b2Vec2 origin, float angle) override {
    const auto& c = static_cast<const Collider&>(*bd.component);
    const engine::Transform& t = c.GetTransform();
    engine::Vector3 s = t.LossyScale();
    const float sx = std::fabs(s.x), sz = std::fabs(s.z);
    b2Rot rot(angle);
    auto local = [&](float x, float z) { return origin + b2Mul(rot, b2Vec2(x * sx, z * sz)); };
    const b2Vec2 centre = local(c.center.x, c.center.z);
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      b2PolygonShape p;
      const float hx = std::max(0.005f, std::fabs(box->size.x) * sx * 0.5f);
      const float hz = std::max(0.005f, std::fabs(box->size.z) * sz * 0.5f);
      p.SetAsBox(hx, hz, centre, angle);
      AddShape(bd, c, p);
    } else if (auto* circle = dynamic_cast<const CircleCollider*>(&c)) {
      b2CircleShape p;
      p.m_p = centre;
      p.m_radius = std::max(0.005f, std::fabs(circle->radius) * std::max(sx, sz));
      AddShape(bd, c, p);
    } else if (auto* edge = dynamic_cast<const EdgeCollider*>(&c)) {
      const size_t n = edge->points.size();
      const size_t segments = n < 2 ? 0 : (edge->closed && n > 2 ? n : n - 1);
      for (size_t i = 0; i < segments; ++i) {
        const engine::Vector3& p0 = edge->points[i];
        const engine::Vector3& p1 = edge->points[(i + 1) % n];
        b2Vec2 a = local(p0.x + c.center.x, p0.z + c.center.z), b = local(p1.x + c.center.x, p1.z + c.center.z);
        if (b2DistanceSquared(a, b) < 1e-8f) continue;
        b2EdgeShape e;
        e.SetTwoSided(a, b);
        AddShape(bd, c, e);
      }
    }
  }

  void Callbacks(engine::Component& self, engine::Component& other, b2Vec2, const SolverContact& e) override {
    if (!e.trigger) return;
    auto& c = static_cast<Collider&>(self);
    auto cb = e.begin ? c.onTriggerEnter : c.onTriggerExit;
    if (cb) cb(static_cast<Collider&>(other));
  }

  void Notify(engine::Component& receiver, engine::Component&, engine::Component& otherComp, b2Vec2,
              const SolverContact& e) override {
    auto* r = dynamic_cast<ContactReceiver*>(&receiver);
    if (!r) return;
    auto& other = static_cast<Collider&>(otherComp);
    if (e.trigger) {
      if (e.begin) r->OnTriggerEnter(other);
      else r->OnTriggerExit(other);
    } else {
      if (e.begin) r->OnCollisionEnter(other);
      else r->OnCollisionExit(other);
    }
  }

  static Rigidbody& BodyComponent(SolverBody* b) { return static_cast<Rigidbody&>(*b->component); }

  void SyncBefore() {
    core.BuildPending(true);
    core.SyncColliders();
    for (SolverBody* sb : core.Bodies()) {
      Rigidbody* rb = &BodyComponent(sb);
      BodyBinding& bd = *rb->binding_;
      engine::Vector3 now = rb->GetTransform().Position();
      if (!(now == bd.lastWritten)) TakeMovedTransform(*rb);
      b2Vec2 v = Ground(rb->velocity);
      if (!rb->isKinematic && !Accepts(v)) {
        LogRefusedSolverInput("velocity", v.x, v.y);
        rb->velocity = {};
      }
      if (rb->isKinematic || !Accepts(v)) bd.body->SetLinearVelocity(b2Vec2(0, 0));
      else bd.body->SetLinearVelocity(v);
    }
  }

  // A body's transform moved by code: the solver follows it, or the transform goes back to
  // the body when it holds a value the solver refuses.
  void TakeMovedTransform(Rigidbody& rb) {
    BodyBinding& bd = *rb.binding_;
    engine::Transform& t = rb.GetTransform();
    const engine::Vector3 now = t.Position();
    if (Accepts(Ground(now))) {
      bd.body->SetTransform(Ground(now), 0);
      bd.lastWritten = now;
      return;
    }
    LogRefusedSolverInput("body position", now.x, now.z);
    const b2Vec2 p = bd.body->GetPosition();
    t.SetPosition({p.x, std::isfinite(bd.lastWritten.y) ? bd.lastWritten.y : 0.0f, p.y});
    bd.lastWritten = t.Position();
  }

  void WriteBack() {
    for (SolverBody* sb : core.Bodies()) {
      Rigidbody* rb = &BodyComponent(sb);
      BodyBinding& bd = *rb->binding_;
      b2Vec2 p = bd.body->GetPosition();
      engine::Transform& t = rb->GetTransform();
      engine::Vector3 at{p.x, bd.lastWritten.y, p.y};
      if (!(at == bd.lastWritten)) {
        t.SetPosition(at);
        bd.lastWritten = t.Position();
      }
    }
  }

  // The radius of a body's first solid collider (circle, or a box's smaller half side).
  static float SolidRadius(const b2Body& body, const Collider** owner) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      if (f->GetType() == b2Shape::e_circle) {
        *owner = ColliderOf(f);
        return f->GetShape()->m_radius;
      }
      if (f->GetType() == b2Shape::e_polygon) {
        *owner = ColliderOf(f);
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        b2Vec2 ext = box.GetExtents();
        return std::min(ext.x, ext.y);
      }
    }
    return 0;
  }

  // A contact with the corner of a shape: where the corner is and the way out from it.
  struct Corner {
    bool hit = false;
    b2Vec2 at{0, 0}, normal{0, 0};
    float reach = 0;  // from the corner to the circle's centre when touching
  };

  // Whether the nearest point of a shape, seen along normal, is one of its corners: a polygon's
  // vertex or an edge's end, with the way out strictly between its sides' own normals (a corner
  // met face on, as where two boxes of one wall meet, is a face).
  static bool IsCorner(const b2Fixture& f, b2Vec2 nearest, b2Vec2 normal) {
    constexpr float kSame = 1e-4f;
    constexpr float kFaceOn = 0.9998f;  // about a degree
    const b2Transform& xf = f.GetBody()->GetTransform();
    const b2Vec2 local = b2MulT(xf, nearest);
    const b2Vec2 n = b2MulT(xf.q, normal);
    if (f.GetType() == b2Shape::e_polygon) {
      const auto& poly = *static_cast<const b2PolygonShape*>(f.GetShape());
      for (int i = 0; i < poly.m_count; ++i) {
        if (b2DistanceSquared(poly.m_vertices[i], local) > kSame * kSame) continue;
        const int before = (i + poly.m_count - 1) % poly.m_count;
        return b2Dot(poly.m_normals[i], n) < kFaceOn && b2Dot(poly.m_normals[before], n) < kFaceOn;
      }
      return false;
    }
    if (f.GetType() == b2Shape::e_edge) {
      const auto& edge = *static_cast<const b2EdgeShape*>(f.GetShape());
      const b2Vec2 side = edge.m_vertex2 - edge.m_vertex1;
      const float length = side.Length();
      if (length <= 0) return false;
      const b2Vec2 along = (1.0f / length) * side;
      if (b2DistanceSquared(edge.m_vertex1, local) <= kSame * kSame) return b2Dot(along, n) < -1e-3f;
      if (b2DistanceSquared(edge.m_vertex2, local) <= kSame * kSame) return b2Dot(along, n) > 1e-3f;
    }
    return false;
  }

  // Pushes a circle at p out of the static solid shapes it overlaps; false when its centre is
  // inside one. corner, when given, tells whether the only push was off one shape's corner.
  bool Resolve(b2Vec2& p, float r, const b2Body* self, int layer, Corner* corner = nullptr) {
    int pushes = 0;
    if (corner) *corner = {};
    for (int iter = 0; iter < 4; ++iter) {
      struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
          found.push_back(f);
          return true;
        }
      } q;
      b2AABB box;
      box.lowerBound = p - b2Vec2(r, r);
      box.upperBound = p + b2Vec2(r, r);
      world.QueryAABB(&q, box);
      bool moved = false;
      for (b2Fixture* f : q.found) {
        if (f->IsSensor() || f->GetBody() == self || f->GetBody()->GetType() != b2_staticBody) continue;
        Collider* other = ColliderOf(f);
        if (!other || !system->LayersCollide(layer, other->GetGameObject().Layer())) continue;
        b2CircleShape point;
        point.m_radius = 0;
        point.m_p.SetZero();
        b2DistanceInput in;
        in.proxyA.Set(&point, 0);
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
          in.proxyB.Set(f->GetShape(), child);
          in.transformA = b2Transform(p, b2Rot(0));
          in.transformB = f->GetBody()->GetTransform();
          in.useRadii = false;
          b2SimplexCache cache;
          cache.count = 0;
          b2DistanceOutput out;
          b2Distance(&out, &cache, &in);
          const float skin = f->GetShape()->m_radius;
          if (out.distance >= r + skin - 1e-5f) continue;
          if (out.distance <= 1e-6f) return false;
          b2Vec2 n = out.pointA - out.pointB;
          n *= 1.0f / out.distance;
          p = out.pointB + (r + skin) * n;
          moved = true;
          if (corner && ++pushes == 1 && IsCorner(*f, out.pointB, n))
            *corner = {true, out.pointB, n, r + skin};
          else if (corner)
            corner->hit = false;
        }
      }
      if (!moved) break;
    }
    return true;
  }

  // One step of a circle from p by step: pushed out of the walls, and where the only wall met is
  // a corner, carried round it by the length of the step instead of stopping at it (a step
  // straight onto a corner goes round it one fixed way). False when the centre would be inside a
  // shape.
  bool Advance(b2Vec2& p, b2Vec2 step, float r, const b2Body* self, int layer) {
    b2Vec2 next = p + step;
    Corner corner;
    if (!Resolve(next, r, self, layer, &corner)) return false;
    const float length = step.Length();
    if (corner.hit && length > 0) {
      const b2Vec2 tangent(-corner.normal.y, corner.normal.x);
      const float along = b2Dot(step, tangent) / length;
      // The part of the step the corner took away, as an arc round it.
      const float blocked = length - (next - p).Length();
      if (blocked > 1e-4f && b2Dot(step, corner.normal) < 0) {
        const float turn = (along < -1e-3f ? -1.0f : 1.0f) * blocked / corner.reach;
        const b2Vec2 out = b2Mul(b2Rot(turn), corner.normal);
        b2Vec2 round = corner.at + corner.reach * out;
        const b2Vec2 dir = (1.0f / length) * step;
        if (Resolve(round, r, self, layer) && b2Dot(round - p, dir) >= b2Dot(next - p, dir) - 1e-5f &&
            (round - p).Length() <= length + 1e-4f) {
          p = round;
          return true;
        }
      }
    }
    p = next;
    return true;
  }
};

GroundWorld::GroundWorld(PhysicsSystem& system) : impl_(std::make_unique<Impl>(system)) {}
GroundWorld::~GroundWorld() = default;

size_t GroundWorld::ColliderCount() const { return impl_->core.Colliders().size(); }

void GroundWorld::AddCollider(Collider& c) {
  if (c.binding_) return;
  c.binding_ = std::make_unique<ColliderBinding>();
  c.binding_->component = &c;
  impl_->core.AddCollider(*c.binding_);
}

void GroundWorld::RemoveCollider(Collider& c) {
  if (!c.binding_) return;
  impl_->core.RemoveCollider(*c.binding_);
  c.binding_.reset();
}

void GroundWorld::RebuildCollider(Collider& c) {
  if (c.binding_) impl_->core.MarkPending(*c.binding_);
}

void GroundWorld::SetTrigger(Collider& c, bool trigger) {
  if (!c.binding_) return;
  for (b2Fixture* f : c.binding_->fixtures) f->SetSensor(trigger);
}

bool GroundWorld::ContainsPoint(const Collider& c, engine::Vector3 p) const {
  if (!c.binding_ || !Accepts(Ground(p))) return false;
  impl_->core.BuildPending(false);
  for (b2Fixture* f : c.binding_->fixtures)
    if (f->TestPoint(Ground(p))) return true;
  return false;
}

void GroundWorld::AddBody(Rigidbody& b) {
  if (b.binding_) return;
  b.binding_ = std::make_unique<BodyBinding>();
  b.binding_->component = &b;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.fixedRotation = true;
  def.gravityScale = 0;
  engine::Vector3 at = b.GetTransform().Position();
  if (!Accepts(Ground(at))) {
    LogRefusedSolverInput("body position", at.x, at.z);
    at = {0, std::isfinite(at.y) ? at.y : 0.0f, 0};
    b.GetTransform().SetPosition(at);
  }
  b.binding_->lastWritten = b.GetTransform().Position();
  def.position = Ground(b.binding_->lastWritten);
  impl_->core.AddBody(*b.binding_, def);
  for (Collider* c : b.GetGameObject().GetComponentsInChildren<Collider>())
    if (c->binding_ && c->world_.get() == this) impl_->core.MarkPending(*c->binding_);
}

void GroundWorld::RemoveBody(Rigidbody& b) {
  if (!b.binding_) return;
  std::unique_ptr<BodyBinding> gone = std::move(b.binding_);
  impl_->core.RemoveBody(*gone);
}

void GroundWorld::TeleportBody(Rigidbody& b, engine::Vector3 p) {
  if (!Accepts(Ground(p))) {
    LogRefusedSolverInput("teleport", p.x, p.z);
    return;
  }
  b.GetTransform().SetPosition(p);
  if (!b.binding_) return;
  b.binding_->body->SetTransform(Ground(p), 0);
  b.binding_->body->SetLinearVelocity(b2Vec2(0, 0));
  b.binding_->lastWritten = b.GetTransform().Position();
}

engine::Vector3 GroundWorld::BodyPosition(const Rigidbody& b) const {
  if (!b.binding_) return b.GetTransform().Position();
  b2Vec2 p = b.binding_->body->GetPosition();
  return {p.x, b.binding_->lastWritten.y, p.y};
}

engine::Vector3 GroundWorld::SlideMove(Rigidbody& b, engine::Vector3 delta) {
  b2Vec2 d(delta.x, delta.z);
  if (!Accepts(d)) {
    LogRefusedSolverInput("move", d.x, d.y);
    d.SetZero();
  }
  if (!b.binding_) {
    b.GetTransform().Translate({d.x, 0, d.y});
    return b.GetTransform().Position();
  }
  impl_->core.BuildPending(false);
  BodyBinding& bd = *b.binding_;
  // A transform moved by code since the last step counts as a teleport first.
  if (!(b.GetTransform().Position() == bd.lastWritten)) impl_->TakeMovedTransform(b);
  const engine::Vector3 now = b.GetTransform().Position();
  b2Vec2 p = bd.body->GetPosition();
  const Collider* owner = nullptr;
  const float r = Impl::SolidRadius(*bd.body, &owner);
  const float len = d.Length();
  if (len > 0) {
    if (r <= 0 || !owner) {
      p += d;
    } else {
      const int layer = owner->GetGameObject().Layer();
      const int steps = std::max(1, static_cast<int>(std::ceil(len / (r * 0.5f))));
      const b2Vec2 step = (1.0f / static_cast<float>(steps)) * d;
      for (int i = 0; i < steps; ++i) {
        if (!impl_->Advance(p, step, r, bd.body, layer)) break;
      }
    }
  }
  bd.body->SetTransform(p, 0);
  engine::Vector3 at{p.x, now.y, p.y};
  b.GetTransform().SetPosition(at);
  bd.lastWritten = b.GetTransform().Position();
  return bd.lastWritten;
}

void GroundWorld::Step(float dt) {
  impl_->SyncBefore();
  impl_->core.Step(dt);
  impl_->WriteBack();
  impl_->core.Dispatch();
}

namespace {

// A ray on the ground as Raycast takes it: none when the origin, direction or reach is refused.
struct GroundRay {
  b2Vec2 p1, p2;
};

bool ReachAccepted(engine::Vector3 origin, float maxDistance) {
  return maxDistance > 0 && std::isfinite(maxDistance) && SolverAccepts(origin.x, origin.z);
}

std::optional<GroundRay> MakeGroundRay(engine::Vector3 origin, engine::Vector3 direction, float maxDistance) {
  b2Vec2 dir(direction.x, direction.z);
  const float len = dir.Length();
  if (!ReachAccepted(origin, maxDistance) || !(len >= 1e-6f) || !std::isfinite(len)) return std::nullopt;
  dir *= 1.0f / len;
  const b2Vec2 p1(origin.x, origin.z);
  const b2Vec2 p2 = p1 + std::min(maxDistance, 4 * kSolverLimit) * dir;
  return GroundRay{p1, p2};
}

// The solver's answer for the nearest fixture: where on the ray, and the point as the solver's
// ray cast reports it.
struct NearestHit {
  b2Fixture* best = nullptr;
  b2Vec2 point, normal;
  float fraction = 1;
};

RaycastHit ToHit(const NearestHit& n, engine::Vector3 origin, float maxDistance) {
  RaycastHit hit;
  hit.point = {n.point.x, origin.y, n.point.y};
  hit.normal = {n.normal.x, 0, n.normal.y};
  hit.distance = n.fraction * maxDistance;
  hit.collider = ColliderOf(n.best);
  return hit;
}

bool Takes(const b2Fixture* f, uint32_t mask, bool ignoreTriggers) {
  const Collider* c = ColliderOf(f);
  return c && InMask(*c, mask) && !(ignoreTriggers && f->IsSensor());
}

}  // namespace

std::optional<RaycastHit> GroundWorld::Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                                               uint32_t mask, QueryTriggers triggers) const {
  const std::optional<GroundRay> ray = MakeGroundRay(origin, direction, maxDistance);
  if (!ray) return std::nullopt;
  impl_->core.BuildPending(false);
  struct Cb : b2RayCastCallback {
    uint32_t mask;
    bool ignoreTriggers;
    NearestHit nearest;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      if (!Takes(f, mask, ignoreTriggers)) return -1;
      nearest = {f, p, n, fr};
      return fr;
    }
  } cb;
  cb.mask = mask;
  cb.ignoreTriggers = triggers == QueryTriggers::Ignore;
  impl_->world.RayCast(&cb, ray->p1, ray->p2);
  if (!cb.nearest.best) return std::nullopt;
  return ToHit(cb.nearest, origin, maxDistance);
}

// Directions are split into sectors; each lists the shapes whose box it may cross, nearest
// first. A ray tests only its sector's shapes, up to the first one beyond its nearest hit, with
// the solver's own shape test, so it finds what the solver's ray cast over the whole tree finds.
struct GroundWorld::FanShapes {
  static constexpr int kSectors = 128;
  struct Shape {
    b2Fixture* fixture;
    int32 child;
    float near;  // from the origin to the shape's box
  };
  bool accepted = false;
  engine::Vector3 origin;
  float maxDistance = 0;
  std::vector<Shape> shapes;
  std::array<uint32_t, kSectors + 1> first{};  // sector s lists order[first[s] .. first[s + 1])
  std::vector<uint32_t> order;
};

void GroundWorld::FanShapesDeleter::operator()(FanShapes* shapes) const { delete shapes; }

namespace {

constexpr float kPi = 3.14159265358979f;

int SectorOf(float angle, int sectors) {
  const int s = static_cast<int>(std::floor((angle + kPi) * (static_cast<float>(sectors) / (2 * kPi))));
  return std::clamp(s, 0, sectors - 1);
}

// The sectors a box seen from p may lie in, as a first sector and a count (wrapping round).
void SectorsOf(const b2AABB& box, b2Vec2 p, int sectors, int& first, int& count) {
  if (p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y) {
    first = 0;
    count = sectors;
    return;
  }
  const b2Vec2 c = box.GetCenter() - p;
  const float mid = std::atan2(c.y, c.x);
  float lo = 0, hi = 0;
  const b2Vec2 corners[4] = {box.lowerBound, {box.upperBound.x, box.lowerBound.y}, box.upperBound,
                             {box.lowerBound.x, box.upperBound.y}};
  for (const b2Vec2& k : corners) {
    float d = std::atan2(k.y - p.y, k.x - p.x) - mid;
    if (d > kPi) d -= 2 * kPi;
    if (d < -kPi) d += 2 * kPi;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // Wide of the rounding of the rays' own angles.
  constexpr float kPad = 1e-3f;
  lo += mid - kPad;
  hi += mid + kPad;
  if (hi - lo >= kPi) {
    first = 0;
    count = sectors;
    return;
  }
  const float step = 2 * kPi / static_cast<float>(sectors);
  const int from = static_cast<int>(std::floor((lo + kPi) / step));
  const int to = static_cast<int>(std::floor((hi + kPi) / step));
  first = ((from % sectors) + sectors) % sectors;
  count = std::min(to - from + 1, sectors);
}

}  // namespace

GroundWorld::FanShapesPtr GroundWorld::GatherFan(engine::Vector3 origin, float maxDistance, uint32_t mask,
                                                 QueryTriggers triggers) const {
  FanShapesPtr fan(new FanShapes);
  fan->origin = origin;
  fan->maxDistance = maxDistance;
  if (!ReachAccepted(origin, maxDistance)) return fan;
  fan->accepted = true;
  impl_->core.BuildPending(false);
  const float reach = std::min(maxDistance, 4 * kSolverLimit);
  const b2Vec2 p(origin.x, origin.z);
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } q;
  b2AABB area;
  area.lowerBound = p - b2Vec2(reach, reach);
  area.upperBound = p + b2Vec2(reach, reach);
  impl_->world.QueryAABB(&q, area);
  std::sort(q.found.begin(), q.found.end());
  q.found.erase(std::unique(q.found.begin(), q.found.end()), q.found.end());
  const bool ignoreTriggers = triggers == QueryTriggers::Ignore;
  struct Placed {
    uint32_t shape;
    int first, count;
  };
  std::vector<Placed> placed;
  for (b2Fixture* f : q.found) {
    if (!Takes(f, mask, ignoreTriggers)) continue;
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB box;
      shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
      // A little wider than the shape, so no ray that touches it misses its sector.
      const b2Vec2 margin(1e-3f + 1e-6f * std::fabs(box.lowerBound.x) + 1e-6f * std::fabs(box.upperBound.x),
                          1e-3f + 1e-6f * std::fabs(box.lowerBound.y) + 1e-6f * std::fabs(box.upperBound.y));
      box.lowerBound -= margin;
      box.upperBound += margin;
      const b2Vec2 gap(std::max({box.lowerBound.x - p.x, 0.0f, p.x - box.upperBound.x}),
                       std::max({box.lowerBound.y - p.y, 0.0f, p.y - box.upperBound.y}));
      const float near = gap.Length();
      if (near > reach) continue;
      Placed at{static_cast<uint32_t>(fan->shapes.size()), 0, 0};
      SectorsOf(box, p, FanShapes::kSectors, at.first, at.count);
      fan->shapes.push_back({f, child, near});
      placed.push_back(at);
    }
  }
  // Nearest first in every sector.
  std::sort(placed.begin(), placed.end(), [&](const Placed& a, const Placed& b) {
    return fan->shapes[a.shape].near < fan->shapes[b.shape].near;
  });
  std::array<uint32_t, FanShapes::kSectors> counts{};
  for (const Placed& at : placed)
    for (int i = 0; i < at.count; ++i) counts[static_cast<size_t>((at.first + i) % FanShapes::kSectors)]++;
  fan->first[0] = 0;
  for (int s = 0; s < FanShapes::kSectors; ++s) fan->first[s + 1] = fan->first[s] + counts[s];
  fan->order.resize(fan->first[FanShapes::kSectors]);
  std::array<uint32_t, FanShapes::kSectors> next{};
  for (int s = 0; s < FanShapes::kSectors; ++s) next[s] = fan->first[s];
  for (const Placed& at : placed)
    for (int i = 0; i < at.count; ++i) fan->order[next[static_cast<size_t>((at.first + i) % FanShapes::kSectors)]++] = at.shape;
  return fan;
}

std::optional<RaycastHit> GroundWorld::RaycastFan(const FanShapes& fan, engine::Vector3 direction) const {
  if (!fan.accepted) return std::nullopt;
  const std::optional<GroundRay> ray = MakeGroundRay(fan.origin, direction, fan.maxDistance);
  if (!ray) return std::nullopt;
  const b2Vec2 d = ray->p2 - ray->p1;
  const float length = d.Length();
  const int sector = SectorOf(std::atan2(d.y, d.x), FanShapes::kSectors);
  NearestHit nearest;
  b2RayCastInput input;
  input.p1 = ray->p1;
  input.p2 = ray->p2;
  for (uint32_t i = fan.first[static_cast<size_t>(sector)]; i < fan.first[static_cast<size_t>(sector) + 1]; ++i) {
    const FanShapes::Shape& s = fan.shapes[fan.order[i]];
    // Every shape from here on starts beyond the nearest hit.
    if (nearest.best && s.near > nearest.fraction * length * (1 + 1e-4f) + 1e-4f) break;
    input.maxFraction = nearest.fraction;
    b2RayCastOutput output;
    if (!s.fixture->RayCast(&output, input, s.child)) continue;
    // As the solver's ray cast reports a hit.
    const float fraction = output.fraction;
    nearest = {s.fixture, (1.0f - fraction) * input.p1 + fraction * input.p2, output.normal, fraction};
  }
  if (!nearest.best) return std::nullopt;
  return ToHit(nearest, fan.origin, fan.maxDistance);
}

void GroundWorld::OverlapCircle(engine::Vector3 center, float radius, uint32_t mask, QueryTriggers triggers,
                                std::vector<Collider*>& out) const {
  if (!(radius > 0) || !std::isfinite(radius) || !SolverAccepts(center.x, center.z)) return;
  impl_->core.BuildPending(false);
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } q;
  const b2Vec2 c(center.x, center.z);
  b2AABB box;
  box.lowerBound = c - b2Vec2(radius, radius);
  box.upperBound = c + b2Vec2(radius, radius);
  impl_->world.QueryAABB(&q, box);
  b2CircleShape circle;
  circle.m_radius = radius;
  circle.m_p.SetZero();
  const b2Transform xf(c, b2Rot(0));
  for (b2Fixture* f : q.found) {
    Collider* col = ColliderOf(f);
    if (!col || !InMask(*col, mask) || (triggers == QueryTriggers::Ignore && f->IsSensor())) continue;
    if (std::find(out.begin(), out.end(), col) != out.end()) continue;
    bool hit = false;
    for (int child = 0; child < f->GetShape()->GetChildCount() && !hit; ++child)
      hit = b2TestOverlap(&circle, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform());
    if (hit) out.push_back(col);
  }
}

std::optional<RaycastHit> GroundWorld::PointAt(engine::Vector3 point, uint32_t mask) const {
  if (!SolverAccepts(point.x, point.z)) return std::nullopt;
  impl_->core.BuildPending(false);
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } q;
  const b2Vec2 p(point.x, point.z);
  b2AABB box;
  box.lowerBound = p - b2Vec2(0.001f, 0.001f);
  box.upperBound = p + b2Vec2(0.001f, 0.001f);
  impl_->world.QueryAABB(&q, box);
  Collider* best = nullptr;
  float bestSq = std::numeric_limits<float>::infinity();
  for (b2Fixture* f : q.found) {
    Collider* col = ColliderOf(f);
    if (!col || !InMask(*col, mask) || !f->TestPoint(p)) continue;
    const float sq = b2DistanceSquared(Ground(col->GetTransform().Position()), p);
    if (sq < bestSq) {
      bestSq = sq;
      best = col;
    }
  }
  if (!best) return std::nullopt;
  RaycastHit hit;
  hit.point = point;
  hit.normal = {0, 1, 0};
  hit.collider = best;
  return hit;
}

// ---- Collider

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool value) {
  isTrigger_ = value;
  if (world_) world_->SetTrigger(*this, value);
}

Rigidbody* Collider::AttachedRigidbody() const {
  for (const engine::GameObject* g = &GetGameObject(); g; g = g->ParentObject())
    for (Rigidbody* rb : g->GetComponents<Rigidbody>())
      if (rb->binding_ && rb->world_ == world_) return rb;
  return nullptr;
}

void Collider::Refresh() {
  if (world_) world_->RebuildCollider(*this);
}

bool Collider::ContainsPoint(engine::Vector3 point) const { return world_ && world_->ContainsPoint(*this, point); }

void Collider::OnEnable() {
  world_ = PhysicsSystem::Of(GetEngine()).GroundWorldOf(GetGameObject().GetScene());
  world_->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
  world_.reset();
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
  world_.reset();
}

// ---- Rigidbody

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetPosition(engine::Vector3 position) {
  if (world_) world_->TeleportBody(*this, position);
  else GetTransform().SetPosition(position);
}

engine::Vector3 Rigidbody::Position() const { return world_ ? world_->BodyPosition(*this) : GetTransform().Position(); }

engine::Vector3 Rigidbody::MoveAgainstWalls(engine::Vector3 delta) {
  if (!world_) {
    GetTransform().Translate({delta.x, 0, delta.z});
    return GetTransform().Position();
  }
  return world_->SlideMove(*this, delta);
}

void Rigidbody::OnEnable() {
  world_ = PhysicsSystem::Of(GetEngine()).GroundWorldOf(GetGameObject().GetScene());
  world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
  world_.reset();
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
  world_.reset();
}

}  // namespace physics
