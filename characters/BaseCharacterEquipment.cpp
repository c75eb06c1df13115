#include "characters/BaseCharacterEquipment.h"

#include "characters/BodyAnimator.h"
#include "characters/ExpressionStateMachine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Renderer.h"

int32_t BaseCharacterEquipment::GetDefaultCosmetic(DataCosmeticType type, DataCosmeticGender gender) {
  switch (type) {
    case DataCosmeticType::Skin: return DEFAULT_SKIN_ID;
    case DataCosmeticType::Hat: return DEFAULT_HAT_ID;
    case DataCosmeticType::Hair:
      return gender == DataCosmeticGender::Female ? DEFAULT_FEMALE_HAIR_ID : DEFAULT_MALE_HAIR_ID;
    case DataCosmeticType::Torso: return DEFAULT_TORSO_ID;
    case DataCosmeticType::Pants: return DEFAULT_PANTS_ID;
    case DataCosmeticType::Shoes: return DEFAULT_SHOES_ID;
    case DataCosmeticType::Backpack: return DEFAULT_BACK_ID;
    case DataCosmeticType::Face: return DEFAULT_FACE_ID;
    case DataCosmeticType::Mouth: return DEFAULT_MOUTH_ID;
    default: return -1;
  }
}

void BaseCharacterEquipment::Init() {
  animator = GetGameObject().GetComponent<BodyAnimator>();
  OverrideAnimatorController();
  expressionStateMachine = GetGameObject().GetComponent<ExpressionStateMachine>();
}

render::Bounds BaseCharacterEquipment::GetBounds() const {
  auto renderers = GetRenderers();
  if (renderers.empty()) return {};
  render::Bounds b = renderers.front()->WorldBounds();
  for (size_t i = 1; i < renderers.size(); ++i) b.Encapsulate(renderers[i]->WorldBounds());
  b.center = b.center - GetTransform().Position();
  return b;
}
