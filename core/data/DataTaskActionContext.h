#pragma once

#include <cstdint>
#include <string>

#include "core/data/DataCore.h"

// One step of a task.
struct DataTaskActionContext : DataCore<DataTaskActionContext> {
    int32_t id = 0;
    int32_t actionId = 0;
    std::string description;
    std::string attachTo;  // the map's task trigger that opens this step

    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("actionId", s.actionId);
        v("description", s.description);
        v("attachTo", s.attachTo);
    }
};
