#pragma once
// The holder of a player's visible body: its body type, outfit, ghost look and emote slots.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <random>

#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataEmoteDance.h"
#include "platform/engine/Component.h"

class BaseCharacterEquipment;

class CharacterBody : public engine::Component {
 public:
  static constexpr int kEmoteSlots = 4;
  using Outfit = std::map<DataCosmeticType, std::shared_ptr<const DataCosmetic>>;

  // Emote id per slot; -1 is an empty slot.
  std::array<int32_t, kEmoteSlots> emotesEquipped{-1, -1, -1, -1};
  BaseCharacterEquipment* currentBody = nullptr;

  void Init();
  // Builds the body of that type; nothing changes when it is already that type.
  void SetGendre(DataCosmeticGender type, bool setToDefault, bool updateEquip);
  void SetGendreWithOutfit(DataCosmeticGender type, const Outfit& outfit);
  BaseCharacterEquipment* CurrentBody() const { return currentBody; }
  // Any while there is no body.
  DataCosmeticGender CurrentType() const { return hasBody_ ? type_ : DataCosmeticGender::Any; }
  const Outfit& GetCosmeticEquipped() const { return outfit_; }
  bool IsGhost() const { return isGhost_; }
  void SetGhostState(bool isGhost) { isGhost_ = isGhost; }

  // Plays the slot holding the emote, or puts it into a random slot first. Returns the slot.
  int TriggerEmote(int32_t id);
  // Fills a slot; no emote empties it. Slots outside 0..3 are ignored.
  void SetEmoteDance(const DataEmoteDance* emote, int slot);
  // The emote id of a slot, the index clamped to 0..3.
  int32_t GetEmoteDanceIdAtIndex(int index) const;
  // The slot played last; -1 before any.
  int LastPlayedSlot() const { return lastPlayedSlot_; }

 private:
  bool initialized_ = false;
  bool hasBody_ = false;
  bool isGhost_ = false;
  DataCosmeticGender type_ = DataCosmeticGender::Any;
  Outfit outfit_;
  int lastPlayedSlot_ = -1;
  std::minstd_rand random_{std::random_device{}()};
};
