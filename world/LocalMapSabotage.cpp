/*
 * Runs the local side of a sabotage: cooldown, active flag, sound, camera alarm, camera noise and
 * repair tasks. OnTriggered applies the effects for the type, hooks the repairs and raises an
 * event; OnDeactivated undoes them and raises its own. Holding or releasing a repair only sends a
 * message and leaves the active flag untouched. The single effectAudio reference holds the latest
 * effect sound, so that the alarm loop can be stopped later.
 */
#include "world/LocalMapSabotage.h"

#include <algorithm>
#include <cctype>

#include "core/CompositeFormat.h"
#include "core/EventManager.h"
#include "core/HapticsService.h"
#include "core/audio/AudioManager.h"
#include "core/Logger.h"
#include "core/data/DataService.h"
#include "match/GameMap.h"
#include "match/GameMapEvents.h"
#include "match/GamePlayer.h"
#include "match/GameRunner.h"
#include "tasks/LocalMapSabotageTaskAction.h"
#include "platform/audio/AudioSource.h"
#include "world/LocalMapCamerasRoomTrigger.h"
#include "world/CurrentMap.h"
#include "world/GameCamera.h"

namespace {
// The clock is in milliseconds and the duration in seconds: 5000 with 30 gives 35000. Negative
// durations count as zero, and widening before the multiplication avoids 32-bit overflow.
uint64_t CooldownFrom(uint64_t now, int32_t seconds) {
    return now + static_cast<uint64_t>(seconds > 0 ? seconds : 0) * 1000u;
}

GameCamera* MatchCamera() {
    auto* runner = GameRunner::Current();
    return runner ? runner->LocalCamera() : nullptr;
}

}  // namespace

bool LocalMapSabotage::UsesAlarm() const {
    return sabotageType == GameSabotageType::AlienAbduction || sabotageType == GameSabotageType::StickyBugs;
}

void LocalMapSabotage::OnTriggered(uint64_t now) {
    cooldownEndsAt = CooldownFrom(now, cooldownDuration);
    auto* audio = AudioManager::Instance();
    switch (sabotageType) {
        case GameSabotageType::Door:
            break;  // the doors change through their own updates
        case GameSabotageType::Lights:
            isActive = true;
            if (audio) effectAudio = audio->Play(kPowerDownSound, AudioType::Effect);
            break;
        case GameSabotageType::AlienAbduction:
        case GameSabotageType::StickyBugs: {
            isActive = true;
            if (auto* camera = MatchCamera()) camera->EnableAlarmEffect();
            // A repeated trigger must not start a second loop, because the reference to the first
            // would be lost and nothing here could stop it.
            if (!effectAudio) StartAlarm();
            auto* runner = GameRunner::Current();
            GamePlayer* local = runner ? runner->LocalPlayer() : nullptr;
            // The haptic is skipped for a local player who is a turncloak.
            if (local && !local->IsTurncloak()) PlayHaptic(haptics::HapticType::Failure);
            break;
        }
        case GameSabotageType::ParticleAccelerator:
            isActive = true;
            break;
        case GameSabotageType::Network:
            isActive = true;
            TellCamerasRoom(true);
            break;
    }
    // Done before the event is raised, so listeners already find the repair tasks in place. This
    // runs for door sabotages too, if they have target tasks.
    HookRepairTasks();
    GameMapSabotageTriggeredEvent e;
    e.sabotage = this;
    RaiseEvent(e);
}

void LocalMapSabotage::OnDeactivated(uint64_t now) {
    // A door sabotage changes neither its cooldown nor its active flag.
    if (sabotageType != GameSabotageType::Door) {
        // The cooldown is restarted in full from the moment of deactivation, replacing the one set
        // at the trigger.
        cooldownEndsAt = CooldownFrom(now, cooldownDuration);
        isActive = false;
        switch (sabotageType) {
            case GameSabotageType::Lights:
                if (auto* audio = AudioManager::Instance())
                    effectAudio = audio->Play(kPowerRestoredSound, AudioType::Effect);
                break;
            case GameSabotageType::AlienAbduction:
            case GameSabotageType::StickyBugs:
                if (auto* camera = MatchCamera()) camera->DisableAlarmEffect();
                StopEffectAudio();
                break;
            case GameSabotageType::Network:
                TellCamerasRoom(false);
                break;
            default:
                break;
        }
    }
    // Outside the type check, so a door sabotage also drops its repairs and still raises the
    // event.
    DestroyTaskActions();
    GameMapSabotageDeactivatedEvent e;
    e.sabotage = this;
    RaiseEvent(e);
}

void LocalMapSabotage::StartAlarm() {
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    std::string sku = CurrentMap::Sku();
    if (sku.empty()) sku = kAlarmFallbackSku;
    // The sku is lowered for the alarm path only, so "ABC" becomes "abc". Taking unsigned char
    // matters, as std::tolower is undefined for negative values.
    std::transform(sku.begin(), sku.end(), sku.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    effectAudio = audio->Play(StringFormat(kAlarmLoop, sku), AudioType::Effect, 1, true);
}

void LocalMapSabotage::StopEffectAudio() {
    if (auto* source = effectAudio.Get()) {
        // Checks for a living audio manager because this also runs from OnDestroy; the reference
        // is reset either way.
        if (Singleton<AudioManager>::HasInstance())
            if (auto* audio = AudioManager::Instance()) audio->Stop(source);
    }
    effectAudio.Reset();
}

void LocalMapSabotage::TellCamerasRoom(bool sabotaged) {
    GameMap* map = CurrentMap::Map();
    if (auto* room = map ? map->CamerasRoom() : nullptr) room->SetIsSabotage(sabotaged);
}

void LocalMapSabotage::OnDestroy() { StopEffectAudio(); }

// Leaves the destroyed entries in the list, so HookRepairTasks creates no new ones until
// DestroyTaskActions empties it.
void LocalMapSabotage::DisableSabotageTaskActions() {
    for (auto& action : taskActions)
        if (action) action->Destroy();
}

// Returns to the idle state without raising the deactivated event. A cooldown end of 0 lies in the
// past for any later clock value.
void LocalMapSabotage::Reset() {
    StopEffectAudio();
    isActive = false;
    cooldownEndsAt = 0;
    effectTriggersAt = 0;
    DestroyTaskActions();
}

void LocalMapSabotage::OnTaskHeld(const LocalMapSabotageTaskAction& action) {
    if (GameMap* map = CurrentMap::Map()) map->networkObject.Send("DeactivateSabotageHeld", id, action.CompletionId());
}

void LocalMapSabotage::OnTaskReleased(const LocalMapSabotageTaskAction&) {
    if (GameMap* map = CurrentMap::Map()) map->networkObject.Send("DeactivateSabotageReleased", id);
}

void LocalMapSabotage::HookRepairTasks() {
    // A repeated start of a running sabotage keeps the repairs it has.
    if (!taskActions.empty() || targetTaskIds.empty()) return;
    DataService* data = Singleton<DataService>::HasInstance() ? DataService::Instance() : nullptr;
    // Ids start at 1 and are used up only by tasks that pass the checks, so if the second of three
    // tasks is missing, the others get 1 and 2.
    uint8_t next = 1;
    for (int32_t taskId : targetTaskIds) {
        auto task = data ? data->GetTaskById(taskId) : nullptr;
        if (!task) {
            Logger::Error("Unable to hook task to map because data is empty...");
            continue;
        }
        if (task->actions.size() != 1) {
            Logger::Error("Unable to hook task to map because needs to only have one action...");
            continue;
        }
        // After 255 the byte wraps to 0, which ends the loop with at most 255 repairs.
        if (next == 0) break;  // completion ids are bytes
        auto action = std::make_shared<LocalMapSabotageTaskAction>(*this, task->actions.front(), next++);
        action->InitAndHookToMap();
        taskActions.push_back(std::move(action));
    }
}

void LocalMapSabotage::DestroyTaskActions() {
    // Emptying the member first means a callback during Destroy sees no tasks and cannot disturb
    // this loop, while the local vector keeps the actions alive until it ends.
    auto actions = std::move(taskActions);  // closing a widget reports back to this sabotage
    taskActions.clear();
    for (auto& action : actions)
        if (action) action->Destroy();
}
