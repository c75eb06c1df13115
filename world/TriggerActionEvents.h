#pragma once
// The interaction vocabulary of the map triggers: use, report, kill and sabotage. Declared for
// the triggers' vocabulary; nothing raises or handles them.
#include "core/GameEvent.h"
#include "world/GameSabotageType.h"

struct UseTriggerActionEvent : GameEvent {};
struct ReportTriggerActionEvent : GameEvent {};
struct KillTriggerActionEvent : GameEvent {};
struct SabotageTriggerActionEvent : GameEvent {
    GameSabotageType sabotageType = GameSabotageType::Door;
};
