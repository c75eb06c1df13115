#pragma once
// The repair spot beside a manual door. Its highlights go to the door's moving parts.
#include <vector>

#include "platform/engine/Ref.h"
#include "world/LocalMapTrigger.h"

class Door;
class LocalMapDoor;

class LocalMapDoorTrigger : public LocalMapTrigger {
public:
    // Keeps the door and takes its parts (inactive ones included).
    void SetMapDoor(LocalMapDoor& door);
    LocalMapDoor* MapDoor() const { return mapDoor_.Get(); }
    const std::vector<engine::Ref<Door>>& Doors() const { return doors_; }

protected:
    void ShowBorder(bool on) override;
    void ShowFill(bool on) override;

private:
    engine::Ref<LocalMapDoor> mapDoor_;
    std::vector<engine::Ref<Door>> doors_;
};
