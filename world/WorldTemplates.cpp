/*
 * Registers the builders of the world's prefabs: the local player's vision, the interactable
 * actor, player-borne interactables, vitals and camera widgets, status markers, sounds and
 * effects. Register only stores the builders; each one fills the root object it is given when its
 * template is built. The builders wire components to each other directly, so the order of creation
 * inside them matters. Sight rays share one layer mask, and the player-borne interactables share
 * one trigger volume.
 */
#include "world/WorldTemplates.h"

#include <functional>
#include <string>
#include <string_view>

#include "core/assets/AssetManager.h"
#include "core/pools/PoolableObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/CameraFacing.h"
#include "platform/render/Sprite.h"
#include "world/CameraEffectAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayFan.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/physics/PhysicsLayers.h"
#include "ui/UIComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "world/CamerasRoomCameraDisplay.h"
#include "world/CamerasRoomWidget.h"
#include "world/FieldOfView3D.h"
#include "world/HUDVitalsEntry.h"
#include "world/VitalsMachineWidget.h"
#include "world/WorldWidgetTemplates.h"
#include "world/FogRevealer.h"
#include "world/InteractableActor.h"
#include "world/InteractableActorRange.h"
#include "world/VisionRange.h"
#include "world/developer/DeveloperStage2D.h"
#include "world/LocalMurderedBody.h"
#include "world/LocalPlayerEffectHandler.h"
#include "world/LocalPlayerMonsterSpacialSound.h"
#include "world/LocalPlayerVision.h"
#include "world/MapInteractableMurder.h"
#include "world/MapInteractableStickyBugs.h"
#include "world/PlayerStatusEffect.h"
#include "world/RadialVisionRenderer.h"
#include "world/SortableRenderer.h"

namespace WorldTemplates {

namespace {

// What stops sight: walls, obstacles, closed doors and fog.
constexpr uint32_t kSightMask =
    physics::LayerMask::Bit(physics::layer::Obstacles) | physics::LayerMask::Bit(physics::layer::Fog);

// Both the single ray and the sweep pass through here, so a miss is nullopt in either case and a
// hit keeps only its point and distance.
std::optional<FieldOfView3D::RayHit> SightHit(const std::optional<physics::RaycastHit>& h) {
    if (!h) return std::nullopt;
    return FieldOfView3D::RayHit{h->point, h->distance};
}

// The field of view draws over the floor and under the walls.
constexpr int kFieldOfViewOrder = -15;
// The radial vision layer shades everything of the world outside the vision circle.
constexpr int kRadialOverlayOrder = 500;
// Status markers show over the vision's shade.
constexpr int kStatusEffectSortingOrder = 520;
// Serves twice: as the picture of the timer ring, and as the width by which the other status parts
// are scaled.
constexpr const char* kStatusRingPicture = "Textures/StatusEffects/Ring";

// The first builder registered for a path wins; a later one is dropped without a message.
void RegisterOnce(engine::Engine& engine, const char* path, engine::Engine::TemplateBuilder builder) {
    if (!engine.HasTemplate(path)) engine.RegisterTemplate(path, std::move(builder));
}

}  // namespace

void Register(engine::Engine& engine) {
    CameraEffectAssets::Register(engine);
    DeveloperStage2D::Register(engine);
    // Two headers spell this path. The build stops if they drift apart, which would otherwise show
    // only at run time as a missing template. The string_view compares the characters; comparing
    // the bare pointers would not.
    static_assert(std::string_view(LocalPlayerEffectHandler::kStatusEffectTemplate) == kStatusEffect);
    RegisterOnce(engine, kVision, [](engine::GameObject& root) {
        auto& t = root.GetTransform();
        auto* fovObject = engine::GameObject::Create(LocalPlayerVision::kFieldOfViewName, &t);
        fovObject->AddComponent<render::MeshFilter>();
        // The lit area: over the floor, under walls and characters.
        auto* lit = fovObject->AddComponent<render::MeshRenderer>();
        lit->sortingOrder = kFieldOfViewOrder;
        lit->color = engine::Color::White();
        auto* fov = fovObject->AddComponent<FieldOfView3D>();
        fov->FadeOffColor = {1.0f, 0.97f, 0.8f, 0.28f};
        // The unscaled base of 12 units; the match's modifiers are applied in VisionRangeFor, not
        // here.
        fov->FadeOffRadius = VisionRange::kDefaultRadius;
        // Returns one transform for each PlayerBody collider found in the circle, without removing
        // duplicates.
        fov->targetQuery = [](engine::Vector3 centre, float radius) {
            std::vector<engine::Transform*> near;
            for (physics::Collider* c :
                 physics::Physics::OverlapCircle(centre, radius, physics::LayerMask::Bit(physics::layer::PlayerBody)))
                near.push_back(&c->GetTransform());
            return near;
        };
        // Walls, obstacles, closed doors and fog stop the fan; trigger volumes do not.
        fov->rayCast = [](engine::Vector3 origin, engine::Vector3 direction, float maxDistance) {
            return SightHit(
                physics::Physics::Raycast(origin, direction, maxDistance, kSightMask, physics::QueryTriggers::Ignore));
        };
        // One RayFan is made for an origin and distance, then asked for many directions. Its mask
        // and trigger rule must match those of rayCast, or the two ways of casting would disagree
        // about what blocks sight.
        fov->sweepCast = [](engine::Vector3 origin, float maxDistance) -> FieldOfView3D::SweepCaster {
            auto fan =
                std::make_shared<physics::RayFan>(origin, maxDistance, kSightMask, physics::QueryTriggers::Ignore);
            // The returned caster outlives this call, so it holds the fan through the shared
            // pointer; a reference to the local would dangle.
            return [fan](engine::Vector3 direction) { return SightHit(fan->Cast(direction)); };
        };
        auto* radial = engine::GameObject::Create(LocalPlayerVision::kRadialOverlayName, &t);
        radial->AddComponent<render::MeshFilter>();
        radial->AddComponent<RadialVisionRenderer>()->sortingOrder = kRadialOverlayOrder;
        engine::GameObject::Create(LocalPlayerVision::kFogRevealerName, &t)->AddComponent<FogRevealer>()->radius =
            VisionRange::kDefaultRadius;
        // Added last, so the three named children already exist when this component is created.
        root.AddComponent<LocalPlayerVision>();
    });
    RegisterOnce(engine, kCamerasRoomWidget, WorldWidgetTemplates::BuildCamerasRoomWidget);
    // The spaceship lists its players; the mansion places them around a crystal ball.
    RegisterOnce(engine, "Prefabs/UI/HUD/InGame/VitalsMachineWidget-map-spaceship",
                 WorldWidgetTemplates::BuildVitalsWidget);
    RegisterOnce(engine, "Prefabs/UI/HUD/InGame/VitalsMachineWidget-map-hauntedmansion",
                 WorldWidgetTemplates::BuildCrystalBallVitalsWidget);
    // VitalsMachineWidget::UpdateEntries looks for this template by the same constant and adds no
    // rows while it is not registered.
    RegisterOnce(engine, VitalsMachineWidget::kEntryTemplate, WorldWidgetTemplates::BuildVitalsEntry);
    RegisterOnce(engine, kInteractableActor, [](engine::GameObject& root) {
        auto* go = engine::GameObject::Create("InteractableActor", &root.GetTransform());
        go->SetLayer(physics::layer::Player);
        auto* action = go->AddComponent<physics::CapsuleCollider>();
        action->radius = kActionRangeRadius;
        // A trigger reports overlaps without blocking, so the action range does not push against
        // walls or other players.
        action->SetIsTrigger(true);
        auto* actor = go->AddComponent<InteractableActor>();
        actor->actionRangeCollider = action;
        // The vision range sits on a child object, which keeps its capsule and its component apart
        // from the action capsule on the actor.
        auto* visionGo = engine::GameObject::Create("VisionRange", &go->GetTransform());
        visionGo->SetLayer(physics::layer::Player);
        auto* vision = visionGo->AddComponent<physics::CapsuleCollider>();
        vision->radius = VisionRange::kDefaultRadius;
        vision->SetIsTrigger(true);
        auto* range = visionGo->AddComponent<InteractableActorRange>();
        range->visionRangeCollider = vision;
        // Closes the wiring: the actor holds its action collider and the range, and the range
        // holds its own collider.
        actor->visionRange = range;
    });
    // The volume through which the local actor's vision range registers a player-borne
    // interactable; its action range is decided by distance.
    auto volume = [](engine::GameObject& root) {
        root.SetLayer(physics::layer::Interactuable);
        auto* c = root.AddComponent<physics::CapsuleCollider>();
        c->radius = kPlayerVolumeRadius;
        // As a trigger the volume can be walked through, so a body on the floor does not stop
        // anyone.
        c->SetIsTrigger(true);
    };
    // The helper is captured by value because the stored builder outlives Register's locals.
    RegisterOnce(engine, kMurderedBody, [volume](engine::GameObject& root) {
        volume(root);
        // Reported from within 4 units, by distance.
        root.AddComponent<SortableRenderer>();
        auto* body = root.AddComponent<LocalMurderedBody>();
        body->allowCustomRangeActive = true;
        // The flag above and this distance go together. The value comes from MatchReach, so a
        // change to the report distance there carries over to the body.
        body->customRangeActive = MatchReach::kReportDistance;
    });
    RegisterOnce(engine, kInteractableMurder, [volume](engine::GameObject& root) {
        volume(root);
        // Unlike the body, only the flag is set here; the builder leaves customRangeActive at its
        // default.
        root.AddComponent<MapInteractableMurder>()->allowCustomRangeActive = true;
    });
    RegisterOnce(engine, kInteractableStickyBugs, [volume](engine::GameObject& root) {
        volume(root);
        auto* bugs = root.AddComponent<MapInteractableStickyBugs>();
        // The progress ring over the stuck player, on a small world-space canvas facing up.
        auto* container = engine::GameObject::Create(MapInteractableStickyBugs::kContainerName, &root.GetTransform());
        container->GetTransform().SetLocalPosition({0, 2.4f, 0});
        // Scales canvas units to world units: the 100-unit canvas and back ring become 1 unit
        // across, and the 90-unit progress image 0.9, leaving a rim of 0.05 on each side.
        container->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        auto* rect = container->AddComponent<ui::RectTransform>();
        rect->SetSizeDelta({100, 100});
        container->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::WorldSpace;
        auto* back = engine::GameObject::Create("Ring", &container->GetTransform());
        back->AddComponent<ui::RectTransform>()->SetSizeDelta({100, 100});
        back->AddComponent<ui::Image>()->color = {0, 0, 0, 0.45f};
        auto* fill = engine::GameObject::Create("Progress", &container->GetTransform());
        fill->AddComponent<ui::RectTransform>()->SetSizeDelta({90, 90});
        auto* ring = fill->AddComponent<ui::Image>();
        ring->color = {0.35f, 0.85f, 1.0f, 1};
        // The fill method and amount matter only for a Filled image; Radial360 sweeps it round the
        // centre, and an amount of 0 starts it empty.
        ring->type = ui::Image::Type::Filled;
        ring->fillMethod = ui::Image::FillMethod::Radial360;
        ring->SetFillAmount(0);
        // Starts hidden. The component is given the container and the ring directly, so it can
        // reach both while they are inactive.
        container->SetActive(false);
        bugs->container = container;
        bugs->imageProgress = ring;
    });
    // Over the player's name, facing the camera: the effect's badge in a ring that empties as
    // its time runs out.
    RegisterOnce(engine, kStatusEffect, [](engine::GameObject& root) {
        root.AddComponent<PlayerStatusEffect>();
        // The ground is the x/z plane, so 3.2 along z shifts the marker across the map, not
        // upward; only the 0.2 on y lifts it off the floor.
        root.GetTransform().SetLocalPosition({0, 0.2f, 3.2f});
        root.GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        root.AddComponent<render::CameraFacing>();
        auto* assets = AssetManager::Instance();
        // Makes one child with a sprite, scaled to the wanted width. It captures by reference,
        // which holds only because it is called within this builder and not stored.
        auto picture = [&](const char* name, const char* path, float across, float z, engine::Color tint) {
            engine::GameObject* part = engine::GameObject::Create(name, &root.GetTransform());
            auto* sprite = part->AddComponent<render::SpriteRenderer>();
            // A null path leaves the sprite unset, as for the effect icon, whose picture depends
            // on the effect. Missing assets leave it unset too, but the part is still created.
            if (path && assets) sprite->sprite = assets->GetAsset<render::Sprite>(path);
            sprite->color = tint;
            sprite->sortingOrder = kStatusEffectSortingOrder;
            // Every status picture has the ring's frame; sized by it, the badge of any effect fits.
            auto badge = assets ? assets->GetAsset<render::Sprite>(kStatusRingPicture) : nullptr;
            const float width = badge ? badge->Bounds().x : 0;
            // With a ring picture 2 units wide, an across of 0.7 gives a scale of 0.35. A missing
            // or zero-width ring gives 1, which avoids dividing by zero.
            const float k = width > 0 ? across / width : 1;
            part->GetTransform().SetLocalScale({k, k, 1});
            part->GetTransform().SetLocalPosition({0, 0, z});
            return sprite;
        };
        // At 0.7 across inside a ring of 0.96, the badge leaves 0.13 to the ring's outer edge on
        // each side. The ring's z of -0.01 keeps the two sprites out of the same plane.
        picture(LocalPlayerEffectHandler::kEffectIconName, nullptr, 0.7f, 0, engine::Color::White());
        // The arc of time gone ("_Arc1", degrees) is left out of the ring.
        picture(LocalPlayerEffectHandler::kEffectTimerName, kStatusRingPicture, 0.96f, -0.01f,
                {0.98f, 0.82f, 0.25f, 1});
    });
    RegisterOnce(engine, kMonsterSpacialAudio, [](engine::GameObject& root) {
        auto* sound = root.AddComponent<LocalPlayerMonsterSpacialSound>();
        // Loudest within 3 units, silent from 15.
        sound->minSqrDistance = 9;
        // Both fields hold squared distances, 3 x 3 = 9 and 15 x 15 = 225, so a new radius must be
        // squared before it is set here.
        sound->maxSqrDistance = 225;
        sound->heartbeatClip = "Sounds/SFX/HideAndSeek/SFX_HeartbeatLoop";
        sound->breathClip = "Sounds/SFX/HideAndSeek/SFX_MonsterBreathLoop";
    });
    // A short pale burst where a body falls; it goes with the body.
    RegisterOnce(engine, LocalMurderedBody::kDeathEffect, [](engine::GameObject& root) {
        auto* burst = root.AddComponent<render::ParticleSystem>();
        // A single run: 80 particles a second for 0.3 seconds gives about 24. Each lives 0.8
        // seconds, so the last is gone about 1.1 seconds after the start, having moved about 2
        // units at its starting speed.
        burst->looping = false;
        burst->duration = 0.3f;
        burst->startLifetime = 0.8f;
        burst->startSpeed = 2.5f;
        burst->startSize = 0.25f;
        burst->startColor = {0.85f, 0.9f, 1.0f, 0.9f};
        burst->rateOverTime = 80;
    });
    // These three templates carry nothing but the pooling component, so they can be instantiated
    // and pooled but show nothing by themselves. A builder registered earlier for one of the paths
    // stays in place.
    for (const char* path : {kStunEffect, kDeaccelerationEffect, kFootstepEffect})
        RegisterOnce(engine, path, [](engine::GameObject& root) { root.AddComponent<PoolableObject>(); });
}

}  // namespace WorldTemplates
