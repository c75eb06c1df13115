#pragma once

#include "core/data/DataCatalogEntry.h"

// internalName "None" is the no-pet entry.
struct DataPet : DataCatalogEntry<DataPet> {
    // False for the no-pet entry; else the signed-in user's verdict, or true without a user.
    bool IsLocked() const;
};
