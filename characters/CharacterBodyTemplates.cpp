/*
 * Builds the character bodies in code, from a skeleton, parts bound to its bones and the
 * components that drive them, and registers each builder under the path by which it is later
 * instantiated. CharacterBody asks for the body templates by the same path constants, so the two
 * must agree. Both humanoid types share one builder that differs in proportions; the monster is a
 * single mesh showing cells of one picture. Two particle effects for the monster's unleashing are
 * registered alongside.
 */
#include "characters/CharacterBodyTemplates.h"

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterRig.h"
#include "characters/ExpressionStateMachine.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/MonsterCharacterEquipment.h"
#include "characters/MonsterUnleashVisuals.h"
#include "core/animation/MaterialValueAnim.h"
#include "core/assets/AssetManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "world/MeshHighlighter.h"

namespace {

using CharacterRig::AddPart;
using CharacterRig::Bone;
using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr Color kSkin{0.96f, 0.8f, 0.66f, 1};
constexpr Color kFeature{0.15f, 0.1f, 0.08f, 1};
constexpr const char* kMonsterSheet = "Textures/Characters/Monster/MonsterBody";
constexpr float kMonsterCells = 3;
constexpr int kEffectOrder = 20;

// Makes an empty child that serves as an attachment point. The returned transform can be the
// parent of the next holder, as with the rod in the right hand.
Transform* Holder(Transform& parent, const char* name, engine::Vector3 at = {}) {
    auto* go = GameObject::Create(name, &parent);
    go->GetTransform().SetLocalPosition(at);
    return &go->GetTransform();
}

void BuildHumanoid(GameObject& root, DataCosmeticGender type) {
    Transform& t = root.GetTransform();
    // Comes first, since the parts and holders below look up their bones in this rig by name.
    Transform* rig = CharacterRig::BuildSkeleton(t);
    if (type == DataCosmeticGender::Female) {
        // Narrower shoulders and wider hips, for the body parts and for whatever is worn on them;
        // the head keeps its size.
        constexpr float kHips = 1.12f, kChest = 0.84f;
        rig->SetLocalScale({kHips, 1, 1});
        // Scales multiply down the bone chain, so each inverse cancels the one above it. The hips'
        // 1.12 times about 0.893 brings the spine back to 1; the chest's 0.84 times about 1.19
        // does the same for the neck and so for the head. Changing kHips or kChest keeps this
        // balance, while editing a single scale breaks it.
        Bone(*rig, "Spine")->SetLocalScale({1 / kHips, 1, 1});
        Bone(*rig, "Chest")->SetLocalScale({kChest, 1, 1});
        Bone(*rig, "Neck")->SetLocalScale({1 / kChest, 1, 1});
    }
    root.AddComponent<BodyAnimator>();
    auto* face = root.AddComponent<ExpressionStateMachine>();
    auto* body = root.AddComponent<HumanoidCharacterEquipment>();
    root.AddComponent<MeshHighlighter>();
    body->type = type;
    // Narrows the torso and leg parts themselves, on top of the bone scales: the torso goes from
    // 0.5 to 0.45 wide, the legs from 0.42 to about 0.38.
    const float w = type == DataCosmeticGender::Female ? 0.9f : 1.0f;
    body->torsoSkinRenderer =
        AddPart(t, "body_torso", *rig, {"Chest", "Spine"}, {{0, -0.12f, 0}, {0.5f * w, 0.55f, 0.3f}}, kSkin, true);
    body->armsSkinRenderer =
        AddPart(t, "body_arms", *rig, {"LeftArm", "RightArm"}, {{0.3f, -0.22f, 0}, {0.8f, 0.42f, 0.16f}}, kSkin, true);
    body->handsSkinRenderer =
        AddPart(t, "body_hands", *rig, {"LeftHand", "RightHand"}, {{0.3f, 0, 0}, {0.78f, 0.12f, 0.12f}}, kSkin);
    body->pantsSkinRenderer = AddPart(t, "body_legs", *rig, {"Hips", "LeftLeg", "RightLeg"},
                                      {{0, -0.4f, 0}, {0.42f * w, 0.8f, 0.26f}}, kSkin, true);
    body->shoesSkinRenderer = AddPart(t, "body_feet", *rig, {"LeftFoot", "RightFoot"},
                                      {{0.12f, 0.04f, 0.04f}, {0.5f, 0.1f, 0.3f}}, kSkin, true);
    body->neckSkinRenderer =
        AddPart(t, "body_neck", *rig, {"Neck"}, {{0, 0.05f, 0}, {0.14f, 0.14f, 0.14f}}, kSkin, true);
    body->headSkinRenderer =
        AddPart(t, "body_head", *rig, {"Head"}, {{0, 0.2f, 0}, {0.44f, 0.44f, 0.4f}}, kSkin, false, 1);
    // The head is 0.4 deep around z 0, so its front lies at 0.2. Eyebrows, eyes and lips are 0.02
    // deep at z 0.21 and so sit on that front, from 0.20 to 0.22. A deeper head needs them moved
    // forward too.
    body->eyesbrowsSkinRenderer =
        AddPart(t, "body_eyebrows", *rig, {"Head"}, {{0, 0.3f, 0.21f}, {0.28f, 0.03f, 0.02f}}, kFeature, true, 3);
    body->eyesSkinRenderer =
        AddPart(t, "body_eyes", *rig, {"Head"}, {{0, 0.22f, 0.21f}, {0.26f, 0.1f, 0.02f}}, kFeature, true, 3);
    body->lipsSkinRenderer = AddPart(t, "body_lips", *rig, {"Head"}, {{0, 0.09f, 0.21f}, {0.16f, 0.07f, 0.02f}},
                                     {0.75f, 0.3f, 0.35f, 1}, true, 3);
    // The drivers sit on the eye and lip parts, so they can only be linked once those parts exist,
    // although the state machine was added earlier.
    face->eyesExpressionDriver = body->eyesSkinRenderer->GetGameObject().AddComponent<ExpressionDriver>();
    face->mouthExpressionDriver = body->lipsSkinRenderer->GetGameObject().AddComponent<ExpressionDriver>();
    // Hangs from the root and not from a bone, so bone movement does not carry it along.
    // CharacterBody puts the released fish here.
    body->extraContainer = Holder(t, "ExtraContainer");
    body->hatBoneContainer = Holder(*Bone(*rig, "Head"), "HatBoneContainer");
    // The face looks along positive z, so the negative offset places worn items behind the chest.
    body->backBoneContainer = Holder(*Bone(*rig, "Chest"), "BackBoneContainer", {0, -0.05f, -0.18f});
    Holder(*Bone(*rig, "LeftHand"), "Left_Hand_Item_Holder");
    Transform* right = Holder(*Bone(*rig, "RightHand"), "Right_Hand_Item_Holder");
    Transform* rod = Holder(*right, "FishingRod");
    auto* stick = rod->GetGameObject().AddComponent<render::MeshRenderer>();
    stick->shape = render::MeshRenderer::Shape::Box;
    stick->size = {0.04f, 1.4f, 0.04f};
    stick->color = {0.45f, 0.3f, 0.15f, 1};
    // Built with the body but inactive, so a new body shows no rod; the broom below starts the
    // same way.
    rod->GetGameObject().SetActive(false);
    body->fishingRod = rod;
    GameObject* broom = GameObject::Create("Broom", &t);
    auto* handle = broom->AddComponent<render::MeshRenderer>();
    handle->shape = render::MeshRenderer::Shape::Cylinder;
    handle->size = {0.1f, 1.2f, 0.1f};
    broom->SetActive(false);
    body->broom = broom;
}

// The monster's body is a picture of three cells, calm to unleashed; the unleash animation runs
// its cell from the first to the last.
void BuildMonster(GameObject& root) {
    Transform* rig = CharacterRig::BuildSkeleton(root.GetTransform());
    root.AddComponent<BodyAnimator>();
    auto* monster = root.AddComponent<MonsterCharacterEquipment>();
    root.AddComponent<MeshHighlighter>();
    // One part bound to the hips makes up the whole body, so there are no separate skin parts,
    // holders or face drivers as on the humanoids.
    monster->monsterMesh = AddPart(root.GetTransform(), "monster_mesh", *rig, {"Hips"},
                                   {{0, 0.3f, 0}, {1.3f, 2.5f, 1.2f}}, {0.35f, 0.75f, 0.3f, 1});
    render::SkinnedMeshRenderer* mesh = monster->monsterMesh.Get();
    if (auto* assets = AssetManager::Instance())
        if (auto sheet = assets->GetAsset<render::Texture>(kMonsterSheet)) {
            render::MaterialPropertyBlock block;
            // Reads the block first so that what the mesh already carries is kept. When the
            // picture is not available this step is skipped, and the mesh stays without it.
            mesh->GetPropertyBlock(block);
            block.SetTexture("_MainTex", std::move(sheet));
            block.SetFloat("_ColumnsX", kMonsterCells);
            block.SetFloat("_RowsY", 1);
            block.SetFloat("_Frame", 0);
            mesh->SetPropertyBlock(block);
        }
    auto* anim = mesh->GetGameObject().AddComponent<MaterialValueAnim>();
    anim->materialPropertyName = "_Frame";
    // Cells count from 0, so three cells run from 0 to 2. The sheet's column count and this range
    // come from the same constant and stay in step.
    anim->SetMaterialValues(0.0f, kMonsterCells - 1);
    anim->SetEffectLifetime(0.6f);
    // The match turns them on when the monster is unleashed.
    auto* visuals = root.AddComponent<MonsterUnleashVisuals>();
    visuals->anim = anim;
    visuals->unleashVFXIdle = MonsterUnleashVisuals::kIdleEffect;
    visuals->unleashVFXIncidental = MonsterUnleashVisuals::kIncidentalEffect;
}

}  // namespace

void CharacterBodyTemplates::Register(engine::Engine& e) {
    // The first registration of a path wins, so calling Register again changes nothing. Only this
    // helper holds the engine by reference, and it is used up before Register returns; the
    // builders capture nothing and can be kept for later.
    auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
        if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
    };
    add(CharacterBody::kMaleBody, [](GameObject& root) { BuildHumanoid(root, DataCosmeticGender::Male); });
    add(CharacterBody::kFemaleBody, [](GameObject& root) { BuildHumanoid(root, DataCosmeticGender::Female); });
    add(CharacterBody::kMonsterBody, BuildMonster);
    add(MonsterUnleashVisuals::kIdleEffect, [](GameObject& root) {
        // Embers rising around the monster's feet, on the ground plane.
        auto* embers = GameObject::Create("Embers", &root.GetTransform());
        // Turns the child and leaves the root's own rotation alone.
        embers->GetTransform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* p = embers->AddComponent<render::ParticleSystem>();
        p->startColor = {1, 0.35f, 0.15f, 0.9f};
        p->startSize = 0.18f;
        p->startSpeed = 0.9f;
        p->startLifetime = 1.2f;
        // At 14 a second with 1.2 s of life, about 17 embers are alive at a time.
        p->rateOverTime = 14;
        p->sortingOrder = kEffectOrder;
    });
    add(MonsterUnleashVisuals::kIncidentalEffect, [](GameObject& root) {
        // One ring of sparks thrown out as the monster breaks loose.
        auto* p = root.AddComponent<render::ParticleSystem>();
        root.GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        p->looping = false;
        p->duration = 0.35f;
        p->startColor = {1, 0.75f, 0.2f, 1};
        p->startSize = 0.25f;
        p->startSpeed = 6;
        p->startLifetime = 0.6f;
        // Over the 0.35 s burst this gives about 56 sparks. Each flies up to 3.6 units in its 0.6
        // s, so the effect is over after roughly 0.95 s.
        p->rateOverTime = 160;
        p->sortingOrder = kEffectOrder;
    });
}
