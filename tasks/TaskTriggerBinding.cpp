/*
 * Looks up a step's trigger by id on the current map, logging the caller's own message for the
 * check that failed.
 */
#include "tasks/TaskTriggerBinding.h"

#include "match/GameMap.h"
#include "world/CurrentMap.h"
#include "world/LocalMapTaskTrigger.h"

namespace TaskTriggerBinding {

LocalMapTaskTrigger* Find(bool hasData, const std::string& attachTo, const Errors& errors) {
    if (!hasData) {
        Logger::Error(errors.noData);
        return nullptr;
    }
    if (attachTo.empty()) {
        Logger::Error(errors.noAttachTo);
        return nullptr;
    }
    LocalMapTaskTrigger* trigger = nullptr;
    if (GameMap* map = CurrentMap::Map())
        if (auto it = map->TaskTriggers().find(attachTo); it != map->TaskTriggers().end()) trigger = it->second.Get();
    // Covers three cases alike: no current map, an id the map does not have, and an entry whose
    // trigger is gone.
    if (!trigger) Logger::Error(errors.noTrigger, attachTo);
    return trigger;
}

}  // namespace TaskTriggerBinding
