/*
 * Holds one task record: the map it belongs to, its texts and its steps in document order.
 * JsonFields pairs each JSON key with its member.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/DataCore.h"
#include "core/data/DataTaskActionContext.h"

struct DataTask : DataCore<DataTask> {
    int32_t id = 0;
    int32_t mapId = 0;
    std::string name;
    std::string description;
    std::vector<DataTaskActionContext> actions;
    bool isSabotageTask = false;
    bool forceSpecificOrder = false;
    int32_t priority = 1;

    /* Self is deduced, so one field list can serve both const and mutable records. */
    template <class V, class Self>
    static void JsonFields(V&& v, Self& s) {
        v("id", s.id);
        v("mapId", s.mapId);
        v("name", s.name);
        v("description", s.description);
        v("actions", s.actions);
        v("isSabotageTask", s.isSabotageTask);
        v("forceSpecificOrder", s.forceSpecificOrder);
        v("priority", s.priority);
    }
};
