/*
 * Registers builder functions with the engine under prefab-style paths, so that the objects are
 * assembled in code from simple shapes, text and particles. Register is the entry point: it walks
 * the body and rod tables, binds each row to a builder, and adds the effects with their colours
 * and sizes inline. A builder gets a root object, adds children and components to it and wires the
 * references between them. Builders share nothing but the constant tables and the drawing orders.
 */
#include "fishing/FishingWorldTemplates.h"

#include <string>

#include "core/pools/PoolableObject.h"
#include "characters/LocalFishRenderer.h"
#include "fishing/LocalLakeFish.h"
#include "fishing/LocalMapLake.h"
#include "fishing/LocalPlayerRod.h"
#include "fishing/OnCaughtFishStateMachineBehaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextRenderer.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// World drawing order: fish under the line and the hook, effects over both.
constexpr int kFishOrder = 2;
constexpr int kLineOrder = 6;
// Caught fish bodies use this order as well, unlike the lake shadow, so a landed fish is drawn
// above the line and the hook.
constexpr int kEffectOrder = 8;

// The first registration of a path wins; a later builder for the same path is dropped without
// notice, so calling Register twice does not replace these templates.
void RegisterOnce(engine::Engine& e, const std::string& path, engine::Engine::TemplateBuilder builder) {
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(builder));
}

render::MeshRenderer* Shape(GameObject& go, render::MeshRenderer::Shape shape, Vector3 size, Color color, int order) {
    auto* r = go.AddComponent<render::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    r->sortingOrder = order;
    return r;
}

// The position is local to the parent, so the offsets in the builders move and turn with the root.
GameObject* Child(GameObject& parent, const char* name, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(at);
    return go;
}

// A smooth rise for the caught flight and its turn.
float EaseInOut(float t) { return t * t * (3 - 2 * t); }

// Size is given as length, height and width, in that order; BuildFishBody reorders it for the
// renderer. A big body gets a second holder point.
struct BodyType {
    const char* name;
    Vector3 size;
    Color color;
    bool big;
};

// Each name ends a template path, so changing one changes the path under which the body is found.
constexpr BodyType kBodies[] = {
    {"Small", {0.5f, 0.18f, 0.25f}, {0.7f, 0.78f, 0.85f, 1}, false},
    {"Medium", {0.7f, 0.22f, 0.3f}, {0.55f, 0.72f, 0.6f, 1}, false},
    {"Large", {0.95f, 0.3f, 0.42f}, {0.85f, 0.6f, 0.35f, 1}, true},
    {"Eel", {1.1f, 0.14f, 0.16f}, {0.45f, 0.4f, 0.6f, 1}, false},
};

struct RodLook {
    const char* name;
    Color color;
};

constexpr RodLook kRods[] = {
    {"RodWooden", {0.55f, 0.36f, 0.18f, 1}}, {"RodCarbon", {0.2f, 0.22f, 0.26f, 1}},
    {"RodGolden", {0.95f, 0.78f, 0.25f, 1}}, {"RodTapWooden", {0.62f, 0.42f, 0.22f, 1}},
    {"RodBamboo", {0.72f, 0.7f, 0.35f, 1}},  {"RodFineWood", {0.45f, 0.28f, 0.14f, 1}},
    {"RodPlastic", {0.3f, 0.55f, 0.85f, 1}},
};

void BuildFishShadow(GameObject& root) {
    GameObject* body = Child(root, LocalLakeFish::kBodyName);
    Shape(*body, render::MeshRenderer::Shape::Sphere, {0.32f, 0.08f, 0.7f}, {0.06f, 0.1f, 0.18f, 0.8f}, kFishOrder);
    body->AddComponent<LocalFishRenderer>();
    root.AddComponent<LocalLakeFish>();
}

// The length runs along z, so size.x and size.z swap places: Large, {0.95, 0.3, 0.42}, gives a
// body of {0.42, 0.3, 0.95}. The attached parts follow the length: its tail is centred at z =
// -0.57, the holder point is at 0.4275 and the big holder point at 0.285.
void BuildFishBody(GameObject& root, const BodyType& type) {
    GameObject* body = Child(root, LocalLakeFish::kBodyName);
    Shape(*body, render::MeshRenderer::Shape::Sphere, {type.size.z, type.size.y, type.size.x}, type.color,
          kEffectOrder);
    Shape(*Child(*body, "Tail", {0, 0, -type.size.x * 0.6f}), render::MeshRenderer::Shape::Box,
          {type.size.z * 0.8f, type.size.y * 0.4f, type.size.x * 0.25f}, type.color, kEffectOrder);
    body->AddComponent<LocalFishRenderer>();
    Child(root, "CaughtHolderPoint", {0, 0, type.size.x * 0.45f});
    if (type.big) Child(root, "CaughtBigHolderPoint", {0, 0, type.size.x * 0.3f});
    auto* fish = root.AddComponent<LocalLakeFish>();
    fish->caughtAnimationCurve = EaseInOut;
    fish->caughtRotationCurve = EaseInOut;
}

void BuildRod(GameObject& root, const RodLook& look) {
    Shape(*Child(root, "Stick", {0, 0.6f, 0.35f}), render::MeshRenderer::Shape::Cylinder, {0.05f, 1.4f, 0.05f},
          look.color, kLineOrder);
    GameObject* tip = Child(root, "RodTip", {0, 1.3f, 0.7f});
    GameObject* rest = Child(root, "HookRest", {0, 1.1f, 0.72f});
    GameObject* line = Child(root, "Line");
    auto* lineRenderer = line->AddComponent<render::LineRenderer>();
    // The line starts with no width, so it stays unseen until something gives it one.
    lineRenderer->widthMultiplier = 0;
    lineRenderer->startColor = lineRenderer->endColor = {0.95f, 0.95f, 0.95f, 0.9f};
    lineRenderer->sortingOrder = kLineOrder;
    // Hook and rest are both children of the root, so copying the local position puts the hook
    // exactly on its rest.
    GameObject* hook = Child(root, "Hook", rest->GetTransform().LocalPosition());
    Shape(*hook, render::MeshRenderer::Shape::Sphere, {0.16f, 0.16f, 0.16f}, {0.9f, 0.2f, 0.2f, 1}, kLineOrder);
    auto* rod = root.AddComponent<LocalPlayerRod>();
    // Despite its name, rodHook takes the tip of the rod; the red sphere is hookObject.
    rod->rodHook = &tip->GetTransform();
    rod->hookObject = &hook->GetTransform();
    rod->hookRestTransform = &rest->GetTransform();
}

// A short burst of particles that the effect service returns to its pool.
void BuildBurst(GameObject& root, Color color, float size, float speed, bool looping) {
    root.AddComponent<PoolableObject>();
    auto* p = root.AddComponent<render::ParticleSystem>();
    p->startColor = color;
    p->startSize = size;
    p->startSpeed = speed;
    p->looping = looping;
    // A one-shot emits for 0.6 s at 40 per second, about 24 particles, and the last are gone after
    // about 1.4 s. A looping one emits 6 per second, which with a lifetime of 0.8 s keeps about
    // five alive at once.
    p->duration = looping ? 5.0f : 0.6f;
    p->rateOverTime = looping ? 6.0f : 40.0f;
    p->startLifetime = 0.8f;
    p->sortingOrder = kEffectOrder;
}

void BuildMark(GameObject& root, const char* text, Color color) {
    root.AddComponent<PoolableObject>();
    // The text hangs on a child 2.3 above the root, so the root's position is the base point and
    // not where the text appears.
    GameObject* mark = Child(root, "Mark", {0, 2.3f, 0});
    auto* t = mark->AddComponent<render::TextRenderer>();
    t->text = text;
    t->fontSize = 48;
    t->color = color;
    t->sortingOrder = kEffectOrder;
}

}  // namespace

void FishingWorldTemplates::Register(engine::Engine& e) {
    RegisterOnce(e, LocalMapLake::kFishTemplate, BuildFishShadow);
    // Each builder captures its row by value, so it does not depend on the loop variable when the
    // engine runs it.
    for (const BodyType& type : kBodies)
        RegisterOnce(e, std::string("Prefabs/Fishes/BodyTypes/") + type.name,
                     [type](GameObject& root) { BuildFishBody(root, type); });
    for (const RodLook& look : kRods)
        RegisterOnce(e, std::string("Prefabs/Character/Rods/") + look.name,
                     [look](GameObject& root) { BuildRod(root, look); });
    RegisterOnce(e, LocalPlayerRod::kHookSplash, [](GameObject& r) {
        BuildBurst(r, {0.8f, 0.92f, 1, 0.8f}, 0.08f, 0.4f, true);
    });
    RegisterOnce(e, LocalPlayerRod::kFishSplash, [](GameObject& r) {
        BuildBurst(r, {0.7f, 0.88f, 1, 0.9f}, 0.12f, 0.9f, true);
    });
    RegisterOnce(e, "Prefabs/VFX/Fishing/FishCaught", [](GameObject& r) {
        BuildBurst(r, {0.7f, 0.9f, 1, 1}, 0.16f, 1.6f, false);
    });
    RegisterOnce(e, "Prefabs/VFX/Fishing/FishLost", [](GameObject& r) {
        BuildBurst(r, {0.5f, 0.6f, 0.7f, 1}, 0.12f, 1.0f, false);
    });
    RegisterOnce(e, "Prefabs/VFX/Fishing/PlayerFishCaught", [](GameObject& r) {
        BuildBurst(r, {1, 0.85f, 0.3f, 1}, 0.14f, 1.4f, false);
    });
    RegisterOnce(e, "Prefabs/VFX/Fishing/PlayerFishLost", [](GameObject& r) {
        BuildBurst(r, {0.55f, 0.55f, 0.65f, 1}, 0.12f, 0.8f, false);
    });
    RegisterOnce(e, LocalPlayerRod::kExclamationMark, [](GameObject& r) { BuildMark(r, "!", {1, 0.85f, 0.2f, 1}); });
    RegisterOnce(e, LocalPlayerRod::kSweatDrops, [](GameObject& r) {
        BuildBurst(r, {0.6f, 0.85f, 1, 1}, 0.07f, 0.5f, true);
    });
    OnCaughtFishStateMachineBehaviour::Register(e);
}
