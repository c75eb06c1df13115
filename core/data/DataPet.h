#pragma once

#include <cstdint>
#include <string>

#include "core/data/DataCore.h"
#include "core/data/DataRarity.h"

struct DataPet : DataCore<DataPet> {
  int32_t id = 0;
  std::string sku;
  std::string name;
  std::string internalName;  // "None" is the no-pet entry
  DataRarity rarity = DataRarity::None;

  // False for the no-pet entry; else the signed-in user's verdict, or true without a user.
  bool IsLocked() const;

  template <class V, class Self>
  static void JsonFields(V&& v, Self& s) {
    v("id", s.id);
    v("sku", s.sku);
    v("name", s.name);
    v("internalName", s.internalName);
    v("rarity", s.rarity);
  }
};
