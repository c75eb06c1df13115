#pragma once
// A task console of the map, armed by the task system; found by its id.
#include <string>

#include "world/LocalMapTrigger.h"

class LocalMapTaskTrigger : public LocalMapTrigger {
public:
    std::string id;  // unique within the map: what a task step's attachTo names
    bool isForSabotageTask = false;

    const std::string& Id() const { return id; }
    bool IsForSabotageTask() const { return isForSabotageTask; }
};
