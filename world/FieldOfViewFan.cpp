/*
 * Casts a fan of rays around the object, refines the places where neighbouring rays disagree, and
 * turns the resulting points into a triangle fan for display. The first activation finds the
 * renderer parts and starts the timed target search; after that OnUpdate feeds the material and
 * OnLateUpdate rebuilds the mesh. The search runs apart from the drawing and shares only the
 * settings and rayCast with it. Obstacles and targets come in through the function members, and an
 * unset one means no obstacles or no targets.
 */
#include "world/FieldOfViewFan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/Logger.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Recognises an edge point that FindEdgeFrom left unset, so that DrawFieldOfView does not add it
// to the outline.
bool IsZero(const engine::Vector3& v) { return engine::Vector3::Distance(v, engine::Vector3::Zero()) < 0.00001f; }
}  // namespace

void FieldOfViewFan::OnEnable() {
    // Later activations change nothing: the material is taken once and one search routine is
    // started.
    if (activated_) return;
    activated_ = true;
    if (!viewMeshFilter) viewMeshFilter = GetGameObject().GetComponent<::render::MeshFilter>();
    if (!render) render = GetGameObject().GetComponent<::render::Renderer>();
    if (auto* r = render.Get()) material_ = TakeMaterial(*r);
    player = &GetTransform();
    viewMesh.name = "View Mesh";
    // The filter shares the mesh that viewMesh refers to, so each rebuild reaches it without
    // assigning it again.
    if (auto* filter = viewMeshFilter.Get()) filter->mesh = sharedViewMesh;
    StartRoutine(FindTargetsWithDelay(kSearchInterval));
}

void FieldOfViewFan::OnUpdate() {
    ::render::Material* m = material_.get();
    if (!m) return;
    WriteExtraValues(*m);
    m->SetColor("_Color", FadeOffColor);
    // When switched off, the fan is hidden by a fully transparent colour that replaces the one
    // just written.
    if (ON)
        m->SetFloat("_Radius", FadeOffRadius);
    else
        m->SetColor("_Color", {0, 0, 0, 0});
    const engine::Vector3 p = player ? player->Position() : GetTransform().Position();
    m->SetVector(PositionProperty(), {p.x, p.y, p.z, 0});
}

void FieldOfViewFan::OnLateUpdate() { DrawFieldOfView(); }

engine::Vector3 FieldOfViewFan::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    // In both planes a global angle of 90 gives +x; with a turn of 30, a local angle of 60 gives
    // the same direction.
    if (!angleIsGlobal) angleInDegrees += LocalTurn();
    const float a = angleInDegrees * kDegToRad;
    return OnGround() ? engine::Vector3{std::sin(a), 0, std::cos(a)} : engine::Vector3{std::sin(a), std::cos(a), 0};
}

// Returns the gaps between rays, so DrawFieldOfView casts one ray more. A viewAngle of 360 at
// resolution 1 gives 360, and a product of 2.5 gives 2. The negated test also turns NaN into 0,
// and the cap bounds both the integer conversion and the number of rays.
int32_t FieldOfViewFan::StepCount() const {
    const float steps = viewAngle * meshResolution;
    if (!(steps > 0)) return 0;
    // Halves go to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(std::fmin(steps, 100000.0f)));
}

FieldOfViewFan::ViewCastInfo FieldOfViewFan::ViewCast(float globalAngle) const {
    return CastFrom(GetTransform().Position(), DirFromAngle(globalAngle, true), globalAngle);
}

FieldOfViewFan::ViewCastInfo FieldOfViewFan::CastFrom(engine::Vector3 origin, engine::Vector3 dir, float globalAngle,
                                                      const SweepCaster* sweep) const {
    // A usable sweep caster has the last word: when it finds nothing, rayCast is not tried as
    // well.
    if (sweep && *sweep) {
        if (auto hit = (*sweep)(dir)) return {true, hit->point, hit->distance, globalAngle};
    } else if (rayCast)
        if (auto hit = rayCast(origin, dir, viewRadius)) return {true, hit->point, hit->distance, globalAngle};
    // A miss ends on the rim at viewRadius, so open directions still give the outline a point.
    return {false, origin + dir * viewRadius, viewRadius, globalAngle};
}

FieldOfViewFan::EdgeInfo FieldOfViewFan::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const {
    return FindEdgeFrom(GetTransform().Position(), minViewCast, maxViewCast);
}

// Halves the angle between two differing rays to close in on an obstacle's edge. Each middle ray
// is compared with the original minViewCast: if it agrees, it moves the near side and pointA,
// otherwise the far side and pointB. Rays at 10 and 11 degrees with 4 iterations narrow the gap to
// 1/16 of a degree. A side that is never moved leaves its point unset.
FieldOfViewFan::EdgeInfo FieldOfViewFan::FindEdgeFrom(engine::Vector3 origin, ViewCastInfo minViewCast,
                                                      ViewCastInfo maxViewCast, const SweepCaster* sweep) const {
    EdgeInfo edge;
    float minAngle = minViewCast.angle, maxAngle = maxViewCast.angle;
    for (int32_t i = 0; i < edgeResolveIterations; ++i) {
        const float angle = (minAngle + maxAngle) / 2;
        const ViewCastInfo cast = CastFrom(origin, DirFromAngle(angle, true), angle, sweep);
        const bool exceeded = std::fabs(minViewCast.dst - cast.dst) > edgeDstThreshold;
        if (cast.hit == minViewCast.hit && !exceeded) {
            minAngle = angle;
            edge.pointA = cast.point;
        } else {
            maxAngle = angle;
            edge.pointB = cast.point;
        }
    }
    return edge;
}

void FieldOfViewFan::DrawFieldOfView() {
    const int32_t stepCount = StepCount();
    const float stepAngle = stepCount > 0 ? viewAngle / static_cast<float>(stepCount) : 0;
    if (KeepsPoints()) {
        viewPoints.clear();
        viewPoints.reserve(static_cast<size_t>(2 * stepCount + 2));
    } else {
        viewPoints = {};
    }
    const float start = StartAngle();
    // The rays are queries: the origin stays where it is while they are cast.
    const engine::Vector3 origin = GetTransform().Position();
    const std::vector<engine::Vector3>& dirs = RayDirections(start, stepAngle, stepCount);
    const SweepCaster sweep = sweepCast ? sweepCast(origin, viewRadius) : SweepCaster{};
    ViewCastInfo previous;
    for (int32_t i = 0; i <= stepCount; ++i) {
        const ViewCastInfo cast =
            CastFrom(origin, dirs[static_cast<size_t>(i)], start + stepAngle * static_cast<float>(i), &sweep);
        if (i > 0) {
            const bool exceeded = std::fabs(previous.dst - cast.dst) > edgeDstThreshold;
            // Two hits far apart in distance lie on different obstacles or across a corner, so
            // they need refining just like a hit next to a miss.
            if (previous.hit != cast.hit || (previous.hit && cast.hit && exceeded)) {
                const EdgeInfo edge = FindEdgeFrom(origin, previous, cast, &sweep);
                // The edge points go in before the current ray's point, which keeps the list in
                // angular order for the triangles.
                if (!IsZero(edge.pointA)) viewPoints.push_back(edge.pointA);
                if (!IsZero(edge.pointB)) viewPoints.push_back(edge.pointB);
            }
        }
        viewPoints.push_back(cast.point);
        previous = cast;
    }
    const size_t n = viewPoints.size();
    viewMesh.Clear();
    viewMesh.vertices.assign(n + 1, engine::Vector3::Zero());
    // The points are in world space while the mesh is local to the object; index 0 stays free for
    // the fan's centre.
    for (size_t k = 0; k < n; ++k) viewMesh.vertices[k + 1] = GetTransform().InverseTransformPoint(viewPoints[k]);
    // Neighbouring points form a triangle with the centre: three points give 0,1,2 and 0,2,3.
    // Testing k + 1 < n keeps the last index within the vertices.
    for (size_t k = 0; k + 1 < n; ++k) {
        viewMesh.triangles.push_back(0);
        viewMesh.triangles.push_back(static_cast<int32_t>(k + 1));
        viewMesh.triangles.push_back(static_cast<int32_t>(k + 2));
    }
}

const std::vector<engine::Vector3>& FieldOfViewFan::RayDirections(float start, float stepAngle, int32_t stepCount) {
    const bool ground = OnGround();
    // Bit for bit: -0 and 0 turn to directions of other signs.
    const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    // The count starts at -1, which StepCount does not return, so the first call fills the list. A
    // new input that affects the directions must join this test, or old directions would be
    // reused.
    if (stepCount != directionsCount_ || !same(start, directionsStart_) || !same(stepAngle, directionsStep_) ||
        ground != directionsOnGround_) {
        rayDirections_.resize(static_cast<size_t>(stepCount) + 1);
        for (int32_t i = 0; i <= stepCount; ++i)
            rayDirections_[static_cast<size_t>(i)] = DirFromAngle(start + stepAngle * static_cast<float>(i), true);
        directionsStart_ = start;
        directionsStep_ = stepAngle;
        directionsCount_ = stepCount;
        directionsOnGround_ = ground;
    }
    return rayDirections_;
}

void FieldOfViewFan::Fire(const std::vector<Callback>& callbacks) {
    for (auto cb : callbacks)
        if (cb) cb();
}

void FieldOfViewFan::NotView() { Logger::Message("<color=yellow>No View</color>"); }

// Rebuilds visibleTargets from the query. Targets in view are listed whatever their tag, but only
// those tagged with an entry of TAGS fire callbacks, once per target and pass, so OnNotView can
// run several times in one search.
void FieldOfViewFan::FindVisibleTargets() {
    visibleTargets.clear();
    const engine::Vector3 origin = GetTransform().Position();
    const std::vector<engine::Transform*> near =
        targetQuery ? targetQuery(origin, viewRadius) : std::vector<engine::Transform*>{};
    if (near.empty()) {
        Fire(OnNotView);
        if (debug) NotView();
    }
    const engine::Vector3 facing = FacingAxis();
    for (engine::Transform* target : near) {
        if (!target) continue;
        const engine::Vector3 to = target->Position() - origin;
        const float dist = engine::Vector3::Distance(target->Position(), origin);
        // A target exactly at the origin has no direction; it gets angle 0 and skips the ray test.
        const engine::Vector3 dir = dist > 0 ? to * (1 / dist) : engine::Vector3::Zero();
        // Rounding can push the dot product slightly past 1, for which acos would return NaN.
        const float cosine = std::clamp(engine::Vector3::Dot(facing, dir), -1.0f, 1.0f);
        const float angle = dist > 0 ? std::acos(cosine) * kRadToDeg : 0;
        const bool tagged = std::find(TAGS.begin(), TAGS.end(), target->GetGameObject().Tag()) != TAGS.end();
        if (angle > viewAngle / 2) {
            if (tagged) {
                Fire(OnNotView);
                if (debug) NotView();
            }
            continue;
        }
        // With a viewAngle of 90 the limit is 45 degrees to either side; a target at exactly 45 is
        // neither listed nor reported.
        if (angle == viewAngle / 2) continue;
        // The ray stops at the target's distance, so an obstacle behind the target does not hide
        // it.
        const bool blocked = rayCast && dist > 0 && rayCast(origin, dir, dist).has_value();
        if (!blocked) {
            visibleTargets.emplace_back(target);
            if (tagged) {
                Fire(OnView);
                if (debug) {
                    if (ColouredSeenLine())
                        Logger::Message("<color=green>View</color>");
                    else
                        Logger::Message("View");
                }
            }
        } else if (tagged) {
            Fire(OnNotView);
            if (debug) NotView();
        }
    }
}

engine::Routine FieldOfViewFan::FindTargetsWithDelay(float delay) {
    co_await engine::Seconds{delay};
    for (;;) {
        // eventos is read anew each round, so the search can be switched while running; while it
        // is off, visibleTargets keeps its last result.
        if (eventos) FindVisibleTargets();
        co_await engine::Seconds{delay};
    }
}
