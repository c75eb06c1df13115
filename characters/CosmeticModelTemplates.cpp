#include "characters/CosmeticModelTemplates.h"

#include <string_view>

#include "characters/CharacterRig.h"
#include "characters/GarmentPieces.h"
#include "core/ColorManager.h"
#include "core/assets/AssetManager.h"
#include "core/CompositeFormat.h"
#include "core/data/DataCosmeticType.h"
#include "core/serialization/JsonEnum.h"
#include "platform/engine/Engine.h"

namespace {

using T = DataCosmeticType;
using CharacterRig::AddPart;
using engine::GameObject;

struct Model {
    T type;
    const char* name;
    const char* color;
};

constexpr Model kModels[] = {
    {T::Head, "HeadPumpkin", "#F57C00"},       {T::Hat, "HatCowboy", "#D32F2F"},
    {T::Hat, "HatCowboy_V1", "#1E88E5"},       {T::Hat, "HatCowboy_V2", "#43A047"},
    {T::Hat, "HatBeanie", "#5C6BC0"},          {T::Hat, "HatCrown", "#FFC000"},
    {T::Hair, "HairLong", "#3B2314"},          {T::Hair, "HairLong_V1", "#E5C07B"},
    {T::Hair, "HairLong_V2", "#A52A2A"},       {T::Hair, "HairBun", "#3B2314"},
    {T::Hair, "HairShort", "#3B2314"},         {T::Hair, "HairShort_V1", "#E5C07B"},
    {T::Hair, "HairMohawk", "#FF1744"},        {T::Torso, "TorsoTShirt", "#FFFFFF"},
    {T::Torso, "TorsoTShirt_V1", "#212121"},   {T::Torso, "TorsoTShirt_V2", "#1E88E5"},
    {T::Torso, "TorsoTShirt_V3", "#E53935"},   {T::Torso, "TorsoHoodie", "#7E57C2"},
    {T::Torso, "TorsoSpacesuit", "#CFD8DC"},   {T::Hands, "HandsGloves", "#212121"},
    {T::Arms, "ArmsBracelets", "#FFD54F"},     {T::Pants, "PantsJeans", "#1565C0"},
    {T::Pants, "PantsJeans_V1", "#212121"},    {T::Pants, "PantsShorts", "#8D6E63"},
    {T::Shoes, "ShoesSneakers", "#FAFAFA"},    {T::Shoes, "ShoesSneakers_V1", "#D32F2F"},
    {T::Shoes, "ShoesBoots", "#5D4037"},       {T::Backpack, "BackpackJetpack", "#90A4AE"},
    {T::Backpack, "BackpackWings", "#ECEFF1"}, {T::Face, "FaceGlasses", "#212121"},
    {T::Face, "FaceGlasses_V1", "#E91E63"},    {T::Mouth, "MouthSmile", "#B71C1C"},
    {T::Mouth, "MouthFangs", "#FAFAFA"},       {T::Eyebrows, "EyebrowsNatural", "#3B2314"},
    {T::Eyebrows, "EyebrowsAngry", "#212121"}, {T::Scarf, "ScarfWool", "#C62828"},
};

bool Named(const char* name, const char* family) { return std::string_view(name).starts_with(family); }

engine::Color Shade(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The garment's further pieces follow its first one (see GarmentPieces).
GarmentPieces& Pieces(GameObject& root, render::SkinnedMeshRenderer* leader) {
    auto* pieces = root.AddComponent<GarmentPieces>();
    pieces->leader = leader;
    return *pieces;
}

// Hats sit on the head bone above the hair. The first part carries the colour variations; the
// others keep the model's colour.
void BuildHat(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
    if (Named(name, "HatCowboy")) {
        AddPart(t, "mesh", rig, {}, {{0, 0.56f, 0}, {0.44f, 0.2f, 0.4f}}, c, true, 4);
        AddPart(t, "brim", rig, {}, {{0, 0.45f, 0}, {0.84f, 0.06f, 0.74f}}, c, true, 3);
    } else if (Named(name, "HatBeanie")) {
        AddPart(t, "mesh", rig, {}, {{0, 0.44f, 0}, {0.54f, 0.3f, 0.5f}}, c, false, 3);
    } else if (Named(name, "HatCrown")) {
        AddPart(t, "mesh", rig, {}, {{0, 0.48f, 0}, {0.46f, 0.12f, 0.44f}}, c, true, 3);
        const engine::Vector3 point{0.09f, 0.12f, 0.06f};
        AddPart(t, "point_left", rig, {}, {{-0.18f, 0.58f, 0}, point}, c, true, 3);
        AddPart(t, "point_middle", rig, {}, {{0, 0.6f, 0}, {0.09f, 0.16f, 0.06f}}, c, true, 3);
        AddPart(t, "point_right", rig, {}, {{0.18f, 0.58f, 0}, point}, c, true, 3);
        AddPart(t, "jewel", rig, {}, {{0, 0.48f, 0.23f}, {0.08f, 0.06f, 0.02f}}, {0.85f, 0.1f, 0.2f, 1}, true, 4);
    } else {
        AddPart(t, "mesh", rig, {}, {{0, 0.46f, 0}, {0.52f, 0.16f, 0.5f}}, c, true, 3);
    }
}

// A part bound to the head bone, shaped by the cut: long hair is a cap with a lock down each side
// of the face to the shoulders (the locks leave the face clear, whatever is drawn first), a bun
// piles up high, a mohawk is a narrow crest.
void BuildHair(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
    render::Bounds shape{{0, 0.36f, -0.03f}, {0.47f, 0.16f, 0.43f}};
    bool box = false;
    int order = 2;
    if (Named(name, "HairLong")) {
        auto* cap = AddPart(t, "mesh", rig, {"Head"}, {{0, 0.39f, -0.03f}, {0.6f, 0.18f, 0.45f}}, c, false, 2);
        cap->sharedMesh->blendShapeCount = 1;
        GarmentPieces& pieces = Pieces(t.GetGameObject(), cap);
        for (float x : {-0.27f, 0.27f})
            pieces.AddFollower(*AddPart(t, x < 0 ? "lock_left" : "lock_right", rig, {"Head"},
                                        {{x, 0.1f, -0.05f}, {0.12f, 0.58f, 0.3f}}, c, true, 2));
        return;
    } else if (Named(name, "HairBun")) {
        shape = {{0, 0.42f, -0.04f}, {0.5f, 0.32f, 0.46f}};
    } else if (Named(name, "HairMohawk")) {
        shape = {{0, 0.47f, -0.02f}, {0.12f, 0.24f, 0.42f}};
        box = true;
    }
    auto* hair = AddPart(t, "mesh", rig, {"Head"}, shape, c, box, order);
    hair->sharedMesh->blendShapeCount = 1;
}

// Tops: the body, sleeves from the shoulders (short for a T-shirt, to the wrists otherwise) and
// a collar; a hoodie adds its hood and pocket, a spacesuit its neck ring and chest panel.
void BuildTorso(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
    auto* body = AddPart(t, "mesh", rig, {"Chest", "Spine", "LeftArm", "RightArm"},
                         {{0, -0.12f, 0.01f}, {0.5f, 0.56f, 0.32f}}, c, true, 1);
    GarmentPieces& pieces = Pieces(t.GetGameObject(), body);
    const bool tee = Named(name, "TorsoTShirt");
    const render::Bounds sleeve = tee ? render::Bounds{{0, -0.04f, 0}, {0.22f, 0.24f, 0.3f}}
                                      : render::Bounds{{0, -0.24f, 0}, {0.2f, 0.62f, 0.28f}};
    const float out = 0.05f;
    render::Bounds left = sleeve, right = sleeve;
    left.center.x -= out;
    right.center.x += out;
    // Long sleeves a shade darker than the body, so they read apart from it.
    const engine::Color sleeves = tee ? c : Shade(c, 0.85f);
    pieces.AddFollower(*AddPart(t, "sleeve_left", rig, {"LeftArm"}, left, sleeves, true, 1));
    pieces.AddFollower(*AddPart(t, "sleeve_right", rig, {"RightArm"}, right, sleeves, true, 1));
    if (Named(name, "TorsoSpacesuit")) {
        pieces.AddFollower(*AddPart(t, "neck_ring", rig, {"Chest"}, {{0, 0.17f, 0.02f}, {0.36f, 0.1f, 0.3f}},
                                    Shade(c, 0.7f), true, 2));
        pieces.AddFollower(*AddPart(t, "chest_panel", rig, {"Chest"}, {{0, -0.02f, 0.18f}, {0.22f, 0.14f, 0.02f}},
                                    {0.2f, 0.45f, 0.85f, 1}, true, 2));
        return;
    }
    if (Named(name, "TorsoHoodie")) {
        pieces.AddFollower(
            *AddPart(t, "hood", rig, {"Chest"}, {{0, 0.2f, -0.1f}, {0.44f, 0.2f, 0.28f}}, Shade(c, 0.8f), false, 0));
        pieces.AddFollower(
            *AddPart(t, "pocket", rig, {"Chest"}, {{0, -0.3f, 0.18f}, {0.3f, 0.12f, 0.02f}}, Shade(c, 0.8f), true, 2));
    }
    pieces.AddFollower(
        *AddPart(t, "collar", rig, {"Chest"}, {{0, 0.15f, 0.18f}, {0.2f, 0.07f, 0.02f}}, Shade(c, 0.7f), false, 2));
}

// Trousers: a waistband and two legs with a gap between them, short for shorts.
void BuildPants(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
    auto* waist =
        AddPart(t, "mesh", rig, {"Hips", "LeftLeg", "RightLeg"}, {{0, 0.0f, 0.01f}, {0.46f, 0.14f, 0.28f}}, c, true, 1);
    GarmentPieces& pieces = Pieces(t.GetGameObject(), waist);
    const bool shorts = Named(name, "PantsShorts");
    // Slim enough in depth that the legs stay apart when the piece is seen turned.
    const render::Bounds leg = shorts ? render::Bounds{{0, -0.17f, 0}, {0.17f, 0.3f, 0.14f}}
                                      : render::Bounds{{0, -0.38f, 0}, {0.17f, 0.76f, 0.14f}};
    render::Bounds left = leg, right = leg;
    left.center.x -= 0.01f;
    right.center.x += 0.01f;
    pieces.AddFollower(*AddPart(t, "leg_left", rig, {"LeftLeg"}, left, c, true, 1));
    pieces.AddFollower(*AddPart(t, "leg_right", rig, {"RightLeg"}, right, c, true, 1));
    pieces.AddFollower(
        *AddPart(t, "belt", rig, {"Hips"}, {{0, 0.04f, 0.02f}, {0.46f, 0.04f, 0.28f}}, Shade(c, 0.6f), true, 2));
}

// A pair: each shoe on its sole, boots with their shafts.
void BuildShoes(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
    // Each a little out from its foot, so the pair stays apart when seen turned.
    render::Bounds shoe{{-0.03f, 0.06f, 0.05f}, {0.16f, 0.12f, 0.2f}};
    auto* left = AddPart(t, "mesh", rig, {"LeftFoot", "RightFoot"}, shoe, c, true, 1);
    GarmentPieces& pieces = Pieces(t.GetGameObject(), left);
    shoe.center.x = 0.03f;
    pieces.AddFollower(*AddPart(t, "shoe_right", rig, {"RightFoot"}, shoe, c, true, 1));
    const engine::Color sole = Named(name, "ShoesBoots") ? Shade(c, 0.5f) : engine::Color{0.45f, 0.45f, 0.5f, 1};
    for (const char* foot : {"LeftFoot", "RightFoot"}) {
        const float x = foot[0] == 'L' ? -0.03f : 0.03f;
        pieces.AddFollower(*AddPart(t, std::string("sole_") + foot, rig, {foot},
                                    {{x, -0.01f, 0.05f}, {0.18f, 0.04f, 0.22f}}, sole, true, 2));
        if (Named(name, "ShoesBoots"))
            pieces.AddFollower(*AddPart(t, std::string("shaft_") + foot, rig, {foot},
                                        {{x, 0.24f, 0}, {0.15f, 0.28f, 0.16f}}, c, true, 1));
    }
}

// A pair of gloves: palm, thumb turned inward and cuff.
void BuildHands(engine::Transform& t, engine::Transform& rig, engine::Color c) {
    auto* left =
        AddPart(t, "mesh", rig, {"LeftHand", "RightHand"}, {{0, -0.05f, 0}, {0.14f, 0.18f, 0.12f}}, c, false, 1);
    GarmentPieces& pieces = Pieces(t.GetGameObject(), left);
    pieces.AddFollower(
        *AddPart(t, "glove_right", rig, {"RightHand"}, {{0, -0.05f, 0}, {0.14f, 0.18f, 0.12f}}, c, false, 1));
    pieces.AddFollower(
        *AddPart(t, "thumb_left", rig, {"LeftHand"}, {{0.08f, -0.02f, 0}, {0.06f, 0.1f, 0.06f}}, c, false, 1));
    pieces.AddFollower(
        *AddPart(t, "thumb_right", rig, {"RightHand"}, {{-0.08f, -0.02f, 0}, {0.06f, 0.1f, 0.06f}}, c, false, 1));
    for (const char* hand : {"LeftHand", "RightHand"})
        pieces.AddFollower(*AddPart(t, std::string("cuff_") + hand, rig, {hand}, {{0, 0.06f, 0}, {0.16f, 0.06f, 0.13f}},
                                    Shade(c, 1.4f), true, 2));
}

// A bracelet on each wrist, each with its gem.
void BuildArms(engine::Transform& t, engine::Transform& rig, engine::Color c) {
    auto* left = AddPart(t, "mesh", rig, {"LeftArm", "RightArm"}, {{0, -0.4f, 0}, {0.17f, 0.1f, 0.12f}}, c, false, 2);
    GarmentPieces& pieces = Pieces(t.GetGameObject(), left);
    pieces.AddFollower(
        *AddPart(t, "bracelet_right", rig, {"RightArm"}, {{0, -0.4f, 0}, {0.17f, 0.1f, 0.12f}}, c, false, 2));
    for (const char* arm : {"LeftArm", "RightArm"})
        pieces.AddFollower(*AddPart(t, std::string("gem_") + arm, rig, {arm},
                                    {{0, -0.4f, 0.08f}, {0.05f, 0.05f, 0.02f}}, {0.85f, 0.1f, 0.2f, 1}, false, 3));
}

// On the back: a jetpack's two tanks with their nozzles, or a pair of wings.
void BuildBackpack(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
    if (Named(name, "BackpackWings")) {
        // Raised from the shoulder blades, so on the wearer they open above and beside the shoulders.
        auto* leftWing = AddPart(t, "mesh", rig, {}, {{-0.3f, 0.26f, 0}, {0.36f, 0.5f, 0.06f}}, c, false, 0);
        GarmentPieces& pieces = Pieces(t.GetGameObject(), leftWing);
        pieces.AddFollower(*AddPart(t, "wing_right", rig, {}, {{0.3f, 0.26f, 0}, {0.36f, 0.5f, 0.06f}}, c, false, 0));
        pieces.AddFollower(*AddPart(t, "feathers_left", rig, {}, {{-0.34f, 0.34f, 0}, {0.2f, 0.26f, 0.06f}},
                                    Shade(c, 0.85f), false, 1));
        pieces.AddFollower(*AddPart(t, "feathers_right", rig, {}, {{0.34f, 0.34f, 0}, {0.2f, 0.26f, 0.06f}},
                                    Shade(c, 0.85f), false, 1));
        return;
    }
    auto* leftTank = AddPart(t, "mesh", rig, {}, {{-0.1f, 0, 0}, {0.17f, 0.46f, 0.2f}}, c, true, 0);
    GarmentPieces& pieces = Pieces(t.GetGameObject(), leftTank);
    pieces.AddFollower(*AddPart(t, "tank_right", rig, {}, {{0.1f, 0, 0}, {0.17f, 0.46f, 0.2f}}, c, true, 0));
    for (float x : {-0.1f, 0.1f}) {
        pieces.AddFollower(*AddPart(t, x < 0 ? "cap_left" : "cap_right", rig, {}, {{x, 0.25f, 0}, {0.17f, 0.08f, 0.2f}},
                                    Shade(c, 0.7f), false, 1));
        pieces.AddFollower(*AddPart(t, x < 0 ? "nozzle_left" : "nozzle_right", rig, {},
                                    {{x, -0.28f, 0}, {0.1f, 0.1f, 0.12f}}, {0.25f, 0.25f, 0.28f, 1}, true, 1));
    }
}

// A wool scarf: the band round the neck and its end hanging down the front.
void BuildScarf(engine::Transform& t, engine::Transform& rig, engine::Color c) {
    auto* band = AddPart(t, "mesh", rig, {"Neck"}, {{0, 0.02f, 0.02f}, {0.32f, 0.12f, 0.28f}}, c, true, 2);
    GarmentPieces& pieces = Pieces(t.GetGameObject(), band);
    pieces.AddFollower(*AddPart(t, "tail", rig, {"Neck"}, {{0.08f, -0.16f, 0.15f}, {0.1f, 0.26f, 0.02f}}, c, true, 3));
    pieces.AddFollower(
        *AddPart(t, "fringe", rig, {"Neck"}, {{0.08f, -0.3f, 0.15f}, {0.1f, 0.03f, 0.02f}}, Shade(c, 0.7f), true, 3));
}

// A mouth piece is its picture over the mouth strip, clear where the lips move; a colour box
// without one.
void BuildMouth(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
    render::SkinnedMeshRenderer* mesh =
        AddPart(t, "mesh", rig, {}, {{0, 0.08f, 0.23f}, {0.2f, 0.08f, 0.02f}}, c, true, 4);
    auto* assets = AssetManager::Instance();
    auto picture =
        assets ? assets->GetAsset<render::Texture>(StringFormat("Textures/Characters/Mouth/{0}", name)) : nullptr;
    if (!picture) return;
    render::MaterialPropertyBlock block;
    mesh->GetPropertyBlock(block);
    block.SetTexture("_MainTex", std::move(picture));
    mesh->SetPropertyBlock(block);
}

void BuildModel(GameObject& root, const Model& m) {
    engine::Transform& t = root.GetTransform();
    // Hats, faces, mouths and backpacks sit in a bone container and are not rebound: they are
    // drawn in their own space; the others carry bones named like the body's.
    engine::Transform* rig = CharacterRig::BuildSkeleton(t);
    const engine::Color c = ColorManager::FromHex(m.color);
    switch (m.type) {
        case T::Head: {
            engine::Transform* head = &GameObject::Create("base_head", &t)->GetTransform();
            AddPart(*head, "skin_head_mesh", *rig, {"Head"}, {{0, 0.2f, 0}, {0.56f, 0.5f, 0.5f}}, c, false, 2);
            AddPart(*head, "skin_head_eyes", *rig, {"Head"}, {{0, 0.24f, 0.26f}, {0.3f, 0.11f, 0.02f}},
                    {0.1f, 0.05f, 0, 1}, true, 3);
            AddPart(*head, "skin_head_mouth", *rig, {"Head"}, {{0, 0.08f, 0.26f}, {0.2f, 0.09f, 0.02f}},
                    {0.1f, 0.05f, 0, 1}, true, 3);
            break;
        }
        case T::Hat:
            BuildHat(t, *rig, m.name, c);
            break;
        case T::Hair:
            BuildHair(t, *rig, m.name, c);
            break;
        case T::Torso:
            BuildTorso(t, *rig, m.name, c);
            break;
        case T::Hands:
            BuildHands(t, *rig, c);
            break;
        case T::Arms:
            BuildArms(t, *rig, c);
            break;
        case T::Pants:
            BuildPants(t, *rig, m.name, c);
            break;
        case T::Shoes:
            BuildShoes(t, *rig, m.name, c);
            break;
        case T::Backpack:
            BuildBackpack(t, *rig, m.name, c);
            break;
        case T::Face:
            AddPart(t, "mesh", *rig, {}, {{0, 0.22f, 0.23f}, {0.36f, 0.09f, 0.02f}}, c, true, 4);
            break;
        case T::Mouth:
            BuildMouth(t, *rig, m.name, c);
            break;
        case T::Eyebrows:
            AddPart(t, "mesh", *rig, {"Head"}, {{0, 0.31f, 0.22f}, {0.3f, 0.04f, 0.02f}}, c, true, 4);
            break;
        case T::Scarf:
            BuildScarf(t, *rig, c);
            break;
        default:
            break;
    }
}

}  // namespace

void CosmeticModelTemplates::Register(engine::Engine& e) {
    for (const Model& m : kModels) {
        std::string path = StringFormat("Prefabs/Character/{0}/{1}", EnumName(m.type), m.name);
        if (e.HasTemplate(path)) continue;
        e.RegisterTemplate(path, [m](GameObject& root) { BuildModel(root, m); });
    }
}
