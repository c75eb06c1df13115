#include "characters/CosmeticModelTemplates.h"

#include <string_view>

#include "characters/CharacterRig.h"
#include "core/ColorManager.h"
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
    {T::Head, "HeadPumpkin", "#F57C00"},      {T::Hat, "HatCowboy", "#D32F2F"},
    {T::Hat, "HatCowboy_V1", "#1E88E5"},      {T::Hat, "HatCowboy_V2", "#43A047"},
    {T::Hat, "HatBeanie", "#5C6BC0"},         {T::Hat, "HatCrown", "#FFC000"},
    {T::Hair, "HairLong", "#3B2314"},         {T::Hair, "HairLong_V1", "#E5C07B"},
    {T::Hair, "HairLong_V2", "#A52A2A"},      {T::Hair, "HairBun", "#3B2314"},
    {T::Hair, "HairShort", "#3B2314"},        {T::Hair, "HairShort_V1", "#E5C07B"},
    {T::Hair, "HairMohawk", "#FF1744"},       {T::Torso, "TorsoTShirt", "#FFFFFF"},
    {T::Torso, "TorsoTShirt_V1", "#212121"},  {T::Torso, "TorsoTShirt_V2", "#1E88E5"},
    {T::Torso, "TorsoTShirt_V3", "#E53935"},  {T::Torso, "TorsoHoodie", "#7E57C2"},
    {T::Torso, "TorsoSpacesuit", "#CFD8DC"},  {T::Hands, "HandsGloves", "#212121"},
    {T::Arms, "ArmsBracelets", "#FFD54F"},    {T::Pants, "PantsJeans", "#1565C0"},
    {T::Pants, "PantsJeans_V1", "#212121"},   {T::Pants, "PantsShorts", "#8D6E63"},
    {T::Shoes, "ShoesSneakers", "#FAFAFA"},   {T::Shoes, "ShoesSneakers_V1", "#D32F2F"},
    {T::Shoes, "ShoesBoots", "#5D4037"},      {T::Backpack, "BackpackJetpack", "#90A4AE"},
    {T::Backpack, "BackpackWings", "#ECEFF1"}, {T::Face, "FaceGlasses", "#212121"},
    {T::Face, "FaceGlasses_V1", "#E91E63"},   {T::Mouth, "MouthSmile", "#B71C1C"},
    {T::Mouth, "MouthFangs", "#FAFAFA"},      {T::Eyebrows, "EyebrowsNatural", "#3B2314"},
    {T::Eyebrows, "EyebrowsAngry", "#212121"}, {T::Scarf, "ScarfWool", "#C62828"},
};

bool Named(const char* name, const char* family) { return std::string_view(name).starts_with(family); }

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

// One part bound to the head bone, shaped by the cut: long hair frames the face from behind the
// head down to the shoulders, a bun piles up high, a mohawk is a narrow crest.
void BuildHair(engine::Transform& t, engine::Transform& rig, const char* name, engine::Color c) {
  render::Bounds shape{{0, 0.36f, -0.03f}, {0.47f, 0.16f, 0.43f}};
  bool box = false;
  int order = 2;
  if (Named(name, "HairLong")) {
    shape = {{0, 0.17f, -0.12f}, {0.58f, 0.68f, 0.3f}};
    box = true;
    order = 0;
  } else if (Named(name, "HairBun")) {
    shape = {{0, 0.42f, -0.04f}, {0.5f, 0.32f, 0.46f}};
  } else if (Named(name, "HairMohawk")) {
    shape = {{0, 0.47f, -0.02f}, {0.12f, 0.24f, 0.42f}};
    box = true;
  }
  auto* hair = AddPart(t, "mesh", rig, {"Head"}, shape, c, box, order);
  hair->sharedMesh->blendShapeCount = 1;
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
      AddPart(*head, "skin_head_eyes", *rig, {"Head"}, {{0, 0.24f, 0.26f}, {0.3f, 0.08f, 0.02f}}, {0.1f, 0.05f, 0, 1}, true, 3);
      AddPart(*head, "skin_head_mouth", *rig, {"Head"}, {{0, 0.08f, 0.26f}, {0.26f, 0.05f, 0.02f}}, {0.1f, 0.05f, 0, 1}, true, 3);
      break;
    }
    case T::Hat: BuildHat(t, *rig, m.name, c); break;
    case T::Hair: BuildHair(t, *rig, m.name, c); break;
    case T::Torso: AddPart(t, "mesh", *rig, {"Chest", "Spine"}, {{0, -0.1f, 0.01f}, {0.56f, 0.6f, 0.32f}}, c, true, 1); break;
    case T::Hands: AddPart(t, "mesh", *rig, {"LeftHand", "RightHand"}, {{0.3f, 0, 0}, {0.84f, 0.15f, 0.15f}}, c, false, 1); break;
    case T::Arms: AddPart(t, "mesh", *rig, {"LeftArm", "RightArm"}, {{0.3f, -0.35f, 0}, {0.84f, 0.08f, 0.18f}}, c, true, 1); break;
    case T::Pants: AddPart(t, "mesh", *rig, {"Hips", "LeftLeg", "RightLeg"}, {{0, -0.38f, 0.01f}, {0.46f, 0.84f, 0.28f}}, c, true, 1); break;
    case T::Shoes: AddPart(t, "mesh", *rig, {"LeftFoot", "RightFoot"}, {{0.12f, 0.05f, 0.05f}, {0.54f, 0.14f, 0.32f}}, c, true, 1); break;
    case T::Backpack: AddPart(t, "mesh", *rig, {}, {{0, 0, 0}, {0.42f, 0.5f, 0.2f}}, c, true, 0); break;
    case T::Face: AddPart(t, "mesh", *rig, {}, {{0, 0.22f, 0.23f}, {0.36f, 0.09f, 0.02f}}, c, true, 4); break;
    case T::Mouth: AddPart(t, "mesh", *rig, {}, {{0, 0.08f, 0.23f}, {0.16f, 0.05f, 0.02f}}, c, true, 4); break;
    case T::Eyebrows: AddPart(t, "mesh", *rig, {"Head"}, {{0, 0.31f, 0.22f}, {0.3f, 0.04f, 0.02f}}, c, true, 4); break;
    case T::Scarf: AddPart(t, "mesh", *rig, {"Neck"}, {{0, 0.02f, 0.02f}, {0.32f, 0.12f, 0.28f}}, c, true, 2); break;
    default: break;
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
