/*
 * Describes a task action that the steps of a task can refer to by id, and names its JSON keys in
 * JsonFields.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/data/DataCore.h"

// A kind of task mini-game.
struct DataTaskAction : DataCore<DataTaskAction> {
    int32_t id = 0;
    std::string internalName;
    // Nothing here ties the flag to the time; they are two separate keys.
    bool hasGlobalWaitTime = false;
    float globalWaitTime = 0.0f;  // seconds

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("internalName", s.internalName);
        v("hasGlobalWaitTime", s.hasGlobalWaitTime);
        v("globalWaitTime", s.globalWaitTime);
    }
};
