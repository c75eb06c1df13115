/*
 * Registers one builder for each row of kPets; a builder assembles its pet in code when the engine
 * calls it with a root object. What BuildPet creates must match what PetFollow looks up on
 * creation: children named "PetBody" and "Shadow", a BodyAnimator on the first, a sprite on the
 * second, and a Rigidbody and a FadeableRenderer on the root.
 */
#include "characters/PetTemplates.h"

#include <memory>
#include <string>

#include "characters/BodyAnimator.h"
#include "characters/FadeableRenderer.h"
#include "characters/PetFollow.h"
#include "core/ColorManager.h"
#include "core/assets/AssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

struct Pet {
    const char* name;
    const char* color;
    float size;
    float hover;  // height of the body above the ground
};

constexpr const char* kPictures = "Textures/Characters/Pets/";

constexpr Pet kPets[] = {
    {"PetDog", "#A1887F", 0.6f, 0.3f},  {"PetCat", "#FFB74D", 0.5f, 0.25f},   {"PetBat", "#5E35B1", 0.45f, 0.9f},
    {"PetUfo", "#80CBC4", 0.55f, 0.9f}, {"PetGhost", "#ECEFF1", 0.55f, 0.7f},
};

void BuildPet(engine::GameObject& root, const Pet& pet) {
    engine::GameObject* body = engine::GameObject::Create("PetBody", &root.GetTransform());
    body->AddComponent<BodyAnimator>();
    auto* mesh = engine::GameObject::Create("mesh", &body->GetTransform())->AddComponent<render::SkinnedMeshRenderer>();
    mesh->sharedMesh = std::make_shared<render::Mesh>();
    mesh->sharedMesh->name = pet.name;
    // The hover height goes into the mesh bounds, not into the position of "PetBody", which gets
    // no offset here.
    mesh->sharedMesh->bounds = {{0, pet.hover, 0}, {pet.size, pet.size, pet.size}};
    mesh->color = ColorManager::FromHex(pet.color);
    // The animal's picture over the body; its colour stays for what draws without a picture.
    if (auto* assets = AssetManager::Instance())
        if (auto picture = assets->GetAsset<render::Texture>(std::string(kPictures) + pet.name)) {
            render::MaterialPropertyBlock block;
            // The current block is read first so that properties already set on it survive the
            // write back.
            mesh->GetPropertyBlock(block);
            block.SetTexture("_MainTex", std::move(picture));
            mesh->SetPropertyBlock(block);
        }
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", &root.GetTransform());
    // Lays the sprite flat. It is half as deep as it is wide: 0.6 by 0.3 for the dog.
    shadow->GetTransform().SetLocalEulerAngles({90, 0, 0});
    auto* sprite = shadow->AddComponent<render::SpriteRenderer>();
    sprite->size = {pet.size, pet.size * 0.5f};
    sprite->color = {0, 0, 0, 0.11764706f};
    root.AddComponent<physics::Rigidbody>();
    root.AddComponent<FadeableRenderer>();
    // Added last, so the children and components that the follower looks up are already in place
    // whenever its creation code runs.
    root.AddComponent<PetFollow>();
}

}  // namespace

void PetTemplates::Register(engine::Engine& e) {
    for (const Pet& pet : kPets) {
        std::string path = std::string("Prefabs/Character/Pets/") + pet.name;
        // The builder holds its own copy of the row. A path that already has a template keeps it,
        // so registering twice is harmless.
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, [pet](engine::GameObject& root) { BuildPet(root, pet); });
    }
}
