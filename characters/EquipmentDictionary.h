#pragma once
// A character template's outfit: one cosmetic per slot, stored as two lists.
#include "core/data/DataCosmetic.h"
#include "core/data/DataCosmeticType.h"
#include "core/serialization/SerializedDictionary.h"

using EquipmentDictionary = SerializedDictionary<DataCosmeticType, DataCosmetic>;
