/*
 * Answers ray, fan, circle and point queries on the ground plane, where world x and z become the
 * solver's x and y. A query first refuses an origin or reach the solver would not take, then has
 * waiting colliders built, and filters the fixtures it finds by mask. Raycast asks the solver's
 * tree directly, while GatherFan collects the shapes around one origin once so that RaycastFan can
 * answer many directions from that list. Both kinds of ray share MakeGroundRay and ToHit, so they
 * refuse the same directions and report hits in the same form.
 */
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/physics/GroundWorldImpl.h"

namespace physics {

using ground::Accepts;
using ground::ColliderOf;
using ground::Ground;
using ground::GroundAngle;
using ground::InMask;

namespace {

// A ray on the ground as Raycast takes it: none when the origin, direction or reach is refused.
struct GroundRay {
    b2Vec2 p1, p2;
};

// A NaN distance fails the first comparison and infinity fails the second, so a caller that wants
// a very long ray has to pass a large finite number.
bool ReachAccepted(engine::Vector3 origin, float maxDistance) {
    return maxDistance > 0 && std::isfinite(maxDistance) && SolverAccepts(origin.x, origin.z);
}

std::optional<GroundRay> MakeGroundRay(engine::Vector3 origin, engine::Vector3 direction, float maxDistance) {
    b2Vec2 dir(direction.x, direction.z);
    const float len = dir.Length();
    // Written as !(len >= 1e-6f) so that a NaN length is refused too. A direction of (0, 1, 0) has
    // no part on the ground, gives length 0 and ends here, before the division below.
    if (!ReachAccepted(origin, maxDistance) || !(len >= 1e-6f) || !std::isfinite(len)) return std::nullopt;
    dir *= 1.0f / len;
    const b2Vec2 p1(origin.x, origin.z);
    const b2Vec2 p2 = p1 + std::min(maxDistance, 4 * kSolverLimit) * dir;
    return GroundRay{p1, p2};
}

// The solver's answer for the nearest fixture: where on the ray, and the point as the solver's
// ray cast reports it.
struct NearestHit {
    // Null as long as nothing is hit; a fraction of 1 then stands for the whole ray.
    b2Fixture* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
};

RaycastHit ToHit(const NearestHit& n, engine::Vector3 origin, float maxDistance) {
    RaycastHit hit;
    // The ray runs flat, so the hit keeps the origin's height and its normal has no vertical part.
    hit.point = {n.point.x, origin.y, n.point.y};
    hit.normal = {n.normal.x, 0, n.normal.y};
    hit.distance = n.fraction * maxDistance;
    hit.collider = ColliderOf(n.best);
    return hit;
}

// A fixture with no collider behind it is passed over, and a sensor is dropped only when the
// caller ignores triggers.
bool Takes(const b2Fixture* f, uint32_t mask, bool ignoreTriggers) {
    const Collider* c = ColliderOf(f);
    return c && InMask(*c, mask) && !(ignoreTriggers && f->IsSensor());
}

}  // namespace

std::optional<RaycastHit> GroundWorld::Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                                               uint32_t mask, QueryTriggers triggers) const {
    const std::optional<GroundRay> ray = MakeGroundRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    // Gives waiting colliders their fixtures first, so a query made between two steps does not
    // miss them.
    impl_->core.BuildPending(false);
    struct Cb : b2RayCastCallback {
        uint32_t mask;
        bool ignoreTriggers;
        NearestHit nearest;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            // To Box2D, -1 means skip this fixture and go on, while returning the fraction cuts
            // the ray there. After a hit at 0.6 only the first 0.6 of the ray is still searched,
            // so the last hit stored is the nearest, whatever order the tree reports them in.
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
        // Not owned, and nothing here notices when it is destroyed: a fan may be used only while
        // the fixtures it gathered still exist.
        b2Fixture* fixture;
        int32 child;
        float near;  // from the origin to the shape's box
    };
    bool accepted = false;
    engine::Vector3 origin;
    float maxDistance = 0;
    std::vector<Shape> shapes;
    std::array<uint32_t, kSectors + 1> first{};  // sector s lists order[first[s] .. first[s + 1])
    // Indices into shapes. A shape that spans several sectors is listed once in each of them.
    std::vector<uint32_t> order;
};

// The struct is defined in this file, so the delete has to be compiled here, where its destructor
// is known.
void GroundWorld::FanShapesDeleter::operator()(FanShapes* shapes) const { delete shapes; }

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps an angle in -pi..pi to a sector: with 128 sectors, angle 0 gives 64. An angle of exactly pi
// would give 128, one past the end, and the clamp brings it back to 127.
int SectorOf(float angle, int sectors) {
    const int s = static_cast<int>(std::floor((angle + kPi) * (static_cast<float>(sectors) / (2 * kPi))));
    return std::clamp(s, 0, sectors - 1);
}

// The sectors a box seen from p may lie in, as a first sector and a count (wrapping round).
void SectorsOf(const b2AABB& box, b2Vec2 p, int sectors, int& first, int& count) {
    // From inside the box a ray in any direction may meet the shape, and the corner angles would
    // not bound it.
    if (p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y) {
        first = 0;
        count = sectors;
        return;
    }
    const b2Vec2 c = box.GetCenter() - p;
    // Corner angles are measured from the direction of the box's centre, because atan2 jumps from
    // pi to -pi on the negative x axis. With the centre at 179 degrees and a corner at -178, the
    // raw difference of -357 becomes 3.
    const float mid = std::atan2(c.y, c.x);
    float lo = 0, hi = 0;
    const b2Vec2 corners[4] = {
        box.lowerBound, {box.upperBound.x, box.lowerBound.y}, box.upperBound, {box.lowerBound.x, box.upperBound.y}};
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
    // A span of half a turn or more is not worth narrowing, so the shape goes into every sector.
    if (hi - lo >= kPi) {
        first = 0;
        count = sectors;
        return;
    }
    const float step = 2 * kPi / static_cast<float>(sectors);
    const int from = static_cast<int>(std::floor((lo + kPi) / step));
    const int to = static_cast<int>(std::floor((hi + kPi) / step));
    // The range may start below sector 0, and % keeps the sign in C++, hence the second wrap. From
    // -1 to 1 gives first 127 and count 3, which is sectors 127, 0 and 1.
    first = ((from % sectors) + sectors) % sectors;
    count = std::min(to - from + 1, sectors);
}

}  // namespace

// Fills the sector lists with a counting sort: count the entries of each sector, turn the counts
// into start offsets, then place the indices. A refused origin or reach still yields a fan, one
// whose rays all miss.
GroundWorld::FanShapesPtr GroundWorld::GatherFan(engine::Vector3 origin, float maxDistance, uint32_t mask,
                                                 QueryTriggers triggers) const {
    FanShapesPtr fan(new FanShapes);
    fan->origin = origin;
    fan->maxDistance = maxDistance;
    if (!ReachAccepted(origin, maxDistance)) return fan;
    fan->accepted = true;
    impl_->core.BuildPending(false);
    // The same cap as in MakeGroundRay, so the gathered shapes cover the full length of a ray.
    const float reach = std::min(maxDistance, 4 * kSolverLimit);
    const b2Vec2 p(origin.x, origin.z);
    std::vector<b2Fixture*> found = ground::FixturesAround(impl_->world, p, reach);
    // A fixture reported twice would be listed and tested twice; sorting by address brings copies
    // together for unique.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    const bool ignoreTriggers = triggers == QueryTriggers::Ignore;
    struct Placed {
        uint32_t shape;
        int first, count;
    };
    std::vector<Placed> placed;
    for (b2Fixture* f : found) {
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
            // On each axis the gap is 0 while p lies within the box's span. Seen from (0, 0), a
            // box from (3, -1) to (5, 1) has a gap of (3, 0), so near is 3.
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
    std::sort(placed.begin(), placed.end(),
              [&](const Placed& a, const Placed& b) { return fan->shapes[a.shape].near < fan->shapes[b.shape].near; });
    std::array<uint32_t, FanShapes::kSectors> counts{};
    for (const Placed& at : placed)
        for (int i = 0; i < at.count; ++i) counts[static_cast<size_t>((at.first + i) % FanShapes::kSectors)]++;
    fan->first[0] = 0;
    // Counts of 2, 0, 3 give starts 0, 2, 2, 5; the empty sector gets an empty range.
    for (int s = 0; s < FanShapes::kSectors; ++s) fan->first[s + 1] = fan->first[s] + counts[s];
    fan->order.resize(fan->first[FanShapes::kSectors]);
    std::array<uint32_t, FanShapes::kSectors> next{};
    for (int s = 0; s < FanShapes::kSectors; ++s) next[s] = fan->first[s];
    // Placing in the sorted order is what keeps each sector's list nearest first, which the early
    // stop in RaycastFan depends on.
    for (const Placed& at : placed)
        for (int i = 0; i < at.count; ++i)
            fan->order[next[static_cast<size_t>((at.first + i) % FanShapes::kSectors)]++] = at.shape;
    return fan;
}

// Works from the gathered list alone and builds nothing. Colliders added after GatherFan are
// missed, and one that has moved since may be listed under the wrong sectors, so a fan should be
// gathered anew after such changes.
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
        // Cuts the ray at the nearest hit so far, so a later shape can replace it only when it is
        // no farther away.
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

// Adds to out without clearing it. A collider already listed is skipped, so one with several
// fixtures, such as an edge of many segments, appears once, and one list can collect the results
// of several worlds.
void GroundWorld::OverlapCircle(engine::Vector3 center, float radius, uint32_t mask, QueryTriggers triggers,
                                std::vector<Collider*>& out) const {
    if (!(radius > 0) || !std::isfinite(radius) || !SolverAccepts(center.x, center.z)) return;
    impl_->core.BuildPending(false);
    const b2Vec2 c(center.x, center.z);
    const std::vector<b2Fixture*> found = ground::FixturesAround(impl_->world, c, radius);
    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.SetZero();
    const b2Transform xf(c, b2Rot(0));
    for (b2Fixture* f : found) {
        Collider* col = ColliderOf(f);
        if (!col || !InMask(*col, mask) || (triggers == QueryTriggers::Ignore && f->IsSensor())) continue;
        if (std::find(out.begin(), out.end(), col) != out.end()) continue;
        bool hit = false;
        for (int child = 0; child < f->GetShape()->GetChildCount() && !hit; ++child)
            hit = b2TestOverlap(&circle, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform());
        if (hit) out.push_back(col);
    }
}

// Among the colliders containing the point, takes the one whose object's position, not its shape's
// centre, is nearest. Triggers count as well, and edge colliders are not found because an edge has
// no inside.
std::optional<RaycastHit> GroundWorld::PointAt(engine::Vector3 point, uint32_t mask) const {
    if (!SolverAccepts(point.x, point.z)) return std::nullopt;
    impl_->core.BuildPending(false);
    const b2Vec2 p(point.x, point.z);
    const std::vector<b2Fixture*> found = ground::FixturesAround(impl_->world, p, 0.001f);
    Collider* best = nullptr;
    float bestSq = std::numeric_limits<float>::infinity();
    for (b2Fixture* f : found) {
        Collider* col = ColliderOf(f);
        if (!col || !InMask(*col, mask) || !f->TestPoint(p)) continue;
        const float sq = b2DistanceSquared(Ground(col->GetTransform().Position()), p);
        // The strict comparison keeps the first one found when two are equally near.
        if (sq < bestSq) {
            bestSq = sq;
            best = col;
        }
    }
    if (!best) return std::nullopt;
    RaycastHit hit;
    // The point comes back as asked, height included, with a normal straight up; distance is left
    // at its default.
    hit.point = point;
    hit.normal = {0, 1, 0};
    hit.collider = best;
    return hit;
}
}  // namespace physics
