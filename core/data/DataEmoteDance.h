#pragma once

#include <cstdint>
#include <string>

#include "core/data/DataCore.h"
#include "core/data/DataRarity.h"

struct DataEmoteDance : DataCore<DataEmoteDance> {
  int32_t id = 0;
  std::string sku;
  std::string name;
  std::string internalName;  // animation resource name
  DataRarity rarity = DataRarity::None;

  // The signed-in user's verdict, or true without a user.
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
