#pragma once
// A fan of rays from an object, cut by obstacles and rebuilt into a mesh every frame, with a
// periodic search for the targets it sees. The variants choose the plane and the facing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Mesh.h"

namespace render {
class MeshFilter;
class Renderer;
class Material;
}  // namespace render

class FieldOfViewFan : public engine::Component {
public:
    struct ViewCastInfo {
        bool hit = false;
        engine::Vector3 point;
        float dst = 0;
        float angle = 0;
    };
    struct EdgeInfo {
        engine::Vector3 pointA;
        engine::Vector3 pointB;
    };
    struct RayHit {
        engine::Vector3 point;
        float distance = 0;
    };
    // A ray against the obstacles: the first hit within maxDistance, if any.
    using RayCaster =
        std::function<std::optional<RayHit>(engine::Vector3 origin, engine::Vector3 direction, float maxDistance)>;
    // Rays from one origin: made once per sweep, each cast finding what rayCast finds from there.
    using SweepCaster = std::function<std::optional<RayHit>(engine::Vector3 direction)>;
    using SweepMaker = std::function<SweepCaster(engine::Vector3 origin, float maxDistance)>;
    // The targets around a point within a radius.
    using TargetQuery = std::function<std::vector<engine::Transform*>(engine::Vector3 centre, float radius)>;
    using Callback = std::function<void()>;
    static constexpr float kSearchInterval = 0.1f;

    float viewRadius = 12;
    float viewAngle = 360;     // degrees, centred on the facing
    float meshResolution = 1;  // rays per degree
    int32_t edgeResolveIterations = 4;
    float edgeDstThreshold = 0.5f;
    RayCaster rayCast;
    // Unset: every ray of a sweep goes through rayCast.
    SweepMaker sweepCast;
    TargetQuery targetQuery;
    std::vector<engine::Ref<engine::Transform>> visibleTargets;
    std::vector<std::string> TAGS;
    std::vector<Callback> OnView;
    std::vector<Callback> OnNotView;
    engine::Ref<engine::Transform> player;
    bool ON = true;
    bool debug = false;
    bool eventos = false;
    float FadeOffRadius = 0;
    engine::Color FadeOffColor{1, 1, 1, 0.2f};
    engine::Ref<::render::Renderer> render;
    engine::Ref<::render::MeshFilter> viewMeshFilter;
    std::shared_ptr<::render::Mesh> sharedViewMesh = std::make_shared<::render::Mesh>();
    // The mesh rebuilt every frame, "View Mesh": local space, vertex 0 the origin.
    ::render::Mesh& viewMesh = *sharedViewMesh;
    std::vector<engine::Vector3> viewPoints;

    void DrawFieldOfView();
    void FindVisibleTargets();
    ViewCastInfo ViewCast(float globalAngle) const;
    EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast) const;
    // Angle 0 is +z on the ground (+y in the XY plane) and angles grow clockwise; a local angle
    // adds the variant's turn first.
    engine::Vector3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;
    // Rays per frame: the rounded step count plus one.
    int32_t StepCount() const;
    void NotView();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    // The turn a local angle adds, and whether the fan lies on the ground (XZ) or in XY.
    virtual float LocalTurn() const = 0;
    virtual bool OnGround() const = 0;
    // The first ray's global angle.
    virtual float StartAngle() const = 0;
    // The axis the target search measures angles from.
    virtual engine::Vector3 FacingAxis() const = 0;
    // The material the shader values go to, taken on the first activation.
    virtual std::shared_ptr<::render::Material> TakeMaterial(::render::Renderer& renderer) = 0;
    // Values before the common ones ("_Intense"), and the name of the position value.
    virtual void WriteExtraValues(::render::Material& material) { (void)material; }
    virtual const char* PositionProperty() const { return "_PlayerPosition"; }
    // Whether the log line for a seen tagged target is coloured.
    virtual bool ColouredSeenLine() const { return false; }
    // Whether the point list is kept from frame to frame or made anew.
    virtual bool KeepsPoints() const { return false; }

private:
    // A ray from the given origin along the direction of globalAngle, through the sweep's caster
    // when there is one.
    ViewCastInfo CastFrom(engine::Vector3 origin, engine::Vector3 dir, float globalAngle,
                          const SweepCaster* sweep = nullptr) const;
    EdgeInfo FindEdgeFrom(engine::Vector3 origin, ViewCastInfo minViewCast, ViewCastInfo maxViewCast,
                          const SweepCaster* sweep = nullptr) const;
    // The directions of the fan's rays, kept while the first angle, the step and the count hold.
    const std::vector<engine::Vector3>& RayDirections(float start, float stepAngle, int32_t stepCount);
    engine::Routine FindTargetsWithDelay(float delay);
    void Fire(const std::vector<Callback>& callbacks);
    bool activated_ = false;
    std::shared_ptr<::render::Material> material_;
    std::vector<engine::Vector3> rayDirections_;
    float directionsStart_ = 0, directionsStep_ = 0;
    int32_t directionsCount_ = -1;
    bool directionsOnGround_ = false;
};
