#pragma once
// How task steps and repair actions find the map's task trigger their step names.
#include <string>

#include "core/Logger.h"

class LocalMapTaskTrigger;

namespace TaskTriggerBinding {

struct Errors {
    LogTemplate noData;
    LogTemplate noAttachTo;
    LogTemplate noTrigger;  // takes the trigger id
};

// Checks in this order, logging the first that fails: a mini-game record, a trigger id, a
// trigger of that id on the current map. The trigger, or nullptr.
LocalMapTaskTrigger* Find(bool hasData, const std::string& attachTo, const Errors& errors);

}  // namespace TaskTriggerBinding
