#pragma once
// One sabotage point of the map: its kind, cooldown, local effect and the repairs the crew
// works on while it runs. The server decides when it starts and ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/DataTaskActionContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/GameSabotageType.h"

class LocalMapSabotageTaskAction;
class LocalMapDoor;
namespace audio {
class AudioSource;
}

class LocalMapSabotage : public engine::Component {
public:
    static constexpr const char* kPowerDownSound = "Sounds/SFX/SFX_PowerDown";
    static constexpr const char* kPowerRestoredSound = "Sounds/SFX/SFX_PowerRestored";
    static constexpr const char* kAlarmLoop = "Sounds/SFX/Sabotages/{0}/SFX_AlarmSabotageLoop";
    static constexpr const char* kAlarmFallbackSku = "map-spaceship";

    uint8_t id = 0;
    GameSabotageType sabotageType = GameSabotageType::Door;
    int32_t cooldownDuration = 30;  // seconds
    bool isActive = false;
    uint64_t cooldownEndsAt = 0;  // match times
    uint64_t effectTriggersAt = 0;
    // Ids of the repair tasks hooked while the sabotage runs.
    std::vector<int32_t> targetTaskIds;
    // One per repair task, completion ids 1, 2, ... in hook order.
    std::vector<std::shared_ptr<LocalMapSabotageTaskAction>> taskActions;
    // The sound the sabotage keeps to stop later, if any.
    engine::Ref<audio::AudioSource> effectAudio;
    // The doors a door sabotage acts on (layout data; not used at run time).
    std::vector<engine::Ref<LocalMapDoor>> targetDoors;

    // now is the network clock's match time. Both raise their map event last.
    virtual void OnTriggered(uint64_t now);
    virtual void OnDeactivated(uint64_t now);
    // Destroys every repair (the local player died); the list stays until the sabotage ends or is
    // reset.
    void DisableSabotageTaskActions();
    void Reset();

    // The local player holds or lets go of a repair: told to the server.
    void OnTaskHeld(const LocalMapSabotageTaskAction& action);
    void OnTaskReleased(const LocalMapSabotageTaskAction& action);

protected:
    void OnDestroy() override;

private:
    void HookRepairTasks();
    void StartAlarm();
    void StopEffectAudio();
    void DestroyTaskActions();
    bool UsesAlarm() const;
    void TellCamerasRoom(bool sabotaged);
};
