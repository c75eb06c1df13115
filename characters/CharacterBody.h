#pragma once
// The holder of a player's visible body: the built body of its type (a child object with the
// body's equipment, animator and renderer), its outfit, ghost look, emote slots and the round's
// locomotion and vent animations.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "characters/EquipmentDictionary.h"
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "core/data/DataEmoteDance.h"
#include "core/data/DataMap.h"
#include "core/data/DataVentAnimation.h"
#include "match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BaseCharacterEquipment;
class BodyAnimator;

class CharacterBody : public engine::Component {
 public:
  static constexpr int kEmoteSlots = 4;
  using Outfit = std::map<DataCosmeticType, std::shared_ptr<const DataCosmetic>>;
  struct FishRelease {
    int fishId = 0;
    float weight = 0;
  };

  // Emote id per slot; -1 is an empty slot.
  std::array<int32_t, kEmoteSlots> emotesEquipped{-1, -1, -1, -1};
  engine::Ref<BaseCharacterEquipment> currentBody;

  void Init();
  // Builds the body of that type; nothing changes when it is already that type. setToDefault
  // dresses the new body in the slots' default cosmetics; otherwise updateEquip moves the old
  // body's outfit over and without either the new body is bare. A type that is no body
  // (Any or unknown) is refused with a warning and the current body stays.
  void SetGendre(DataCosmeticGender type, bool setToDefault, bool updateEquip);
  // Builds the body when the type differs, then equips exactly that outfit.
  void SetGendreWithOutfit(DataCosmeticGender type, const Outfit& outfit);
  void SetGendreWithOutfit(DataCosmeticGender type, const EquipmentDictionary& outfit);
  BaseCharacterEquipment* CurrentBody() const { return currentBody.Get(); }
  // Any while there is no body.
  DataCosmeticGender CurrentType() const;
  // The current body's animator; none without a body.
  BodyAnimator* GetAnimator() const;
  // The current body's equipped cosmetics; empty without a body.
  const Outfit& GetCosmeticEquipped() const;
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

  // Takes the round's vent animations of the map (none without a map) and hands the map to
  // the body.
  void OnRoundStarted(GameMode mode, const DataMap* map);
  const std::vector<DataVentAnimation>& RoundVentAnimations() const { return ventAnimations_; }
  GameMode RoundMode() const { return roundMode_; }
  // Fishing idle and run animations in mode Fishing, the usual ones otherwise.
  void SetPlayerLocomotionByMode(GameMode mode);
  bool IsFishingLocomotion() const { return fishingLocomotion_; }
  // Plays the release of a fish back into the water.
  void TriggerFishRelease(int fishId, float weight);
  const std::optional<FishRelease>& LastFishRelease() const { return lastFishRelease_; }

 private:
  // The new body object; nullptr for a type that is no body.
  BaseCharacterEquipment* BuildBody(DataCosmeticGender type);
  static Outfit DefaultOutfit(DataCosmeticGender type);

  bool initialized_ = false;
  bool isGhost_ = false;
  bool fishingLocomotion_ = false;
  GameMode roundMode_ = GameMode::Core;
  int32_t roundMapId_ = 0;
  std::vector<DataVentAnimation> ventAnimations_;
  std::optional<FishRelease> lastFishRelease_;
  int lastPlayedSlot_ = -1;
  std::minstd_rand random_{std::random_device{}()};
};
