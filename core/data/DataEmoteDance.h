#pragma once

#include "core/data/DataCatalogEntry.h"

// internalName is the animation resource name.
struct DataEmoteDance : DataCatalogEntry<DataEmoteDance> {
    // The signed-in user's verdict, or true without a user.
    bool IsLocked() const;
};
