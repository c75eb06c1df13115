#include "characters/CharacterBodyTemplates.h"

#include "characters/BodyAnimator.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterRig.h"
#include "characters/ExpressionStateMachine.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/MonsterCharacterEquipment.h"
#include "characters/MonsterUnleashVisuals.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "world/MeshHighlighter.h"

namespace {

using CharacterRig::AddPart;
using CharacterRig::Bone;
using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr Color kSkin{0.96f, 0.8f, 0.66f, 1};
constexpr Color kFeature{0.15f, 0.1f, 0.08f, 1};

Transform* Holder(Transform& parent, const char* name, engine::Vector3 at = {}) {
  auto* go = GameObject::Create(name, &parent);
  go->GetTransform().SetLocalPosition(at);
  return &go->GetTransform();
}

void BuildHumanoid(GameObject& root, DataCosmeticGender type) {
  Transform& t = root.GetTransform();
  Transform* rig = CharacterRig::BuildSkeleton(t);
  if (type == DataCosmeticGender::Female) {
    // Narrower shoulders and wider hips, for the body parts and for whatever is worn on them;
    // the head keeps its size.
    constexpr float kHips = 1.12f, kChest = 0.84f;
    rig->SetLocalScale({kHips, 1, 1});
    Bone(*rig, "Spine")->SetLocalScale({1 / kHips, 1, 1});
    Bone(*rig, "Chest")->SetLocalScale({kChest, 1, 1});
    Bone(*rig, "Neck")->SetLocalScale({1 / kChest, 1, 1});
  }
  root.AddComponent<BodyAnimator>();
  auto* face = root.AddComponent<ExpressionStateMachine>();
  auto* body = root.AddComponent<HumanoidCharacterEquipment>();
  root.AddComponent<MeshHighlighter>();
  body->type = type;
  const float w = type == DataCosmeticGender::Female ? 0.9f : 1.0f;
  body->torsoSkinRenderer = AddPart(t, "body_torso", *rig, {"Chest", "Spine"}, {{0, -0.12f, 0}, {0.5f * w, 0.55f, 0.3f}}, kSkin, true);
  body->armsSkinRenderer = AddPart(t, "body_arms", *rig, {"LeftArm", "RightArm"}, {{0.3f, -0.22f, 0}, {0.8f, 0.42f, 0.16f}}, kSkin, true);
  body->handsSkinRenderer = AddPart(t, "body_hands", *rig, {"LeftHand", "RightHand"}, {{0.3f, 0, 0}, {0.78f, 0.12f, 0.12f}}, kSkin);
  body->pantsSkinRenderer = AddPart(t, "body_legs", *rig, {"Hips", "LeftLeg", "RightLeg"}, {{0, -0.4f, 0}, {0.42f * w, 0.8f, 0.26f}}, kSkin, true);
  body->shoesSkinRenderer = AddPart(t, "body_feet", *rig, {"LeftFoot", "RightFoot"}, {{0.12f, 0.04f, 0.04f}, {0.5f, 0.1f, 0.3f}}, kSkin, true);
  body->neckSkinRenderer = AddPart(t, "body_neck", *rig, {"Neck"}, {{0, 0.05f, 0}, {0.14f, 0.14f, 0.14f}}, kSkin, true);
  body->headSkinRenderer = AddPart(t, "body_head", *rig, {"Head"}, {{0, 0.2f, 0}, {0.44f, 0.44f, 0.4f}}, kSkin, false, 1);
  body->eyesbrowsSkinRenderer = AddPart(t, "body_eyebrows", *rig, {"Head"}, {{0, 0.3f, 0.21f}, {0.28f, 0.03f, 0.02f}}, kFeature, true, 3);
  body->eyesSkinRenderer = AddPart(t, "body_eyes", *rig, {"Head"}, {{0, 0.22f, 0.21f}, {0.24f, 0.07f, 0.02f}}, kFeature, true, 3);
  body->lipsSkinRenderer = AddPart(t, "body_lips", *rig, {"Head"}, {{0, 0.09f, 0.21f}, {0.12f, 0.03f, 0.02f}}, {0.75f, 0.3f, 0.35f, 1}, true, 3);
  face->eyesExpressionDriver = body->eyesSkinRenderer->GetGameObject().AddComponent<ExpressionDriver>();
  face->mouthExpressionDriver = body->lipsSkinRenderer->GetGameObject().AddComponent<ExpressionDriver>();
  body->extraContainer = Holder(t, "ExtraContainer");
  body->hatBoneContainer = Holder(*Bone(*rig, "Head"), "HatBoneContainer");
  body->backBoneContainer = Holder(*Bone(*rig, "Chest"), "BackBoneContainer", {0, -0.05f, -0.18f});
  Holder(*Bone(*rig, "LeftHand"), "Left_Hand_Item_Holder");
  Transform* right = Holder(*Bone(*rig, "RightHand"), "Right_Hand_Item_Holder");
  Transform* rod = Holder(*right, "FishingRod");
  auto* stick = rod->GetGameObject().AddComponent<render::MeshRenderer>();
  stick->shape = render::MeshRenderer::Shape::Box;
  stick->size = {0.04f, 1.4f, 0.04f};
  stick->color = {0.45f, 0.3f, 0.15f, 1};
  rod->GetGameObject().SetActive(false);
  body->fishingRod = rod;
  GameObject* broom = GameObject::Create("Broom", &t);
  auto* handle = broom->AddComponent<render::MeshRenderer>();
  handle->shape = render::MeshRenderer::Shape::Cylinder;
  handle->size = {0.1f, 1.2f, 0.1f};
  broom->SetActive(false);
  body->broom = broom;
}

}  // namespace

void CharacterBodyTemplates::Register(engine::Engine& e) {
  auto add = [&e](const char* path, engine::Engine::TemplateBuilder b) {
    if (!e.HasTemplate(path)) e.RegisterTemplate(path, std::move(b));
  };
  add(CharacterBody::kMaleBody, [](GameObject& root) { BuildHumanoid(root, DataCosmeticGender::Male); });
  add(CharacterBody::kFemaleBody, [](GameObject& root) { BuildHumanoid(root, DataCosmeticGender::Female); });
  add(CharacterBody::kMonsterBody, [](GameObject& root) {
    Transform* rig = CharacterRig::BuildSkeleton(root.GetTransform());
    root.AddComponent<BodyAnimator>();
    auto* monster = root.AddComponent<MonsterCharacterEquipment>();
    root.AddComponent<MeshHighlighter>();
    root.AddComponent<MonsterUnleashVisuals>();  // the match turns it on when the monster is unleashed
    monster->monsterMesh = AddPart(root.GetTransform(), "monster_mesh", *rig, {"Hips"},
                                   {{0, 0.3f, 0}, {1.3f, 2.5f, 1.2f}}, {0.35f, 0.75f, 0.3f, 1});
  });
}
