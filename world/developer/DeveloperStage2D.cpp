/*
 * Assembles the 2D test stage in code and registers it as a scene. Build lays the obstacles, then
 * the walker, the pointer light, the sentry and last the camera, which needs the walker as its
 * target. AddFan gives each fan two callbacks: one casts rays against the Obstacles layer, the
 * other collects candidates from the Player layer. The sentry is also given the light's tag, and
 * its own callbacks recolour its fan.
 */
#include "world/developer/DeveloperStage2D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/DeveloperConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/FieldOfView2D.h"
#include "world/LightFOV.h"
#include "world/SmoothFollowCamera.h"
#include "world/developer/LookAt.h"
#include "world/developer/MoveLight.h"
#include "world/developer/ThiefControl.h"

namespace DeveloperStage2D {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr const char* kLightTag = "Light";
// Centre of the 40-unit-thick floor, whose top is thus at -50, where the 100-unit-tall walker
// centred on 0 ends.
constexpr float kFloorY = -70;  // the walker stands at the origin
const Color kSeen{1, 0.25f, 0.2f, 0.35f};
const Color kUnseen{0.3f, 1, 0.45f, 0.25f};

GameObject* Node(engine::Transform& parent, const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name, &parent);
    // A world position, so nested nodes such as the lamp and the eye are given in stage
    // coordinates, not relative to their parent.
    go->GetTransform().SetPosition(at);
    return go;
}

void Look(GameObject& go, render::MeshRenderer::Shape shape, Vector3 size, Color color, int order) {
    auto* r = go.AddComponent<render::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    // Higher orders draw over lower ones: fans 2, blocks 5, bodies 6, the eye 7.
    r->sortingOrder = order;
}

// A solid block on the obstacle layer.
void Block(engine::Transform& stage, const char* name, Vector3 centre, engine::Vector2 size, Color color) {
    GameObject* go = Node(stage, name, centre);
    // The fans' rays test this layer alone; on another layer the block would still be drawn but
    // would cut no fan.
    go->SetLayer(physics::layer::Obstacles);
    go->AddComponent<physics::BoxCollider2D>()->size = size;
    Look(*go, render::MeshRenderer::Shape::Box, {size.x, size.y, 10}, color, 5);
}

// Fans of the stage are cut by its obstacles and look for targets in its own 2D world.
template <class Fan>
Fan* AddFan(GameObject& go, GameObject& stage, float angle, float radius, Color color) {
    go.AddComponent<render::MeshFilter>();
    auto* r = go.AddComponent<render::MeshRenderer>();
    r->color = Color::White();
    r->sortingOrder = 2;
    // A new material for each fan, so a change to one does not show on the others.
    r->SetSharedMaterial(std::make_shared<render::Material>("Default", "Fan"));
    auto* fan = go.AddComponent<Fan>();
    fan->viewAngle = angle;
    fan->viewRadius = radius;
    fan->FadeOffRadius = radius;
    fan->FadeOffColor = color;
    fan->meshResolution = 1;
    fan->edgeResolveIterations = 6;
    fan->edgeDstThreshold = 20;
    // The callbacks may outlive the stage, so they hold a Ref and report nothing found once it is
    // gone.
    engine::Ref<GameObject> world(&stage);
    fan->rayCast = [world](Vector3 origin, Vector3 direction, float maxDistance) {
        std::optional<FieldOfViewFan::RayHit> hit;
        if (GameObject* w = world.Get())
            if (auto h = physics::Physics2D::Raycast(*w, origin, direction, maxDistance,
                                                     physics::LayerMask::Bit(physics::layer::Obstacles),
                                                     physics::QueryTriggers::Ignore))
                hit = FieldOfViewFan::RayHit{h->point, h->distance};
        return hit;
    };
    // One entry per collider, so an object with two colliders in range appears twice. The walker
    // is given no collider, which leaves the pointer light as the stage's target.
    fan->targetQuery = [world](Vector3 centre, float r) {
        std::vector<engine::Transform*> near;
        if (GameObject* w = world.Get())
            for (physics::Collider2D* c :
                 physics::Physics2D::OverlapCircle(*w, centre, r, physics::LayerMask::Bit(physics::layer::Player)))
                near.push_back(&c->GetTransform());
        return near;
    };
    return fan;
}

GameObject* BuildWalker(GameObject& root) {
    engine::Transform& stage = root.GetTransform();
    GameObject* walker = Node(stage, "ThiefControl", {0, kFloorY + 70, 0});
    Look(*walker, render::MeshRenderer::Shape::Capsule, {60, 100, 60}, {0.85f, 0.35f, 0.3f, 1}, 6);
    // The walker turns its first child, the lamp, the way it walks.
    GameObject* lamp = Node(walker->GetTransform(), "Lamp", {0, kFloorY + 90, 0});
    // The fan opens along its own up axis; -90 turns it to the right, the same angle the walker
    // sets for D.
    lamp->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, -90));
    AddFan<LightFOV>(*lamp, root, 50, 700, {1, 0.9f, 0.55f, 0.35f});
    ThiefControl::AddTo(*walker)->Speed = 300;
    return walker;
}

}  // namespace

void Build() {
    GameObject* root = GameObject::Create(kRootName);
    engine::Transform& stage = root->GetTransform();

    Block(stage, "Floor", {0, kFloorY, 0}, {4000, 40}, {0.35f, 0.3f, 0.28f, 1});
    // The pillars and the crate rest on the floor's top at -50: a pillar is centred at 100 with a
    // half height of 150, the crate at -10 with a half height of 40.
    Block(stage, "PillarLeft", {-520, kFloorY + 170, 0}, {60, 300}, {0.45f, 0.42f, 0.5f, 1});
    Block(stage, "PillarRight", {520, kFloorY + 170, 0}, {60, 300}, {0.45f, 0.42f, 0.5f, 1});
    Block(stage, "Crate", {260, kFloorY + 60, 0}, {80, 80}, {0.55f, 0.4f, 0.25f, 1});
    Block(stage, "Beam", {800, 300, 0}, {300, 30}, {0.45f, 0.42f, 0.5f, 1});

    GameObject* walker = BuildWalker(*root);

    // A light the pointer carries; the sentry looks for it.
    GameObject* pointerLight = Node(stage, "MoveLight", {-300, 230, 0});
    // The layer and the collider bring the light into the sentry's target query; the tag is what
    // the sentry is set to look for.
    pointerLight->SetTag(kLightTag);
    pointerLight->SetLayer(physics::layer::Player);
    auto* spot = pointerLight->AddComponent<physics::CircleCollider2D>();
    spot->radius = 20;
    spot->isTrigger = true;
    AddFan<LightFOV>(*pointerLight, *root, 360, 260, {0.55f, 0.75f, 1, 0.3f})->Intensity = 0.8f;
    pointerLight->AddComponent<MoveLight>();

    // The sentry stands on the floor and watches upward; its eye turns to the pointer.
    GameObject* sentry = Node(stage, "Sentry", {800, kFloorY + 60, 0});
    // The sentry's own renderer draws its fan, so the body needs a child with another renderer.
    Look(*Node(sentry->GetTransform(), "Body", {800, kFloorY + 60, 0}), render::MeshRenderer::Shape::Box, {50, 80, 50},
         {0.3f, 0.35f, 0.4f, 1}, 6);
    auto* watch = AddFan<FieldOfView2D>(*sentry, *root, 80, 650, kUnseen);
    watch->TAGS = {kLightTag};
    watch->eventos = true;
    engine::Ref<FieldOfView2D> self(watch);
    watch->OnView.push_back([self] {
        if (FieldOfView2D* f = self.Get()) f->FadeOffColor = kSeen;
    });
    watch->OnNotView.push_back([self] {
        if (FieldOfView2D* f = self.Get()) f->FadeOffColor = kUnseen;
    });
    GameObject* eye = Node(sentry->GetTransform(), "Eye", {800, kFloorY + 110, 0});
    Look(*eye, render::MeshRenderer::Shape::Box, {12, 36, 12}, {1, 0.85f, 0.3f, 1}, 7);
    // LookAt measures from the x axis, but the eye is long in y: a pointer straight to the right
    // gives 0 - 90 = -90, which lays the eye along x.
    eye->AddComponent<LookAt>()->RotationOffset = -90;

    // The camera keeps its start offset from the walker and follows it with a damped motion.
    GameObject* camera = GameObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    // Ten units in front of the stage, the depth MoveLight asks for, so the pointer's light lands
    // on z = 0.
    camera->GetTransform().SetPosition({0, 230, -10});
    auto* cam = camera->AddComponent<render::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 540;
    cam->backgroundColor = {0.06f, 0.07f, 0.12f, 1};
    auto* follow = camera->AddComponent<SmoothFollowCamera>();
    follow->scalingType = CameraScalingType::FixedWidth;
    follow->fixedScalingTarget = 960;
    follow->cameraTarget = walker;
}

void Register(engine::Engine& engine) {
    // Both registrations check for an existing entry first, so calling this again adds nothing.
    if (!engine.HasScene(kSceneName)) engine.RegisterScene(kSceneName, [](engine::Scene&) { Build(); });
    // Developer builds open the stage from the console.
    if (!engine.IsDevelopmentBuild()) return;
    auto& console = console::DeveloperConsole::Of(engine);
    // The handler captures the engine by reference, so the engine must outlive the command.
    if (!console.Has(kCommand))
        console.Register({kCommand,
                          "Opens the 2D stage: lamps, a sentry and the follow camera",
                          {},
                          [&engine](const std::vector<std::string>&) {
                              engine.LoadScene(kSceneName);
                              return std::string();
                          }});
}

}  // namespace DeveloperStage2D
