#pragma once
// A built body: its equipped cosmetics by slot and the default cosmetic of each slot.
#include <cstdint>
#include <map>
#include <memory>

#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticGender.h"
#include "core/data/DataCosmeticType.h"
#include "platform/engine/Component.h"

class BaseCharacterEquipment : public engine::Component {
 public:
  using EquippedItems = std::map<DataCosmeticType, std::shared_ptr<const DataCosmetic>>;

  static constexpr int32_t DEFAULT_SKIN_ID = 53;
  static constexpr int32_t DEFAULT_FEMALE_HAIR_ID = 100;
  static constexpr int32_t DEFAULT_MALE_HAIR_ID = 461;
  static constexpr int32_t DEFAULT_HAT_ID = 1000;
  static constexpr int32_t DEFAULT_TORSO_ID = 2000;
  static constexpr int32_t DEFAULT_PANTS_ID = 4000;
  static constexpr int32_t DEFAULT_SHOES_ID = 5000;
  static constexpr int32_t DEFAULT_BACK_ID = 6000;
  static constexpr int32_t DEFAULT_FACE_ID = 7000;
  static constexpr int32_t DEFAULT_MOUTH_ID = 8000;
  static constexpr int32_t DEFAULT_EYES_ID = 9000;
  static constexpr int32_t DEFAULT_LIPS_ID = 9500;
  static constexpr int32_t DEFAULT_EYEBROW_ID = 10000;

  // The default cosmetic id of a slot; -1 for a slot without one.
  static int32_t GetDefaultCosmetic(DataCosmeticType type, DataCosmeticGender gender);

  // The body type this body was built as.
  DataCosmeticGender gender = DataCosmeticGender::Male;
  // The map of the current round (its vent animations depend on it); 0 before any round.
  int32_t mapId = 0;

  virtual const EquippedItems& GetEquippedItems() const { return equipped_; }
  virtual void SetEquippedItems(const EquippedItems& items) { equipped_ = items; }
  virtual void OnTriggerVentAnimation() {}

 protected:
  EquippedItems equipped_;
};
