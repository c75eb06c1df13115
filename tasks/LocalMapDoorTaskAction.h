#pragma once
// The repair of a manual door: armed while the door is jammed; using the door's trigger opens an
// ordinary task widget whose completion asks the server to open the door.
#include <cstdint>
#include <memory>

#include "core/data/DataTaskAction.h"
#include "platform/engine/Ref.h"

class LocalMapDoor;
class LocalMapDoorTrigger;
class LocalTaskWidget;

class LocalMapDoorTaskAction {
public:
    LocalMapDoorTaskAction(LocalMapDoor& door, int32_t actionId, uint8_t doorId, LocalMapDoorTrigger* mapTaskTrigger);
    LocalMapDoorTaskAction(const LocalMapDoorTaskAction&) = delete;
    LocalMapDoorTaskAction& operator=(const LocalMapDoorTaskAction&) = delete;
    ~LocalMapDoorTaskAction();

    LocalMapDoor* Door() const { return door_.Get(); }
    const DataTaskAction* Data() const { return data_.get(); }
    uint8_t DoorId() const { return doorId_; }
    LocalTaskWidget* Widget() const { return widget_.Get(); }
    bool IsArmed() const { return armed_; }

    // The door became jammed: the trigger is usable while the local player lives (no HUD arrow).
    void Active();
    // Any other door state: the trigger goes inert and the widget is closed and destroyed 2 s later.
    void Disable();
    void OnTriggerInteract();
    // The widget's completion: the door asks the server to open.
    void OnTaskCompleted();

private:
    engine::Ref<LocalMapDoor> door_;
    std::shared_ptr<DataTaskAction> data_;
    uint8_t doorId_;
    engine::Ref<LocalMapDoorTrigger> mapTaskTrigger_;
    engine::Ref<LocalTaskWidget> widget_;
    bool armed_ = false;
};
