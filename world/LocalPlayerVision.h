#pragma once
// The local player's vision, riding on the character: the field of view cut by obstacles, the
// radial overlay drawn with the vision radius, and a fog revealer shown while the player is dead.
// The radius follows role, match settings and the lights sabotage, each change blended over
// half a second; others read the target radius.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/PropertyBag.h"
#include "world/VisionRange.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FieldOfView3D;
struct GameRoundStartedEvent;

class LocalPlayerVision : public engine::Component {
public:
    static constexpr const char* kFogRevealerName = "FogRevealer";
    static constexpr const char* kFieldOfViewName = "FieldOfView";
    static constexpr const char* kRadialOverlayName = "RadialOverlay";
    static constexpr float kBlendSpeed = 2;  // the blend lasts 1 / 2 s

    // The target radius, in world units.
    float radius = VisionRange::kDefaultRadius;
    engine::Ref<engine::GameObject> fogRevealer;
    engine::Ref<FieldOfView3D> fieldOfView;
    engine::Ref<engine::Transform> radialOverlay;
    // The overlay's own material values: "_Radius" and "_PlayerPosition".
    render::PropertyBag radialMaterial;
    float lastUpdatedAt = 0;
    float lastRadius = VisionRange::kDefaultRadius;

    // The previous target becomes the start of a new blend toward the radius the match allows.
    void MarkAsDirty();
    float GetRadius() const { return radius; }
    // The radius for the runner's local player; 12 without a runner or a local player.
    float TargetRadius() const;
    // The blended radius shown now.
    float ShownRadius() const;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void OnGameStarted(const GameRoundStartedEvent& e);
    bool activated_ = false;
    bool listening_ = false;
};
