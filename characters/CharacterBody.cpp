#include "characters/CharacterBody.h"

#include <algorithm>

#include "characters/BaseCharacterEquipment.h"
#include "characters/BodyAnimator.h"
#include "characters/HumanoidCharacterEquipment.h"
#include "characters/MonsterCharacterEquipment.h"
#include "core/Logger.h"
#include "core/data/DataService.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace {

const char* BodyName(DataCosmeticGender type) {
  switch (type) {
    case DataCosmeticGender::Male: return "Male";
    case DataCosmeticGender::Female: return "Female";
    case DataCosmeticGender::Monster: return "Monster";
    default: return nullptr;
  }
}

// The slots a body is dressed in, in dressing order.
constexpr DataCosmeticType kBodySlots[] = {
    DataCosmeticType::Skin,     DataCosmeticType::Hair,  DataCosmeticType::Hat,   DataCosmeticType::Torso,
    DataCosmeticType::Pants,    DataCosmeticType::Shoes, DataCosmeticType::Backpack, DataCosmeticType::Face,
    DataCosmeticType::Mouth,    DataCosmeticType::Eyes,  DataCosmeticType::Lips,  DataCosmeticType::Eyebrows,
};

const CharacterBody::Outfit& NoOutfit() {
  static const CharacterBody::Outfit empty;
  return empty;
}

}  // namespace

void CharacterBody::Init() {
  if (initialized_) return;
  initialized_ = true;
}

DataCosmeticGender CharacterBody::CurrentType() const {
  auto* body = currentBody.Get();
  return body ? body->gender : DataCosmeticGender::Any;
}

BodyAnimator* CharacterBody::GetAnimator() const {
  auto* body = currentBody.Get();
  return body ? body->GetGameObject().GetComponent<BodyAnimator>() : nullptr;
}

const CharacterBody::Outfit& CharacterBody::GetCosmeticEquipped() const {
  auto* body = currentBody.Get();
  return body ? body->GetEquippedItems() : NoOutfit();
}

BaseCharacterEquipment* CharacterBody::BuildBody(DataCosmeticGender type) {
  const char* name = BodyName(type);
  if (!name) {
    Logger::Warning("Unable to build a body of type {0}", static_cast<int32_t>(type));
    return nullptr;
  }
  if (auto* old = currentBody.Get()) engine::Destroy(&old->GetGameObject());

  engine::GameObject* go = engine::GameObject::Create(name, &GetTransform());
  BaseCharacterEquipment* made = nullptr;
  auto* shape = go->AddComponent<render::MeshRenderer>();
  shape->shape = render::MeshRenderer::Shape::Capsule;
  if (type == DataCosmeticGender::Monster) {
    made = go->AddComponent<MonsterCharacterEquipment>();
    shape->size = {1.4f, 2.6f, 1.4f};
  } else {
    HumanoidCharacterEquipment* humanoid = nullptr;
    if (type == DataCosmeticGender::Female) humanoid = go->AddComponent<FemaleCharacterEquipment>();
    else humanoid = go->AddComponent<MaleCharacterEquipment>();
    shape->size = {0.8f, 1.8f, 0.8f};
    engine::GameObject* broom = engine::GameObject::Create("Broom", &go->GetTransform());
    auto* stick = broom->AddComponent<render::MeshRenderer>();
    stick->shape = render::MeshRenderer::Shape::Cylinder;
    stick->size = {0.1f, 1.2f, 0.1f};
    broom->SetActive(false);
    humanoid->broom = broom;
    made = humanoid;
  }
  go->AddComponent<BodyAnimator>();
  made->gender = type;
  made->mapId = roundMapId_;
  currentBody = made;
  return made;
}

CharacterBody::Outfit CharacterBody::DefaultOutfit(DataCosmeticGender type) {
  Outfit outfit;
  auto* data = DataService::Instance();
  if (!data || !data->IsDataLoaded()) return outfit;
  for (DataCosmeticType slot : kBodySlots) {
    int32_t id = BaseCharacterEquipment::GetDefaultCosmetic(slot, type);
    if (id < 0) continue;
    if (auto cosmetic = data->GetCosmeticById(id)) outfit[slot] = std::move(cosmetic);
    else Logger::Warning("Default cosmetic not found: {0}", id);
  }
  return outfit;
}

void CharacterBody::SetGendre(DataCosmeticGender type, bool setToDefault, bool updateEquip) {
  if (currentBody && CurrentType() == type) return;
  Outfit previous = GetCosmeticEquipped();
  BaseCharacterEquipment* made = BuildBody(type);
  if (!made) return;
  if (setToDefault) made->SetEquippedItems(DefaultOutfit(type));
  else if (updateEquip) made->SetEquippedItems(previous);
}

void CharacterBody::SetGendreWithOutfit(DataCosmeticGender type, const Outfit& outfit) {
  BaseCharacterEquipment* body = currentBody.Get();
  if (!body || CurrentType() != type) body = BuildBody(type);
  if (body) body->SetEquippedItems(outfit);
}

void CharacterBody::SetGendreWithOutfit(DataCosmeticGender type, const EquipmentDictionary& outfit) {
  Outfit items;
  for (const auto& [slot, cosmetic] : outfit) items[slot] = std::make_shared<const DataCosmetic>(cosmetic);
  SetGendreWithOutfit(type, items);
}

int CharacterBody::TriggerEmote(int32_t id) {
  auto it = std::find(emotesEquipped.begin(), emotesEquipped.end(), id);
  int slot;
  if (it != emotesEquipped.end()) {
    slot = static_cast<int>(it - emotesEquipped.begin());
  } else {
    slot = std::uniform_int_distribution<int>(0, kEmoteSlots - 1)(random_);
    emotesEquipped[static_cast<size_t>(slot)] = id;
  }
  lastPlayedSlot_ = slot;
  return slot;
}

void CharacterBody::SetEmoteDance(const DataEmoteDance* emote, int slot) {
  if (slot < 0 || slot >= kEmoteSlots) return;
  emotesEquipped[static_cast<size_t>(slot)] = emote ? emote->id : -1;
}

int32_t CharacterBody::GetEmoteDanceIdAtIndex(int index) const {
  return emotesEquipped[static_cast<size_t>(std::clamp(index, 0, kEmoteSlots - 1))];
}

void CharacterBody::OnRoundStarted(GameMode mode, const DataMap* map) {
  roundMode_ = mode;
  roundMapId_ = map ? map->id : 0;
  ventAnimations_.clear();
  if (auto* data = DataService::Instance(); data && map)
    for (const auto& animation : data->GetVentAnimationsByMapId(map->id))
      if (animation) ventAnimations_.push_back(*animation);
  if (auto* body = currentBody.Get()) body->mapId = roundMapId_;
}

void CharacterBody::SetPlayerLocomotionByMode(GameMode mode) { fishingLocomotion_ = mode == GameMode::Fishing; }

void CharacterBody::TriggerFishRelease(int fishId, float weight) { lastFishRelease_ = FishRelease{fishId, weight}; }
