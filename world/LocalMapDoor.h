#pragma once
// A door of the map: mirrors the state the server gives it on its leaves and with its sound. A
// manual door, while jammed, can be opened by the local player through a repair at its trigger.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "match/MatchTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class LocalMapDoorTrigger;
class LocalMapDoorTaskAction;

class LocalMapDoor : public engine::Component {
public:
    static constexpr const char* kSoundPath = "Sounds/SFX/Doors/{0}/SFX_Door{1}";
    static constexpr float kMaxDistance = 10;
    static constexpr float kMinDistance = 3;

    // The repair of a manual door, at its trigger: active only while the door is jammed.
    struct RepairAction {
        engine::Ref<LocalMapDoorTrigger> trigger;
        bool isActive = false;
    };

    // A door sound that was asked for: the resource and where it plays.
    struct DoorSound {
        std::string path;
        engine::Vector3 position;
    };

    uint8_t id = 0;                             // given by the map
    GameDoorState state = GameDoorState::Open;  // the starting state in the template
    GameDoorState defaultState = GameDoorState::Open;
    bool isManualDoor = false;
    int32_t targetTaskActionId = 0;

    // A manual door takes its repair action from the first door trigger below it.
    void Init();
    // Whether the door stops walking and sight now: every state but Open.
    bool IsBlocking() const { return state != GameDoorState::Open; }
    void SetState(GameDoorState newState, bool skipAnimation);
    void Reset();
    // Asks the server to open the door (a manual door, while the local player lives).
    void OnDoorManualOpen();

    const std::optional<RepairAction>& GetRepairAction() const { return repairAction_; }
    bool IsRepairActionActive() const { return repairAction_ && repairAction_->isActive; }
    // The repair's task action (a manual door with a trigger), armed while jammed.
    LocalMapDoorTaskAction* TaskAction() const { return taskAction_.get(); }
    // The last sound the door played; none yet when nullopt.
    const std::optional<DoorSound>& LastSound() const { return lastSound_; }

protected:
    // Takes the default from the starting state and shows it without sound.
    void OnStart() override;
    void OnUpdate() override;

private:
    void PlayStateSound();
    void ApplyBlocking();

    std::optional<RepairAction> repairAction_;
    std::shared_ptr<LocalMapDoorTaskAction> taskAction_;
    std::optional<DoorSound> lastSound_;
};
