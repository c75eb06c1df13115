/*
 * Forwards border and fill highlights to the door parts gathered by SetMapDoor; until that call
 * the list is empty and highlights do nothing.
 */
#include "world/LocalMapDoorTrigger.h"

#include "platform/engine/GameObject.h"
#include "world/Door.h"
#include "world/LocalMapDoor.h"

void LocalMapDoorTrigger::SetMapDoor(LocalMapDoor& door) {
    mapDoor_ = &door;
    // A repeated call replaces the parts instead of adding them twice.
    doors_.clear();
    for (Door* part : door.GetGameObject().GetComponentsInChildren<Door>(true)) doors_.emplace_back(part);
}

void LocalMapDoorTrigger::ShowBorder(bool on) {
    for (auto& part : doors_)
        if (auto* d = part.Get()) d->OnTriggerBorderHighlight(on);
}

void LocalMapDoorTrigger::ShowFill(bool on) {
    for (auto& part : doors_)
        if (auto* d = part.Get()) d->OnTriggerFillHighlight(on);
}
