/*
 * Builds the bench objects from code under one root node and wires their fields by hand. Small
 * helpers create a child node or give it a shape, a line or an animator; the two larger benches
 * have a function each that assembles the nodes and fills the component's Refs after AddComponent.
 * The components do the moving at run time. The last step registers the console commands that
 * start them.
 */
#include "fishing/developer/FishingBenches.h"

#include <initializer_list>
#include <memory>

#include "fishing/FishingPrefab.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/developer/FishingBenchCommands.h"
#include "fishing/developer/TestCaughtLineMove.h"
#include "fishing/developer/TestFishAnimation.h"
#include "fishing/developer/TestFishCaughtBubble.h"
#include "fishing/developer/TestFishRenderer.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Far from every map's play area.
constexpr Vector3 kLineBench{200, 0, 0};
// The benches stand 20 units apart along x, which leaves each one's figures room of their own.
constexpr Vector3 kFlightBench{220, 0, 0};
constexpr Vector3 kViewerBench{240, 0, 0};

// The position is local to parent, so a bench's parts keep their layout wherever the root stands.
// Names matter where a later step searches for them, as with "Body".
GameObject* Node(engine::Transform& parent, const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(at);
    return go;
}

void Look(GameObject& go, render::MeshRenderer::Shape shape, Vector3 size, engine::Color color) {
    auto* r = go.AddComponent<render::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    r->sortingOrder = 8;
}

// The controller gets parameters only, so that the benches' SetBool, SetFloat and SetTrigger calls
// have something to set.
animation::Animator* Animated(GameObject& go,
                              std::initializer_list<std::pair<const char*, animation::ParameterType>> params) {
    auto controller = std::make_shared<animation::AnimatorController>();
    for (const auto& [name, type] : params) controller->parameters.push_back({name, type});
    auto* a = go.AddComponent<animation::Animator>();
    a->SetController(controller);
    return a;
}

// The parameter names must match the strings passed by BenchCastBiteHook and both benches letter
// for letter.
animation::Animator* PlayerFigure(GameObject& go) {
    Look(go, render::MeshRenderer::Shape::Capsule, {0.7f, 1.8f, 0.7f}, {0.85f, 0.35f, 0.3f, 1});
    using P = animation::ParameterType;
    return Animated(go, {{"IsFishing", P::Bool},
                         {"CaughtFish", P::Bool},
                         {"CaughtBigFish", P::Bool},
                         {"CastRodSoft", P::Trigger},
                         {"FishBaited", P::Trigger},
                         {"FishHooked", P::Trigger},
                         {"ReleaseRod", P::Trigger},
                         {"ToIdle", P::Trigger}});
}

animation::Animator* FishFigure(GameObject& go) {
    using P = animation::ParameterType;
    return Animated(go, {{"IsMoving", P::Bool},
                         {"MovementSpeed", P::Float},
                         {"ToIdle", P::Trigger},
                         {"Baited", P::Trigger},
                         {"IsCaught", P::Bool},
                         {"IsBigCaught", P::Bool}});
}

render::LineRenderer* Line(GameObject& go) {
    auto* l = go.AddComponent<render::LineRenderer>();
    l->widthMultiplier = 0.05f;
    l->sortingOrder = 8;
    return l;
}

void BuildLineBench(engine::Transform& root) {
    GameObject* bench = Node(root, "TestCaughtLineMove", kLineBench);
    engine::Transform& t = bench->GetTransform();
    GameObject* player = Node(t, "Player", {0, 0, -4});
    GameObject* init = Node(t, "Init", {0, 0, 2});
    // Init and Target start at the same spot, 6 units from the player (z 2 against -4); Target
    // moves during the fight while Init stays put.
    GameObject* target = Node(t, "Target", {0, 0, 2});
    // Child of Target, so moving Target carries the fish and the bench only has to turn it.
    GameObject* fish = Node(target->GetTransform(), "Fish", {});
    Look(*fish, render::MeshRenderer::Shape::Sphere, {0.3f, 0.1f, 0.8f}, {0.1f, 0.15f, 0.25f, 0.85f});
    auto* lines = Node(t, "Line", {});
    // Child of the player, so the line's start follows when the figure is turned.
    auto* lineBase = Node(player->GetTransform(), "LineBase", {0.4f, 1.4f, 0.8f});
    auto* marker = Node(t, "MovementXDir", {});
    Look(*marker, render::MeshRenderer::Shape::Box, {0.2f, 0.2f, 0.2f}, {1, 0.8f, 0.2f, 1});
    auto* c = bench->AddComponent<TestCaughtLineMove>();
    c->player = &player->GetTransform();
    c->playerAnim = PlayerFigure(*player);
    c->init = &init->GetTransform();
    c->target = &target->GetTransform();
    c->fish = &fish->GetTransform();
    c->fishAnim = FishFigure(*fish);
    c->line = Line(*lines);
    c->lineBase = &lineBase->GetTransform();
    c->movementXDir = &marker->GetTransform();
}

void BuildFlightBench(engine::Transform& root) {
    GameObject* bench = Node(root, "TestFishAnimation", kFlightBench);
    engine::Transform& t = bench->GetTransform();
    GameObject* player = Node(t, "Player", {});
    GameObject* left = Node(player->GetTransform(), "LeftHand", {-0.45f, 1.1f, 0.3f});
    GameObject* right = Node(player->GetTransform(), "RightHand", {0.45f, 1.1f, 0.3f});
    GameObject* fish = FishingPrefab::Instantiate("Prefabs/Fishes/BodyTypes/Large", &t);
    // Without the prefab a plain sphere takes its place. It sits on a child called "Body" because
    // the lookup below searches for that name.
    if (!fish) {
        fish = Node(t, "Fish", {});
        Look(*Node(fish->GetTransform(), "Body", {}), render::MeshRenderer::Shape::Sphere, {0.42f, 0.3f, 0.95f},
             {0.85f, 0.6f, 0.35f, 1});
    }
    fish->SetName("Fish");
    // The bench moves the fish itself.
    if (auto* own = fish->GetComponent<LocalLakeFish>()) own->SetEnabled(false);
    auto* a = bench->AddComponent<TestFishAnimation>();
    a->playerBaitOwner = &player->GetTransform();
    a->playerAnim = PlayerFigure(*player);
    a->playerLeftHandHolder = &left->GetTransform();
    a->playerRightHandHolder = &right->GetTransform();
    a->fish = &fish->GetTransform();
    a->body = fish->GetTransform().FindBreadthFirst("Body");
    if (auto* b = a->body.Get()) a->anim = FishFigure(b->GetGameObject());
    // initPoint is a world position, unlike the nodes' local ones, so the bench's own position is
    // added: with the bench at x 220 the start lies at x 222.5.
    a->initPoint = t.Position() + Vector3{2.5f, 0, 4};
    auto* curve = Node(t, "Curve", {});
    a->line = Line(*curve);
    // The line is assigned only after AddComponent, so OnCreate may have run without it; its
    // points are therefore sized here as well.
    curve->GetComponent<render::LineRenderer>()->positions.assign(static_cast<size_t>(a->points), Vector3{});
}

}  // namespace

void FishingBenches::Build(engine::Transform& parent) {
    GameObject* root = GameObject::Create(kName, &parent);
    BuildLineBench(root->GetTransform());
    BuildFlightBench(root->GetTransform());
    Node(root->GetTransform(), "TestFishCaughtBubble", {})->AddComponent<TestFishCaughtBubble>();
    Node(root->GetTransform(), "TestFishRenderer", kViewerBench)->AddComponent<TestFishRenderer>();
    // Their controls: console commands in development builds.
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) FishingBenchCommands::Register(*e);
}
