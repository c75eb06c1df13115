#include "characters/CharacterBody.h"

#include <algorithm>

#include "characters/BaseCharacterEquipment.h"

void CharacterBody::Init() {
  if (initialized_) return;
  initialized_ = true;
}

void CharacterBody::SetGendre(DataCosmeticGender type, bool setToDefault, bool updateEquip) {
  if (hasBody_ && type_ == type) return;
  hasBody_ = true;
  type_ = type;
  if (setToDefault) outfit_.clear();
  (void)updateEquip;  // re-equipping is the built body's work
}

void CharacterBody::SetGendreWithOutfit(DataCosmeticGender type, const Outfit& outfit) {
  hasBody_ = true;
  type_ = type;
  outfit_ = outfit;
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
